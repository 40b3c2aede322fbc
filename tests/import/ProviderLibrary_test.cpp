// The provider's library beside the add-on, added once, its refusal reported, its parts offered
// with the parameters the import sets; and the generated library folder inside the embedded library.
#include "import/ProviderLibrary.hpp"

#include <filesystem>

#include "ACAPI/ACAPinc.hpp"
#include "sim/Libraries.hpp"
#include "sim/LibraryParts.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"
#include "support/ProjectFixtures.hpp"

namespace {

class ProviderLibraryTest : public AddOnTest {
protected:
  std::vector<std::string> ActivePaths() {
    std::vector<std::string> paths;
    for (const sim::ActiveLibrary& library : sim::TheLibraries().active) paths.push_back(sim::TheLibraries().PathOf(library));
    return paths;
  }
  std::string Embedded() { return sim::TheLibraries().EmbeddedPath(); }
  // The registered part that a search of the active libraries finds, or null.
  const sim::LibPart* Search(const char* name) {
    API_LibPart part = LibPartNamed(name);
    if (ACAPI_LibPart_Search(&part, false) != NoError) return nullptr;
    return sim::TheLibraryParts().Find(part.index);
  }
};

TEST_F(ProviderLibraryTest, AddedOnceAndFoundAgainByLaterImports) {
  EXPECT_EQ(LoadProviderLibrary(), NoError);
  EXPECT_EQ(LoadProviderLibrary(), NoError);
  EXPECT_EQ(ActivePaths(), (std::vector<std::string>{Embedded(), AddOnFolder() + "/TundrelLib"}));
  EXPECT_EQ(Faults().Calls("ACAPI_AddLibraries"), 1);
  EXPECT_TRUE(Report().empty());
}

TEST_F(ProviderLibraryTest, ALibraryTheUserAddedIsNotAddedAgain) {
  IO::Location folder(GS::UniString((AddOnFolder() + "/TundrelLib").c_str(), GS::CC_UTF8));
  ASSERT_EQ(ACAPI_AddLibraries(&folder), NoError);
  EXPECT_EQ(LoadLibraryIfMissing(folder), NoError);
  EXPECT_EQ(Faults().Calls("ACAPI_AddLibraries"), 1);
  EXPECT_TRUE(Report().empty());
}

TEST_F(ProviderLibraryTest, TheFolderBesideTheAddOnWhateverItsName) {
  const std::string folder = TestFolder() + "/F";
  std::filesystem::create_directories(folder + "/TundrelLib/Tundrel_Oak_Tree");
  WriteFile(folder + "/TundrelLib/Tundrel_Oak_Tree/PARD.json", R"({"parameters": []})");
  sim::TheAddOn().path = folder + "/Other name.so";
  EXPECT_EQ(LoadProviderLibrary(), NoError);
  EXPECT_EQ(ActivePaths().back(), folder + "/TundrelLib");
}

TEST_F(ProviderLibraryTest, FailuresOfTheHost) {
  Faults().FailAt("ACAPI_AddLibraries", 1, APIERR_GENERAL);
  EXPECT_EQ(LoadProviderLibrary(), APIERR_GENERAL);
  EXPECT_EQ(Report(), (std::vector<std::string>{"Tundrel GDL library could not be loaded"}));
  EXPECT_EQ(ActivePaths().size(), 1u);

  // No list: reported the same way, nothing added.
  Faults().FailAt("ACAPI_GetLibraries", 1, APIERR_NOTSUPPORTED);
  EXPECT_EQ(LoadProviderLibrary(), APIERR_NOTSUPPORTED);
  EXPECT_EQ(Report().size(), 2u);
  EXPECT_EQ(Report().back(), "Tundrel GDL library could not be loaded");

  // No folder of the add-on's own: nothing to look for, and said so.
  Faults().FailAt("ACAPI_GetOwnLocation", 1, APIERR_GENERAL);
  EXPECT_EQ(LoadProviderLibrary(), APIERR_GENERAL);
  EXPECT_EQ(Report().size(), 3u);

  // A folder that is no library is refused by the host itself.
  IO::Location missing(GS::UniString((TestFolder() + "/nowhere").c_str(), GS::CC_UTF8));
  EXPECT_EQ(LoadLibraryIfMissing(missing), APIERR_BADPARS);
  EXPECT_EQ(Report().size(), 4u);
  EXPECT_EQ(ActivePaths().size(), 1u);
}

// What the import hands to the provider's parts must be there to take it.
TEST_F(ProviderLibraryTest, TheProvidersPartsOfferTheParametersTheImportSets) {
  ASSERT_EQ(LoadProviderLibrary(), NoError);
  const std::vector<std::string> pens = {"gs_cont_pen", "gs_fill_type", "gs_fill_pen", "gs_back_pen", "pen3D"};
  std::vector<std::string> tree = {"A", "B", "temp_AA", "temp_BB", "ZZYZX", "hTrunk"};
  tree.insert(tree.end(), pens.begin(), pens.end());
  std::vector<std::string> building = {"vertArray", "vectArray", "edgeArray", "pgonArray", "matWall", "matRoof"};
  building.insert(building.end(), pens.begin(), pens.end());
  const std::vector<std::pair<const char*, std::vector<std::string>>> parts = {
      {"Tundrel_Building", building},    {"Tundrel_Spruce_Tree", tree}, {"Tundrel_Pine_Tree", tree},
      {"Tundrel_Birch_Tree", tree},      {"Tundrel_Oak_Tree", tree},    {"Tundrel_Geocoordinate", {"bGeodeticData"}}};
  for (const auto& [name, expected] : parts) {
    SCOPED_TRACE(name);
    const sim::LibPart* found = Search(name);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->folder, AddOnFolder() + "/TundrelLib/" + name);
    for (const std::string& parameter : expected) {
      bool has = false;
      for (const sim::Parameter& p : found->params) has = has || parameter == p.name;
      EXPECT_TRUE(has) << parameter;
    }
  }
  // The building's mesh arrives in array parameters.
  for (const sim::Parameter& p : Search("Tundrel_Building")->params) {
    const std::string parameter = p.name;
    if (parameter.size() > 5 && parameter.substr(parameter.size() - 5) == "Array") {
      EXPECT_EQ(p.typeMod, API_ParArray) << parameter;
    }
  }
}

TEST_F(ProviderLibraryTest, TheGeneratedFolderIsMadeInsideTheEmbeddedLibrary) {
  HostHeapPtr<IO::Location> folder;
  ASSERT_EQ(GetGeneratedLibraryFolder(folder), NoError);
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->ToNativePath(), Embedded() + "/TUNDREL Library");
  EXPECT_TRUE(std::filesystem::is_directory(Embedded() + "/TUNDREL Library"));

  // A second import finds it there; the failed creation is not reported.
  HostHeapPtr<IO::Location> again;
  ASSERT_EQ(GetGeneratedLibraryFolder(again), NoError);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(*again, *folder);
  EXPECT_TRUE(Report().empty());
}

TEST_F(ProviderLibraryTest, TheGeneratedFolderWithoutAListOrWithoutMemory) {
  HostHeapPtr<IO::Location> folder;
  Faults().FailAt("ACAPI_GetLibraries", 1, APIERR_GENERAL);
  EXPECT_EQ(GetGeneratedLibraryFolder(folder), NoError);
  EXPECT_EQ(folder, nullptr);

  // A list without the embedded library names no folder either.
  GS::Array<API_LibraryInfo> none;
  ASSERT_EQ(ACAPI_SetLibraries(&none), NoError);
  EXPECT_EQ(GetGeneratedLibraryFolder(folder), NoError);
  EXPECT_EQ(folder, nullptr);
  sim::TheLibraries() = sim::Libraries{};

  Faults().FailAt("GS::MemoryManager::Allocate", 1, APIERR_MEMFULL);
  EXPECT_EQ(GetGeneratedLibraryFolder(folder), APIERR_MEMFULL);
  EXPECT_EQ(folder, nullptr);
  EXPECT_TRUE(Report().empty());
}

}  // namespace

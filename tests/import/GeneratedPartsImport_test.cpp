// The placement run's generated parts: a package imported through Import offline Map writes one
// part per generated category and places one object of each.
#include <filesystem>

#include "ImportSession.hpp"
#include "import/GdlFixtures.hpp"
#include "import/ImportFolderScan.hpp"
#include "import/Importer.hpp"
#include "samplepkg/SamplePackage.hpp"
#include "sim/Libraries.hpp"
#include "sim/ScriptedUser.hpp"
#include "support/AddOnTest.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class GeneratedPartsImportTest : public AddOnTest {
protected:
  // Imports a package of seed 2024 and size 1 through the ready-made session of `hostsim import`.
  void Import(const samplepkg::PackageOptions& options) {
    StartAddOn();
    const std::string package = TestFolder() + "/P.zip";
    std::string error;
    ASSERT_TRUE(samplepkg::WriteSamplePackage(package, 2024, 1, &error, options)) << error;
    json steps;
    ASSERT_TRUE(ImportSessionSteps(ImportSessionOptions{package}, sim::Settings().home, &steps, &error)) << error;
    RunMenuCommand(32502, std::vector<json>(steps.begin() + 1, steps.end()));
    EXPECT_TRUE(sim::TheUser().Error().empty()) << sim::TheUser().Error();
  }

  std::string GeneratedFolder() const { return sim::TheLibraries().EmbeddedPath() + "/TUNDREL Library"; }

  const json* Part(const json& project, const std::string& name) const {
    for (const json& part : project["library_parts"]) {
      if (part["name"] == name) return &part;
    }
    return nullptr;
  }
};

TEST_F(GeneratedPartsImportTest, FivePartsAndOneObjectOfEachInThePlacementStep) {
  Import({});
  const json project = sim::ProjectJson();
  const std::string names[] = {"P_Veg", "P_Gjerder", "P_Objekter", "P_Vann", "P_Vegetasjon"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const json* part = Part(project, name);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ((*part)["folder"], GeneratedFolder() + "/" + name);
    EXPECT_EQ((*part)["sections"], json({"3DSC.gdl", "PARD.json", "2DSC.gdl", "1DSC.gdl", "VLSC.gdl"}));
  }
  const json& step = project["undo_steps"][1];
  ASSERT_EQ(step["title"], "Placing TUNDREL elements") << "after the geocoordinate";
  std::vector<json> objects;
  for (const json& element : project["elements"]) {
    if (element["type"] == "Object" && std::string(element["library_part"]).rfind("P_", 0) == 0)
      objects.push_back(element);
  }
  ASSERT_EQ(objects.size(), 5u);
  for (size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(names[k]);
    EXPECT_EQ(objects[k]["library_part"], names[k]) << "in the run's order";
    EXPECT_EQ(objects[k]["level"], k == 0 ? 0.1 : 0.0) << "roads stand 0.1 above the others";
    EXPECT_NE(std::find(step["elements"].begin(), step["elements"].end(), objects[k]["guid"]), step["elements"].end());
  }
}

TEST_F(GeneratedPartsImportTest, TheVegetationPartComesFromVegetasjonWhenThereIsNoHekk) {
  samplepkg::PackageOptions options;
  options.vegetationStandIn = true;
  Import(options);
  EXPECT_FALSE(fs::exists(sim::Settings().home + "/Tundrel/P/3D-modell/3ds/Hekk.3ds"));
  const json* part = Part(sim::ProjectJson(), "P_Vegetasjon");
  ASSERT_NE(part, nullptr);
  const std::string script = ReadFile(GeneratedFolder() + "/P_Vegetasjon/3DSC.gdl");
  EXPECT_NE(script.find("PGON 3,"), std::string::npos) << "the hedges' geometry";
}

TEST_F(GeneratedPartsImportTest, APartNameTooLongForTheHostIsReportedAndNotPlaced) {
  StartAddOn();
  const std::string project(250, 'p');  // with "_Veg" 254 units; with "_Gjerder" 258
  import_folder_scan scan;
  scan.projects.push_back(import_project{project});
  scan.current = &scan.projects[0];
  for (Int32 type : {2, 3}) {
    import_object object;
    object.type = type;
    object.file = WriteModelFile(TestFolder() + "/m.3ds", OneMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}));
    scan.user_selection.push_back(object);
  }
  Importer importer{ImportSources(scan)};
  importer.MapInsert(scan.user_selection);
  const json projectJson = sim::ProjectJson();
  EXPECT_NE(Part(projectJson, project + "_Veg"), nullptr);
  EXPECT_EQ(Part(projectJson, project + "_Gjerder"), nullptr);
  ASSERT_EQ(projectJson["undo_steps"][1]["title"], "Placing TUNDREL elements");
  EXPECT_EQ(projectJson["undo_steps"][1]["elements"].size(), 1u) << "only the road's object";
  EXPECT_NE(std::find(Report().begin(), Report().end(),
                      "The library part name " + project + "_Gjerder is longer than 255 characters: no part is made for it"),
            Report().end());
}

}  // namespace

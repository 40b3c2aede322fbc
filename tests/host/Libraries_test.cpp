// The stand-in's libraries: folders read in its own part format, the active list, copies into a
// library; and the parameter lists of calls to other add-ons.
#include <filesystem>

#include "ACAPI/ACAPinc.hpp"
#include "sim/AddOnCommands.hpp"
#include "sim/Libraries.hpp"
#include "sim/LibraryParts.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"
#include "support/ProjectFixtures.hpp"

namespace {

// Each test writes library folders to disk, passes them to the ACAPI library calls, and then
// compares the returned codes with the simulator's own state: the registered parts, the active
// libraries and the project JSON. Library() prepares a folder but activates nothing, so a test has
// to add the returned location itself. A refused call is expected to leave that state as it was
// apart from an entry among the refusals. The last test needs no folder; it follows one command
// parameter list from creation through adding, reading and a call to its release.
class LibrariesTest : public AddOnTest {
protected:
  // A library folder with one part in a subfolder; answers its location.
  IO::Location Library(const std::string& name, const std::string& pard) {
    const std::string root = TestFolder() + "/" + name;
    // The part takes its name from this innermost folder: the JSON gives no name, yet the registry
    // answers "Tundrel_Oak_Tree".
    std::filesystem::create_directories(root + "/Trees/Tundrel_Oak_Tree");
    WriteFile(root + "/Trees/Tundrel_Oak_Tree/PARD.json", pard);
    WriteFile(root + "/Trees/Tundrel_Oak_Tree/3DSC.gdl", "SPHERE 1\n");
    return IO::Location(GS::UniString(root.c_str(), GS::CC_UTF8));
  }
  bool Found(const char* name) {
    // A fresh query for each search, because a search that succeeds writes its result into the
    // part it was given.
    API_LibPart part = LibPartNamed(name);
    return ACAPI_LibPart_Search(&part, false) == NoError;
  }
};

TEST_F(LibrariesTest, APartFolderIsRegisteredWithItsParameters) {
  // The five parameters cover a number, a text, a number table, a text table and a boolean, so
  // each way of storing a value is read at least once.
  IO::Location library = Library("Lib", R"({"type": 4, "a": 2, "parameters": [
      {"name": "ZZYZX", "type": 2, "value": 9.5},
      {"name": "label", "type": 12, "value": "eik"},
      {"name": "vertArray", "type": 2, "value": [[0, 0, 0], [1, 0, 0]]},
      {"name": "names", "type": 12, "value": [["a", "b"]]},
      {"name": "bShow", "type": 13, "value": true}]})");
  ASSERT_EQ(ACAPI_AddLibraries(&library), NoError);
  ASSERT_EQ(sim::TheLibraryParts().All().size(), 1u);
  const sim::LibPart& part = sim::TheLibraryParts().All()[0];
  EXPECT_EQ(part.name.ToUtf8(), "Tundrel_Oak_Tree");
  EXPECT_EQ(part.a, 2);
  EXPECT_EQ(part.folder, library.ToNativePath() + "/Trees/Tundrel_Oak_Tree");
  // Collecting the values by name makes the comparison independent of parameter order. The boolean
  // is written as true and comes back as 1, since it is held as a number.
  nlohmann::json values = nlohmann::json::object();
  for (const sim::Parameter& p : part.params) values[p.name] = sim::ParameterValueJson(p);
  EXPECT_EQ(values, nlohmann::json::parse(R"({"ZZYZX": 9.5, "label": "eik", "vertArray": [[0, 0, 0], [1, 0, 0]],
                                              "names": [["a", "b"]], "bShow": 1})"));
  // Added again, nothing is read twice.
  ASSERT_EQ(ACAPI_AddLibraries(&library), NoError);
  EXPECT_EQ(sim::TheLibraryParts().All().size(), 1u);
}

TEST_F(LibrariesTest, AFolderNotInTheFormatIsRefusedWhole) {
  // In turn: text that is no JSON, a type the format does not accept, a text where a number
  // belongs, a table whose rows have two cells and then one, and a parameter without a name.
  const char* bad[] = {"not json", R"({"parameters": [{"name": "A", "type": 77}]})",
                       R"({"parameters": [{"name": "A", "type": 2, "value": "text"}]})",
                       R"({"parameters": [{"name": "A", "type": 2, "value": [[1, 2], [3]]}]})",
                       R"({"parameters": [{"type": 2}]})"};
  int n = 0;
  for (const char* pard : bad) {
    SCOPED_TRACE(pard);
    // The counter gives the folders Bad0 to Bad4, so no attempt meets the files or the location of
    // an earlier one.
    IO::Location library = Library("Bad" + std::to_string(n++), pard);
    EXPECT_EQ(ACAPI_AddLibraries(&library), APIERR_BADPARS);
  }
  // A refusal must leave nothing half done: no part is registered, the one active library is the
  // embedded one, and each of the five attempts has its own refusal entry.
  EXPECT_TRUE(sim::TheLibraryParts().All().empty());
  EXPECT_EQ(sim::TheLibraries().active.size(), 1u);
  EXPECT_EQ(sim::ProjectJson()["library_refusals"].size(), std::size(bad));
}

TEST_F(LibrariesTest, TheListWithTheEmbeddedIndexAndSettingItAgain) {
  IO::Location library = Library("Lib", R"({"parameters": []})");
  ASSERT_EQ(ACAPI_AddLibraries(&library), NoError);
  GS::Array<API_LibraryInfo> list;
  // Starting from -2 shows that the call wrote the index, as 0 is also what a zeroed variable
  // would hold.
  Int32 embedded = -2;
  ASSERT_EQ(ACAPI_GetLibraries(&list, &embedded), NoError);
  ASSERT_EQ(list.GetSize(), 2u);
  EXPECT_EQ(embedded, 0);
  EXPECT_EQ(list[0].libraryType, API_EmbeddedLibrary);
  EXPECT_EQ(list[1].location, library);
  EXPECT_TRUE(Found("Tundrel_Oak_Tree"));

  // A library left out of the list takes its parts with it; set again, they are back.
  GS::Array<API_LibraryInfo> embeddedOnly = {list[0]};
  ASSERT_EQ(ACAPI_SetLibraries(&embeddedOnly), NoError);
  EXPECT_FALSE(Found("Tundrel_Oak_Tree"));
  ASSERT_EQ(ACAPI_SetLibraries(&list), NoError);
  EXPECT_TRUE(Found("Tundrel_Oak_Tree"));
  // Leaving the library out and setting it again must not register its part a second time.
  EXPECT_EQ(sim::TheLibraryParts().All().size(), 1u);

  // The embedded library cannot be moved elsewhere.
  GS::Array<API_LibraryInfo> moved = list;
  // Entry 0 keeps its embedded type and only its location changes, so the refusal is about the
  // path. The active list then still holds both libraries.
  moved[0].location = library;
  EXPECT_EQ(ACAPI_SetLibraries(&moved), APIERR_BADPARS);
  EXPECT_EQ(sim::TheLibraries().active.size(), 2u);
  EXPECT_EQ(sim::ProjectJson()["libraries"][1]["path"], library.ToNativePath());
}

TEST_F(LibrariesTest, FilesAreCopiedOnlyIntoAnActiveLibrary) {
  const std::string embedded = sim::TheLibraries().EmbeddedPath();
  std::filesystem::create_directories(embedded + "/TUNDREL Library");
  WriteFile(TestFolder() + "/Ortofoto.jpg", "new");
  GS::Array<IO::Location> files = {IO::Location(GS::UniString((TestFolder() + "/Ortofoto.jpg").c_str(), GS::CC_UTF8))};
  IO::Location target(GS::UniString((embedded + "/TUNDREL Library").c_str(), GS::CC_UTF8));
  ASSERT_EQ(ACAPI_CopyFilesIntoLibrary(&target, &files, true), NoError);
  EXPECT_EQ(ReadFile(embedded + "/TUNDREL Library/Ortofoto.jpg"), "new");

  // The source now differs from the copy, which makes the last argument visible: with false the
  // existing file stays "new" although the call succeeds, and with true it becomes "newer".
  WriteFile(TestFolder() + "/Ortofoto.jpg", "newer");
  ASSERT_EQ(ACAPI_CopyFilesIntoLibrary(&target, &files, false), NoError);
  EXPECT_EQ(ReadFile(embedded + "/TUNDREL Library/Ortofoto.jpg"), "new");
  ASSERT_EQ(ACAPI_CopyFilesIntoLibrary(&target, &files, true), NoError);
  EXPECT_EQ(ReadFile(embedded + "/TUNDREL Library/Ortofoto.jpg"), "newer");

  IO::Location outside(GS::UniString(TestFolder().c_str(), GS::CC_UTF8));
  EXPECT_EQ(ACAPI_CopyFilesIntoLibrary(&outside, &files, true), APIERR_BADPARS);
  GS::Array<IO::Location> missing = {IO::Location(GS::UniString((TestFolder() + "/none.jpg").c_str(), GS::CC_UTF8))};
  EXPECT_EQ(ACAPI_CopyFilesIntoLibrary(&target, &missing, true), APIERR_BADPARS);
}

TEST_F(LibrariesTest, CommandParametersByNameAndIndex) {
  GSHandle list = nullptr;
  ASSERT_EQ(ACAPI_InitCommandParameters(&list), NoError);
  API_MDCLParameter text = {};
  text.name = "path";
  text.type = MDCLPar_string;
  std::string value = "/a/b.skp";
  text.string_par = value.c_str();
  ASSERT_EQ(ACAPI_AddCommandParameter(list, &text), NoError);
  value = "changed after adding";  // the host keeps its own copy
  API_MDCLParameter number = {};
  number.name = "LibIndex";
  number.type = MDCLPar_int;
  number.int_par = 3;
  ASSERT_EQ(ACAPI_AddCommandParameter(list, &number), NoError);
  number.int_par = 4;
  // A second add under the same name replaces the value: LibIndex goes from 3 to 4 and the list
  // still has two entries, which is why index 3 is out of range below.
  ASSERT_EQ(ACAPI_AddCommandParameter(list, &number), NoError);

  API_MDCLParameter read = {};
  // Indices count from 1. The name is null here, so the lookup goes by index.
  read.index = 1;
  ASSERT_EQ(ACAPI_GetCommandParameter(list, &read), NoError);
  EXPECT_STREQ(read.name, "path");
  EXPECT_STREQ(read.string_par, "/a/b.skp");
  read = {};
  read.name = "LibIndex";
  ASSERT_EQ(ACAPI_GetCommandParameter(list, &read), NoError);
  EXPECT_EQ(read.int_par, 4);
  read = {};
  read.index = 3;
  EXPECT_EQ(ACAPI_GetCommandParameter(list, &read), APIERR_BADINDEX);
  // The index is still 3, but a name that is set takes precedence, so the error is about the name
  // and not the index.
  read.name = "none";
  EXPECT_EQ(ACAPI_GetCommandParameter(list, &read), APIERR_BADNAME);

  // An add-on that is not installed.
  const API_ModulID nobody{1, 2};
  // The call fails, yet it is recorded together with its parameters, which the next check reads.
  EXPECT_EQ(ACAPI_CallAddOnCommand(&nobody, 'LOAD', 1, list, nullptr, true), APIERR_MODULNOTINSTALLED);
  EXPECT_EQ(sim::ProjectJson()["addon_commands"][0]["parameters"], (nlohmann::json{{"path", "/a/b.skp"}, {"LibIndex", 4}}));

  ASSERT_EQ(ACAPI_FreeCommandParameters(&list), NoError);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(sim::TheCommandParameterLists().Live(), 0u);
  // Freeing took the handle's address and set it to null, so this copy is null as well, and a null
  // list is refused.
  GSHandle freed = list;
  EXPECT_EQ(ACAPI_FreeCommandParameters(&freed), APIERR_BADPARS);
}

}  // namespace

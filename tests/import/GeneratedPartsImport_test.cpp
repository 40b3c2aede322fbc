// The placement run's generated parts: a package imported through Import offline Map writes one
// part per generated category and places one object of each.
#include <filesystem>
#include <set>
#include <string>

#include "ImportSession.hpp"
#include "import/GdlFixtures.hpp"
#include "import/ImportFolderScan.hpp"
#include "import/Importer.hpp"
#include "samplepkg/SamplePackage.hpp"
#include "sim/Libraries.hpp"
#include "sim/ScriptedUser.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"

namespace {

using nlohmann::json;

// Runs imports against the simulated host and judges them by the project JSON it gives back. The
// first two tests go the whole way: a sample package is written as a zip, its session steps answer
// the menu command, and the project is then read for parts, objects and undo steps. The last test
// skips package and menu and hands an Importer its selection directly, so that it can choose the
// project name itself. The placement tests rely on undo step 1 being the placement step, with the
// geocoordinate's step before it.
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
    // The session's first step is left out and the rest go to the command, so the session must
    // hold at least one step.
    RunMenuCommand(32502, std::vector<json>(steps.begin() + 1, steps.end()));
    EXPECT_TRUE(sim::TheUser().Error().empty()) << sim::TheUser().Error();
  }

  std::string GeneratedFolder() const { return sim::TheLibraries().EmbeddedPath() + "/TUNDREL Library"; }

  // The result points into the project passed in, so that project must be a named value that
  // outlives it. The first part of that name wins, and null means there is none.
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
    // rfind with position 0 can match only at the start, so this is a prefix test. The prefix
    // comes from the package P.zip and keeps the geocoordinate's object out of the count.
    if (element["type"] == "Object" && std::string(element["library_part"]).rfind("P_", 0) == 0)
      objects.push_back(element);
  }
  // A fatal check, because the loop below indexes objects 0 to 4.
  ASSERT_EQ(objects.size(), 5u);
  for (size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(names[k]);
    EXPECT_EQ(objects[k]["library_part"], names[k]) << "in the run's order";
    EXPECT_EQ(objects[k]["level"], k == 0 ? 0.1 : 0.0) << "roads stand 0.1 above the others";
    EXPECT_NE(std::find(step["elements"].begin(), step["elements"].end(), objects[k]["guid"]), step["elements"].end());
  }
}

// The file is written as the project is walked; it holds exactly the project in memory.
TEST_F(GeneratedPartsImportTest, ProjectFileReadsBackAsTheProjectInMemory) {
  Import({});
  const std::string out = TestFolder() + "/out";
  std::string error;
  ASSERT_TRUE(sim::WriteProject(out, &error)) << error;
  const json read = json::parse(ReadFile(out + "/project.json"));
  const json project = sim::ProjectJson();
  // The text form also tells whole floating-point numbers from integers, which == does not.
  EXPECT_EQ(read.dump(), project.dump());
  // What makes the file large is all there: level lines, polygons, array parameters, texts.
  std::set<std::string> types;
  bool levelLines = false, arrayParameter = false;
  for (const json& element : project["elements"]) {
    types.insert(element["type"].get<std::string>());
    levelLines = levelLines || (element.contains("level_lines") && !element["level_lines"].empty());
    // An element without parameters yields an empty object here, so the loop after it runs zero
    // times instead of failing on a missing key.
    const json parameters = element.value("parameters", json::object());
    for (const json& value : parameters) arrayParameter = arrayParameter || value.is_array();
  }
  EXPECT_TRUE(levelLines);
  EXPECT_TRUE(arrayParameter);
  for (const char* type : {"Mesh", "Object", "PolyLine", "Text"}) EXPECT_TRUE(types.count(type)) << type;
  for (const char* key : {"attributes", "dialogs", "library_parts", "undo_steps", "report", "geolocation"})
    EXPECT_FALSE(project[key].empty()) << key;
}

TEST_F(GeneratedPartsImportTest, APartNameTooLongForTheHostIsReportedAndNotPlaced) {
  StartAddOn();
  const std::string project(250, 'p');  // with "_Veg" 254 units; with "_Gjerder" 258
  import_folder_scan scan;
  scan.projects.push_back(import_project{project});
  // Taken after the push_back, since a vector that grows moves its elements and would leave this
  // pointer dangling.
  scan.current = &scan.projects[0];
  for (Int32 type : {2, 3}) {
    import_object object;
    object.type = type;
    // Both objects get the same one-triangle model at the same path, so the two outcomes differ by
    // category and name length and not by geometry.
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

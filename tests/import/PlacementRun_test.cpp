// The placement run over a generated package, found by the scan and prepared as the import
// command does: the order of its undoable steps with every category, and its edge cases as a
// table of packages with some of their files taken away.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "import/ImportFolderScan.hpp"
#include "import/ImportMapCommand.hpp"
#include "import/Importer.hpp"
#include "import/PlacementPreparation.hpp"
#include "samplepkg/SamplePackage.hpp"
#include "shell/TerrainImportIni.hpp"
#include "sim/Libraries.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string Geo = "Placing TUNDREL Geocoordinate", Elements = "Placing TUNDREL elements",
                  MeshStep = "Placing TUNDREL mesh elements", Skp = "SketchUp Import",
                  Surround = "Change Surrounding elements", Cutting = "Cutting TUNDREL mesh elements";

// The package's files, relative to its "3D-modell" folder.
const std::vector<std::string> kModels = {"3ds/Terreng.3ds", "3ds/Bygning.3ds", "3ds/Veg.3ds",  "3ds/Gjerder.3ds",
                                          "3ds/Objekter.3ds", "3ds/Vann.3ds",   "3ds/Hekk.3ds"};
const std::string kBaseMap = "Basiskart/Alle data.dxf";
const std::string kSurroundings = "Visualiseringsterreng/Visualiseringsterreng_med_bygg.skp";
const std::string kTrees = "Vegetasjon/Vegetasjon.csv";

// What the run made, read back from the project.
struct RunOutcome {
  int result = -1;
  json project;
  std::vector<std::string> titles;

  // The guids the nth step of that title made; none when there is no such step.
  json Made(const std::string& title, int nth = 0) const {
    for (const json& step : project["undo_steps"]) {
      if (step["title"] == title && nth-- == 0) return step["elements"];
    }
    return json::array();
  }
  std::vector<json> ElementsOf(const std::string& type) const {
    std::vector<json> found;
    for (const json& e : project["elements"]) {
      if (e["type"] == type) found.push_back(e);
    }
    return found;
  }
  // The generated parts: the library parts named after the project.
  std::vector<std::string> GeneratedParts() const {
    std::vector<std::string> names;
    for (const json& part : project["library_parts"]) {
      const std::string name = part["name"];
      if (name.rfind("P_", 0) == 0) names.push_back(name);
    }
    return names;
  }
  bool Reported(const std::string& line) const {
    for (const json& l : project["report"]) {
      if (l == line) return true;
    }
    return false;
  }
};

class PlacementRunTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    StartAddOn();
    WritePackage({});
    settings = std::make_unique<terrain_import_ini>();  // too large for the stack
    settings->user_import_folder = GS::UniString((TestFolder() + "/import").c_str(), GS::CC_UTF8);
    for (bool& include : settings->ini_import) include = true;
    settings->include_customs_2d = true;
    settings->include_customs_surroundings = true;
  }

  // The package P of seed 2024 and size 1, unpacked into the import folder.
  void WritePackage(const samplepkg::PackageOptions& options) {
    std::string error;
    fs::remove_all(TestFolder() + "/import/P");
    ASSERT_TRUE(samplepkg::WritePackageFolder(TestFolder() + "/import/P", 2024, 1, &error, options)) << error;
  }
  std::string Model(const std::string& relative) const { return TestFolder() + "/import/P/3D-modell/" + relative; }

  // The scan, the user's choice of every category found, the preparation and the settings, as
  // the import command gives them to the run; `beforeRun` may then change the importer.
  RunOutcome Run(const std::function<void(Importer&)>& beforeRun = {}) {
    RunOutcome outcome;
    import_folder_scan scan;
    scan.config = settings.get();
    scan.scan();
    EXPECT_EQ(scan.projects.size(), 1u);
    if (scan.projects.size() != 1) return outcome;
    scan.projects[0].selected = true;
    EXPECT_TRUE(scan.filter_user_selection());
    Importer importer{ImportSources(scan)};
    PrepareObjectPlacement(importer, scan.user_selection);
    ApplyProjectSettings(*settings, scan.user_selection);
    if (beforeRun) beforeRun(importer);
    outcome.result = importer.MapInsert(scan.user_selection);
    outcome.project = sim::ProjectJson();
    for (const json& step : outcome.project["undo_steps"]) outcome.titles.push_back(step["title"]);
    return outcome;
  }

  std::unique_ptr<terrain_import_ini> settings;
};

// The object, in the project, of the guid.
const json* ElementOf(const RunOutcome& run, const json& guid) {
  for (const json& e : run.project["elements"]) {
    if (e["guid"] == guid) return &e;
  }
  return nullptr;
}

std::string PartOf(const RunOutcome& run, const json& guid) {
  const json* e = ElementOf(run, guid);
  return e != nullptr && (*e)["type"] == "Object" ? (*e)["library_part"].get<std::string>() : std::string();
}

TEST_F(PlacementRunTest, EveryCategoryInTheRunsOrder) {
  const RunOutcome run = Run();
  EXPECT_EQ(run.titles, (std::vector<std::string>{Geo, Elements, MeshStep, Elements, Skp, Surround, Cutting}));
  EXPECT_EQ(run.result, NoError) << "the cutting's, which ran last";

  // The objects' step holds the generated parts' objects, the buildings and the trees; the
  // mesh step the mesh; the second elements step the 2D drawing.
  const json& objects = run.Made(Elements);
  std::vector<std::string> generated;
  int buildings = 0, trees = 0;
  for (const json& guid : objects) {
    const std::string part = PartOf(run, guid);
    if (part.rfind("P_", 0) == 0) generated.push_back(part);
    buildings += part == "Tundrel_Building";
    trees += part.find("_Tree") != std::string::npos;
  }
  EXPECT_EQ(generated, (std::vector<std::string>{"P_Veg", "P_Gjerder", "P_Objekter", "P_Vann", "P_Vegetasjon"}));
  EXPECT_GT(buildings, 0);
  EXPECT_EQ(trees, 20) << "the tree list's twenty readable trees";
  ASSERT_EQ(run.Made(MeshStep).size(), 1u);
  EXPECT_EQ((*ElementOf(run, run.Made(MeshStep)[0]))["type"], "Mesh");
  EXPECT_FALSE(run.Made(Elements, 1).empty()) << "the base map's drawing";

  // Road and water cut the mesh, in that order.
  const json links = run.project["solid_links"];
  ASSERT_EQ(links.size(), 2u);
  const json mesh = run.Made(MeshStep)[0];
  EXPECT_EQ(links[0]["target"], mesh);
  EXPECT_EQ(PartOf(run, links[0]["operator"]), "P_Veg");
  EXPECT_EQ(PartOf(run, links[1]["operator"]), "P_Vann");
  EXPECT_EQ(links[1]["operation"], "SSUU");

  // The libraries are set again once, after the objects, with the provider library and the
  // texture pictures' folder in them.
  EXPECT_EQ(Faults().Calls("ACAPI_SetLibraries"), 1);
  const std::string libraries = run.project["libraries"].dump();
  EXPECT_NE(libraries.find("TundrelLib"), std::string::npos);
  EXPECT_EQ(run.project["attributes"]["materials"].size(), 4u) << "the default surface and the three rasters";
}

// The run's result is the last of the object placement, the mesh, the surroundings import and
// the cutting that ran; within the cutting the water link's replaces the road link's.
TEST_F(PlacementRunTest, TheResultIsTheLastStepsThatRan) {
  struct Injected {
    const char* operation;
    int call;
    int result;
  };
  for (const Injected& c : {Injected{"ACAPI_Element_SolidLink_Create", 1, NoError},
                            Injected{"ACAPI_Element_SolidLink_Create", 2, APIERR_GENERAL}}) {
    SCOPED_TRACE(std::string(c.operation) + " call " + std::to_string(c.call));
    ResetHost();
    StartAddOn();
    Faults().FailAt(c.operation, c.call, APIERR_GENERAL);
    const RunOutcome run = Run();
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.project["solid_links"].size(), 1u) << "the other link is still made";
    EXPECT_EQ(run.titles.back(), Cutting);
  }
}

// A package with some files taken away, or the run's inputs changed before it starts.
struct EdgeCase {
  const char* name;
  std::vector<std::string> keep;  // the package's files kept of the models, base map and surroundings
  bool baseMapEnabled = true;
  std::function<void(Importer&, const std::string& model)> beforeRun;
  std::vector<std::string> titles;
  int result = NoError;  // or AnyFailure
  std::vector<std::string> parts;
  std::function<void(const RunOutcome&)> check;
};
constexpr int AnyFailure = 1;

std::string CaseName(const ::testing::TestParamInfo<EdgeCase>& info) { return info.param.name; }
void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

class PlacementRunEdgeTest : public PlacementRunTest, public ::testing::WithParamInterface<EdgeCase> {};

const std::vector<std::string> kEveryFile = [] {
  std::vector<std::string> files = kModels;
  files.push_back(kBaseMap);
  files.push_back(kSurroundings);
  return files;
}();
const std::vector<std::string> kEveryPart = {"P_Veg", "P_Gjerder", "P_Objekter", "P_Vann", "P_Vegetasjon"};

const EdgeCase kEdgeCases[] = {
    {"BaseMapOnly", {kBaseMap}, true, {}, {Geo, Elements, Elements}, NoError, {},
     [](const RunOutcome& run) {
       EXPECT_TRUE(run.Made(Elements).empty()) << "the empty object placement";
       EXPECT_FALSE(run.Made(Elements, 1).empty()) << "the drawing";
       EXPECT_TRUE(run.ElementsOf("Mesh").empty());
       EXPECT_EQ(run.ElementsOf("Object").size(), 1u) << "the geocoordinate object alone";
     }},
    {"RoadsAndWaterWithoutTerrain", {"3ds/Veg.3ds", "3ds/Vann.3ds"}, true, {}, {Geo, Elements}, NoError,
     {"P_Veg", "P_Vann"},
     [](const RunOutcome& run) {
       EXPECT_EQ(run.Made(Elements).size(), 2u);
       EXPECT_TRUE(run.ElementsOf("Mesh").empty());
       EXPECT_TRUE(run.project["solid_links"].empty());
     }},
    {"TerrainWithRoadsOnly", {"3ds/Terreng.3ds", "3ds/Veg.3ds"}, true, {}, {Geo, Elements, MeshStep, Cutting},
     NoError, {"P_Veg"},
     [](const RunOutcome& run) {
       const json links = run.project["solid_links"];
       ASSERT_EQ(links.size(), 1u);
       EXPECT_EQ(links[0]["target"], run.Made(MeshStep)[0]);
       EXPECT_EQ(PartOf(run, links[0]["operator"]), "P_Veg");
     }},
    // Without the area the mesh cannot be made: the objects of roads and water are placed, and
    // nothing cuts.
    {"AFailingMeshIsNotCut", {"3ds/Terreng.3ds", "3ds/Veg.3ds", "3ds/Vann.3ds"}, true,
     [](Importer& importer, const std::string& model) {
       importer.areaFile = IO::Location(GS::UniString((model + "Missing.json").c_str(), GS::CC_UTF8));
     },
     {Geo, Elements, MeshStep}, APIERR_BADPARS, {"P_Veg", "P_Vann"},
     [](const RunOutcome& run) {
       EXPECT_TRUE(run.Reported("Error creating mesh: Terrain"));
       EXPECT_TRUE(run.ElementsOf("Mesh").empty());
       EXPECT_EQ(run.Made(Elements).size(), 2u);
       EXPECT_TRUE(run.project["solid_links"].empty());
     }},
    {"VegetationWithATreeListInOneStep", {"3ds/Hekk.3ds"}, true, {}, {Geo, Elements}, NoError, {"P_Vegetasjon"},
     [](const RunOutcome& run) {
       const json& made = run.Made(Elements);
       ASSERT_EQ(made.size(), 21u) << "the vegetation part's object and the twenty trees";
       EXPECT_EQ(PartOf(run, made[0]), "P_Vegetasjon");
       for (const json& guid : made) EXPECT_EQ((*ElementOf(run, guid))["parameter_script_runs"], 1) << guid;
     }},
    {"HekkFallsBackToVegetasjon", {"3ds/Vegetasjon.3ds"}, true, {}, {Geo, Elements}, NoError, {"P_Vegetasjon"},
     [](const RunOutcome&) {
       const std::string folder = sim::TheLibraries().EmbeddedPath() + "/TUNDREL Library/P_Vegetasjon";
       EXPECT_NE(ReadFile(folder + "/3DSC.gdl").find("PGON 3,"), std::string::npos) << "the hedges' geometry";
     }},
    {"ABaseMapNotEnabledStillGivesContours", {"3ds/Terreng.3ds", kBaseMap}, false, {}, {Geo, Elements, MeshStep},
     NoError, {},
     [](const RunOutcome& run) {
       const std::vector<json> meshes = run.ElementsOf("Mesh");
       ASSERT_EQ(meshes.size(), 1u);
       // The drawing's contour lines, each a line of several points; without them the model's
       // vertices would be level points of one point each.
       EXPECT_FALSE(meshes[0]["level_lines"].empty());
       for (const json& line : meshes[0]["level_lines"]) EXPECT_GE(line.size(), 2u);
       EXPECT_EQ(run.ElementsOf("Line").size() + run.ElementsOf("PolyLine").size(), 0u) << "nothing drawn";
     }},
    // The model goes missing after the scan: the host's importer fails and its result is the run's.
    {"AFailingSurroundingsImportAfterAGoodMesh", {"3ds/Terreng.3ds", kSurroundings}, true,
     [](Importer&, const std::string& model) { fs::remove(model + kSurroundings); }, {Geo, Elements, MeshStep},
     AnyFailure, {},
     [](const RunOutcome& run) {
       ASSERT_EQ(run.project["addon_commands"].size(), 1u);
       EXPECT_EQ(run.result, run.project["addon_commands"][0]["result"]) << "the host importer's answer";
       EXPECT_EQ(run.ElementsOf("Mesh").size(), 1u);
       EXPECT_EQ(run.ElementsOf("Object").size(), 1u) << "no surroundings object, none changed";
     }},
    {"AProjectWithEveryCategoryNamesItsFiveParts", kEveryFile, true, {},
     {Geo, Elements, MeshStep, Elements, Skp, Surround, Cutting}, NoError, kEveryPart,
     [](const RunOutcome& run) {
       for (const json& part : run.project["library_parts"])
         EXPECT_NE(part["name"], "P_Bygning") << "the houses use the provider's part";
     }},
};

TEST_P(PlacementRunEdgeTest, Run) {
  const EdgeCase& c = GetParam();
  // The vegetation model stands in the package as Vegetasjon.3ds when the case keeps that name.
  if (std::count(c.keep.begin(), c.keep.end(), "3ds/Vegetasjon.3ds") == 1) {
    samplepkg::PackageOptions options;
    options.vegetationStandIn = true;
    WritePackage(options);
    ASSERT_FALSE(fs::exists(Model("3ds/Hekk.3ds")));
  }
  for (const std::string& file : kEveryFile) {
    if (std::count(c.keep.begin(), c.keep.end(), file) == 0) fs::remove(Model(file));
  }
  settings->include_customs_2d = c.baseMapEnabled;
  const RunOutcome run = Run([&](Importer& importer) {
    if (c.beforeRun) c.beforeRun(importer, Model(""));
  });
  EXPECT_EQ(run.titles, c.titles);
  if (c.result == AnyFailure) {
    EXPECT_NE(run.result, NoError);
  } else {
    EXPECT_EQ(run.result, c.result);
  }
  EXPECT_EQ(run.GeneratedParts(), c.parts);
  if (c.check) c.check(run);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlacementRunEdgeTest, ::testing::ValuesIn(kEdgeCases), CaseName);

}  // namespace

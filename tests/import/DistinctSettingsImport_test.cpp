// A whole import whose every category has settings of its own, different from the other
// categories' and from the defaults, on a site that is not square and on a story above level 0:
// each value must land on its own category's elements and parts.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>

#include "ImportSession.hpp"
#include "readers/Load3ds.hpp"
#include "samplepkg/SamplePackage.hpp"
#include "sim/Attributes.hpp"
#include "sim/LibraryParts.hpp"
#include "sim/Stories.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// In the settings file's order: terrain, houses, roads, fences, custom objects, water, vegetation.
const char* const kCategories[] = {"terrain", "houses", "roads", "fences", "customobj", "water", "vegetation"};
constexpr int kTerrain = 0, kHouses = 1, kRoads = 2, kVegetation = 6;

struct CategorySettings {
  int pen, fill, fillPen, background, surface, surface2, layer;
};
// No two values alike across categories and kinds, none a default (pens 1, fills 1, background 0,
// surfaces 0, layer 1).
CategorySettings Settings(int category) {
  return {11 + category, 21 + category, 31 + category, 41 + category, 2 + 2 * category, 3 + 2 * category,
          2 + category};
}

std::string LayerName(int category) { return std::string("Lag ") + kCategories[category]; }

// The box's horizontal range is the area's: a rectangle twice as wide as it is deep, its sides
// not whole numbers, so the parts' truncated sizes show which side went where.
constexpr double kAreaX0 = 20.3, kAreaY0 = 35.6, kAreaWidth = 60.8, kAreaDepth = 30.4;
constexpr double kStoryLevel = 3.5;

// The lowest and highest z of the vertices of these models.
void HeightRange(const std::vector<fs::path>& files, double* low, double* high) {
  *low = HUGE_VAL;
  *high = -HUGE_VAL;
  for (const fs::path& file : files) {
    const std::string bytes = ReadFile(file.string());
    Model3ds model;
    Load3ds(model, FileBytes(bytes.begin(), bytes.end()));
    for (const Mesh3ds& mesh : model.meshes) {
      for (const Vec3f& v : mesh.vertices) {
        *low = std::fmin(*low, v.z);
        *high = std::fmax(*high, v.z);
      }
    }
  }
}

class DistinctSettingsImportTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    StartAddOn();
    // Layers 2 to 8 and surfaces 2 to 15 exist in the project before the import.
    sim::Attributes& attributes = sim::TheAttributes();
    for (int k = 0; k < 7; ++k) attributes.layers[Settings(k).layer] = LayerName(k);
    for (int index = 2; index <= 15; ++index) {
      sim::Material material = attributes.materials.at(1);
      material.record.head.index = API_AttributeIndex(index);
      std::snprintf(material.record.head.name, sizeof(material.record.head.name), "Flate %d", index);
      attributes.materials[index] = material;
    }
    std::string error;
    ASSERT_TRUE(SetStoriesFromSession(json::parse(R"({"first": -1, "active": 1, "list": [
        {"name": "Kjeller", "level": -3}, {"name": "Plan 0", "level": 0}, {"name": "Plan 1", "level": 3.5}]})"),
                                      &error))
        << error;

    std::string settings;
    const char* const kinds[] = {"include", "pen", "fill", "fillpen", "bckgrnd", "surface", "surface_2", "layer"};
    for (size_t kind = 0; kind < std::size(kinds); ++kind) {
      for (int k = 0; k < 7; ++k) {
        const CategorySettings s = Settings(k);
        const int values[] = {1, s.pen, s.fill, s.fillPen, s.background, s.surface, s.surface2, s.layer};
        settings += "[" + std::string(kinds[kind]) + "_" + kCategories[k] + "=" + std::to_string(values[kind]) + "]\r\n";
      }
    }
    WriteUserSettings(settings);

    const std::string folder = TestFolder() + "/package";
    ASSERT_TRUE(samplepkg::WritePackageFolder(folder, 2024, 1, &error)) << error;
    const json area = {{"type", "Polygon"},
                       {"coordinates",
                        {{{kAreaX0, kAreaY0},
                          {kAreaX0 + kAreaWidth, kAreaY0},
                          {kAreaX0 + kAreaWidth, kAreaY0 + kAreaDepth},
                          {kAreaX0, kAreaY0 + kAreaDepth}}}}};
    WriteFile(folder + "/3D-modell/Area.json", area.dump());
    models = folder + "/3D-modell/3ds";
    const std::string package = TestFolder() + "/P.zip";
    ASSERT_TRUE(samplepkg::ZipFolder(folder, package, &error)) << error;

    ImportSessionOptions options{package};
    options.asSettings = true;
    json steps;
    ASSERT_TRUE(ImportSessionSteps(options, sim::Settings().home, &steps, &error)) << error;
    RunMenuCommand(32502, std::vector<json>(steps.begin() + 1, steps.end()));
    ASSERT_TRUE(sim::TheUser().Error().empty()) << sim::TheUser().Error();
    project = sim::ProjectJson();
  }

  std::vector<json> Elements(const std::string& type, const std::string& partPrefix = "") const {
    std::vector<json> found;
    for (const json& e : project["elements"]) {
      if (e["type"] != type) continue;
      if (!partPrefix.empty() && (!e["library_part"].is_string() ||
                                  std::string(e["library_part"]).rfind(partPrefix, 0) != 0))
        continue;
      found.push_back(e);
    }
    return found;
  }

  fs::path models;
  json project;
};

TEST_F(DistinctSettingsImportTest, TheTerrainMeshTakesTheTerrainsLayerFillAndPensBelowTheStory) {
  const std::vector<json> meshes = Elements("Mesh");
  ASSERT_EQ(meshes.size(), 1u);
  const json& mesh = meshes[0];
  const CategorySettings terrain = Settings(kTerrain);
  EXPECT_EQ(mesh["layer"], LayerName(kTerrain));
  EXPECT_EQ(mesh["fill"]["pen"], terrain.fillPen);
  EXPECT_EQ(mesh["fill"]["background"], terrain.background);
  EXPECT_EQ(mesh["fill"]["index"], terrain.fill);
  EXPECT_EQ(mesh["pens"], json({61, 61, 61, 61}));
  // Its surface is the run's first texture material, whatever the terrain's own surface says.
  const json& materials = project["attributes"]["materials"];
  const auto orthophoto = std::find_if(materials.begin(), materials.end(),
                                       [](const json& m) { return m["name"] == "Tundrel_ORTOFOTO"; });
  ASSERT_NE(orthophoto, materials.end());
  EXPECT_GT((*orthophoto)["index"].get<int>(), 15) << "made after the project's own";
  EXPECT_EQ(mesh["materials"][0], (*orthophoto)["index"]);
  // The mesh's heights start from the lowest point of the models it is built from; the element
  // stands on the active story, so its level is that height less the story's.
  double low, high;
  HeightRange({models / "Terreng.3ds", models / "Veg.3ds", models / "Vann.3ds"}, &low, &high);
  EXPECT_NEAR(mesh["level"].get<double>(), low - kStoryLevel, 1e-6);
}

TEST_F(DistinctSettingsImportTest, EachGeneratedPartTakesItsCategorysSettingsAndTheWholeBox) {
  double low, high;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(models)) files.push_back(entry.path());
  HeightRange(files, &low, &high);
  const double a = std::trunc(kAreaWidth), b = std::trunc(kAreaDepth), zzyzx = std::trunc(high - low);
  ASSERT_NE(a, b);

  const struct {
    int category;
    const char* name;
  } parts[] = {{2, "P_Veg"}, {3, "P_Gjerder"}, {4, "P_Objekter"}, {5, "P_Vann"}, {6, "P_Vegetasjon"}};
  for (const auto& p : parts) {
    SCOPED_TRACE(p.name);
    const CategorySettings s = Settings(p.category);
    const sim::LibPart* part = nullptr;
    for (const sim::LibPart& candidate : sim::TheLibraryParts().All()) {
      if (candidate.name.ToUtf8() == p.name) part = &candidate;
    }
    ASSERT_NE(part, nullptr);
    EXPECT_NEAR(part->a, a, 1e-9);
    EXPECT_NEAR(part->b, b, 1e-9);
    std::map<std::string, json> values;
    for (const sim::Parameter& parameter : part->params) values[parameter.name] = sim::ParameterValueJson(parameter);
    EXPECT_NEAR(values["ZZYZX"].get<double>(), zzyzx, 1e-9);
    EXPECT_EQ(values["gs_cont_pen"], s.pen);
    EXPECT_EQ(values["pen3D"], s.pen);
    EXPECT_EQ(values["gs_fill_pen"], s.fillPen);
    EXPECT_EQ(values["gs_back_pen"], s.background);
    EXPECT_EQ(values["gs_fill_type"], s.fill);
    ASSERT_GE(values["nMat"].get<int>(), 1);
    for (int n = 1; n <= values["nMat"].get<int>(); ++n) EXPECT_EQ(values["mat_" + std::to_string(n)], s.surface) << n;
    const std::string master = ReadFile(part->folder + "/1DSC.gdl");
    char size[80];
    std::snprintf(size, sizeof(size), "A = %f\nB = %f\nZZYZX = %f\n", a, b, zzyzx);
    EXPECT_NE(master.find(size), std::string::npos) << master;
  }

  const std::vector<json> objects = Elements("Object", "P_");
  ASSERT_EQ(objects.size(), 5u);
  for (size_t k = 0; k < objects.size(); ++k) {
    SCOPED_TRACE(objects[k]["library_part"].dump());
    EXPECT_EQ(objects[k]["layer"], LayerName(parts[k].category));
    // Roads stand 0.1 above the others; all at absolute heights, so below the story's level.
    EXPECT_NEAR(objects[k]["level"].get<double>(), (parts[k].category == kRoads ? 0.1 : 0) - kStoryLevel, 1e-9);
  }
}

TEST_F(DistinctSettingsImportTest, BuildingsTakeTheHousesWallAndRoofSurfacesAndPens) {
  const CategorySettings houses = Settings(kHouses);
  const std::vector<json> buildings = Elements("Object", "Tundrel_Building");
  ASSERT_FALSE(buildings.empty());
  for (const json& building : buildings) {
    const json& parameters = building["parameters"];
    EXPECT_EQ(building["layer"], LayerName(kHouses));
    EXPECT_NEAR(building["level"].get<double>(), -kStoryLevel, 1e-9);
    EXPECT_EQ(parameters["matWall"], houses.surface);
    EXPECT_EQ(parameters["matRoof"], houses.surface2);
    EXPECT_EQ(parameters["gs_cont_pen"], houses.pen);
    EXPECT_EQ(parameters["pen3D"], houses.pen);
    EXPECT_EQ(parameters["gs_fill_pen"], houses.fillPen);
    EXPECT_EQ(parameters["gs_back_pen"], houses.background);
    EXPECT_EQ(parameters["gs_fill_type"], houses.fill);
  }
  // The trees of the package's list stand on the vegetation layer.
  size_t trees = 0;
  for (const json& e : Elements("Object", "Tundrel_")) {
    const std::string part = e["library_part"];
    if (part.size() < 5 || part.compare(part.size() - 5, 5, "_Tree") != 0) continue;
    ++trees;
    EXPECT_EQ(e["layer"], LayerName(kVegetation)) << part;
  }
  EXPECT_GT(trees, 0u);
}

}  // namespace

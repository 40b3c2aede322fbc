// What `hostsim import` of a sample package shows in 3D: scene.obj against the project it wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "readers/Load3ds.hpp"
#include "samplepkg/SamplePackage.hpp"
#include "support/Files.hpp"
#include "support/HostSim.hpp"
#include "support/SceneObjReader.hpp"

namespace {

namespace fs = std::filesystem;

class ImportPicturesTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = FreshRunFolder("e2e-pictures");
    std::string error;
    ASSERT_TRUE(samplepkg::WriteSamplePackage(folder + "/Eksempel.zip", 2024, 1, &error)) << error;
    const ShellRun run =
        RunHostSim("import '" + folder + "/Eksempel.zip' --out '" + folder + "/out' --home '" + folder + "/home'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    project = nlohmann::json::parse(ReadFile(folder + "/out/project.json"));
    scene = ReadSceneObj(folder + "/out/scene.obj");
  }

  const ObjElement* InScene(const std::string& guid) const {
    auto it = std::find_if(scene.begin(), scene.end(), [&](const ObjElement& e) { return e.guid == guid; });
    return it == scene.end() ? nullptr : &*it;
  }

  std::string folder;
  nlohmann::json project;
  std::vector<ObjElement> scene;
};

// The area of the rings, holes counted against the outline.
double RingsArea(const nlohmann::json& polygon) {
  double area = 0;
  size_t from = 0;
  for (size_t end : polygon["ends"].get<std::vector<size_t>>()) {
    for (size_t i = from; i < end; ++i) {
      const auto &a = polygon["coords"][i], &b = polygon["coords"][i + 1 < end ? i + 1 : from];
      area += (a[0].get<double>() * b[1].get<double>() - b[0].get<double>() * a[1].get<double>()) / 2;
    }
    from = end;
  }
  return std::abs(area);
}

TEST_F(ImportPicturesTest, TerrainHeightsAreTheMeshs) {
  size_t meshes = 0;
  for (const nlohmann::json& mesh : project["elements"]) {
    if (mesh["type"] != "Mesh") continue;
    ++meshes;
    const ObjElement* surface = InScene(mesh["guid"]);
    ASSERT_NE(surface, nullptr) << mesh["guid"];
    EXPECT_EQ(surface->group, "terrain");
    // The mesh's points by place, heights above its level.
    const double level = mesh["level"];
    std::map<std::pair<long long, long long>, double> heights;
    auto key = [](double x, double y) { return std::make_pair(std::llround(x * 1e4), std::llround(y * 1e4)); };
    double low = INFINITY, high = -INFINITY;
    auto given = [&](const nlohmann::json& p) {
      heights[key(p[0], p[1])] = level + p[2].get<double>();
      low = std::min(low, level + p[2].get<double>()), high = std::max(high, level + p[2].get<double>());
    };
    for (const auto& p : mesh["polygon"]["coords"]) given(p);
    for (const auto& line : mesh["level_lines"])
      for (const auto& p : line) given(p);
    size_t atGivenPoints = 0, corners = 0;
    double area = 0;
    for (const auto& t : surface->triangles) {
      area += ((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y)) / 2;
      for (const ObjPoint& p : t) {
        ++corners;
        auto at = heights.find(key(p.x, p.y));
        if (at != heights.end()) {
          ++atGivenPoints;
          EXPECT_NEAR(p.z, at->second, 1e-5) << p.x << " " << p.y;
        } else {  // where level lines cross
          EXPECT_GE(p.z, low - 1e-5);
          EXPECT_LE(p.z, high + 1e-5);
        }
      }
    }
    EXPECT_GT(atGivenPoints, corners * 9 / 10) << "the surface is made of the mesh's own points";
    EXPECT_NEAR(area, RingsArea(mesh["polygon"]), 1e-6 * RingsArea(mesh["polygon"]));
  }
  EXPECT_GE(meshes, 1u);
  EXPECT_GT(fs::file_size(folder + "/out/view.png"), 1000u);
}

struct Box {
  double low[3] = {INFINITY, INFINITY, INFINITY}, high[3] = {-INFINITY, -INFINITY, -INFINITY};
  void Add(double x, double y, double z) {
    const double p[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) low[i] = std::min(low[i], p[i]), high[i] = std::max(high[i], p[i]);
  }
  bool Empty() const { return low[0] > high[0]; }
};

// The box of the faces of a 3DS model that have an area, in the model's coordinates.
Box ModelBox(const std::string& path) {
  const std::string bytes = ReadFile(path);
  Model3ds model;
  EXPECT_TRUE(Load3ds(model, FileBytes(bytes.begin(), bytes.end()))) << path;
  Box box;
  for (const Mesh3ds& mesh : model.meshes)
    for (const Face3ds& f : mesh.faces) {
      const Vec3f &a = mesh.vertices[f.a], &b = mesh.vertices[f.b], &c = mesh.vertices[f.c];
      const double cross[3] = {double(b.y - a.y) * (c.z - a.z) - double(b.z - a.z) * (c.y - a.y),
                               double(b.z - a.z) * (c.x - a.x) - double(b.x - a.x) * (c.z - a.z),
                               double(b.x - a.x) * (c.y - a.y) - double(b.y - a.y) * (c.x - a.x)};
      if (!std::isfinite(cross[0] + cross[1] + cross[2]) || (cross[0] == 0 && cross[1] == 0 && cross[2] == 0)) continue;
      for (const Vec3f* v : {&a, &b, &c}) box.Add(v->x, v->y, v->z);
    }
  return box;
}

// Every object that shows in 3D lies where its own geometry, placed at the object's position,
// angle and level, puts it: a generated part's the model of its category, a building's its vertex
// array, a tree's its solids, any other object's the box of its A, B and ZZYZX about its position.
TEST_F(ImportPicturesTest, EveryCategoryStandsWhereThePackagePutsIt) {
  const std::string models = folder + "/home/Tundrel/Eksempel/3D-modell/3ds/";
  const std::map<std::string, std::string> generated = {{"Eksempel_Veg", "Veg.3ds"}, {"Eksempel_Gjerder", "Gjerder.3ds"},
                                                        {"Eksempel_Objekter", "Objekter.3ds"}, {"Eksempel_Vann", "Vann.3ds"},
                                                        {"Eksempel_Vegetasjon", "Hekk.3ds"}};
  std::map<std::string, bool> withScript;
  for (const nlohmann::json& part : project["library_parts"])
    withScript[part["name"]] = part.contains("folder") && fs::exists(part["folder"].get<std::string>() + "/3DSC.gdl");
  size_t shown = 0, fromModels = 0;
  for (const nlohmann::json& object : project["elements"]) {
    if (object["type"] != "Object") continue;
    const std::string part = object["library_part"].is_string() ? object["library_part"].get<std::string>() : "";
    SCOPED_TRACE(part);
    const ObjElement* element = InScene(object["guid"]);
    if (!withScript[part]) {
      EXPECT_EQ(element, nullptr) << "a part without a 3D script shows nothing";
      continue;
    }
    ASSERT_NE(element, nullptr) << object["guid"];
    ASSERT_FALSE(element->triangles.empty());
    ++shown;
    EXPECT_EQ(element->part, part);
    // The object's geometry in its part's coordinates.
    Box own;
    const nlohmann::json& parameters = object["parameters"];
    if (generated.count(part)) {
      own = ModelBox(models + generated.at(part));
      ++fromModels;
    } else if (parameters.contains("vertArray")) {
      for (const auto& row : parameters["vertArray"]) own.Add(row[0], row[1], row[2]);
    } else {
      const double a = object["a"], b = object["b"];
      own.Add(-a / 2, -b / 2, 0);
      own.Add(a / 2, b / 2, parameters.value("ZZYZX", 0.0));
    }
    ASSERT_FALSE(own.Empty());
    // Placed: turned about the position, raised to the level.
    const double angle = object["angle"], c = std::cos(angle), s = std::sin(angle);
    const double x = object["pos"][0], y = object["pos"][1], level = object["level"];
    Box expected, drawn;
    for (int i = 0; i < 8; ++i) {
      const double px = i & 1 ? own.high[0] : own.low[0], py = i & 2 ? own.high[1] : own.low[1];
      expected.Add(x + c * px - s * py, y + s * px + c * py, level + (i & 4 ? own.high[2] : own.low[2]));
    }
    for (const auto& t : element->triangles)
      for (const ObjPoint& p : t) drawn.Add(p.x, p.y, p.z);
    if (part.size() > 5 && part.compare(part.size() - 5, 5, "_Tree") == 0) {
      // A tree is its trunk of diameter A under a crown of its species: from its level to its
      // height, about its position, wider than the trunk.
      EXPECT_NEAR(drawn.low[2], expected.low[2], 1e-3);
      EXPECT_NEAR(drawn.high[2], expected.high[2], 1e-3);
      EXPECT_NEAR((drawn.low[0] + drawn.high[0]) / 2, x, 1e-3);
      EXPECT_NEAR((drawn.low[1] + drawn.high[1]) / 2, y, 1e-3);
      EXPECT_GT(drawn.high[0] - drawn.low[0], 2 * (expected.high[0] - expected.low[0]));
      continue;
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(drawn.low[i], expected.low[i], 1e-3) << "axis " << i;
      EXPECT_NEAR(drawn.high[i], expected.high[i], 1e-3) << "axis " << i;
    }
  }
  EXPECT_EQ(fromModels, generated.size()) << "every generated category is in the sample";
  size_t objectsInScene = 0;
  for (const ObjElement& e : scene) objectsInScene += e.kind == "Object";
  EXPECT_EQ(objectsInScene, shown);
}

}  // namespace

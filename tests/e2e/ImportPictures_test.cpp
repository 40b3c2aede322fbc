// What `hostsim import` of a sample package shows: scene.obj and plan.svg against the project it
// wrote, and a package whose contour lines cross, which the pictures must not choke on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "dxfwriter/DxfWriter.hpp"
#include "readers/Load3ds.hpp"
#include "samplepkg/SamplePackage.hpp"
#include "support/Files.hpp"
#include "support/HostSim.hpp"
#include "support/PlanReader.hpp"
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

// Every object of the sample is drawn where its geometry stands, over the mesh: a building by its
// arrays' outline, a generated part by its model's, a tree and the georeference by their marks at
// their positions. The plan's scale comes from its own scale bar, its place from the mesh's first point.
TEST_F(ImportPicturesTest, ThePlanDrawsEachObjectWhereItsGeometryIs) {
  const std::string svg = ReadFile(folder + "/out/plan.svg");
  const size_t bar = svg.find("<g class=\"scale-bar\"");
  ASSERT_NE(bar, std::string::npos);
  const std::vector<std::pair<double, double>> barPoints = PixelPoints(svg.substr(bar), "d");
  const size_t label = svg.find("text-anchor=\"middle\" stroke=\"none\">", bar) + 35;
  const double metres = std::stod(svg.substr(label, svg.find(" m<", label) - label));
  double right = 0;
  std::istringstream(svg.substr(svg.find(" H ", bar) + 3)) >> right;
  const double k = (right - barPoints[0].first) / metres;  // pixels a metre
  const nlohmann::json* mesh = nullptr;
  for (const nlohmann::json& e : project["elements"])
    if (e["type"] == "Mesh") mesh = &e;
  ASSERT_NE(mesh, nullptr);
  const size_t fill = svg.find("<g><polygon points=\"");
  ASSERT_LT(fill, svg.find("<g><title>")) << "the mesh's fill below every object";
  const auto first = PixelPoints(svg.substr(fill), "points")[0];
  const double x0 = (*mesh)["polygon"]["coords"][0][0], y0 = (*mesh)["polygon"]["coords"][0][1];
  auto model = [&](std::pair<double, double> p) {
    return std::make_pair(x0 + (p.first - first.first) / k, y0 - (p.second - first.second) / k);
  };
  // 0.01 pixels each way, at the plan's scale.
  const double tolerance = 0.02 / k;

  const std::string models = folder + "/home/Tundrel/Eksempel/3D-modell/3ds/";
  const std::map<std::string, std::string> generated = {{"Eksempel_Veg", "Veg.3ds"}, {"Eksempel_Gjerder", "Gjerder.3ds"},
                                                        {"Eksempel_Objekter", "Objekter.3ds"}, {"Eksempel_Vann", "Vann.3ds"},
                                                        {"Eksempel_Vegetasjon", "Hekk.3ds"}};
  const auto drawn = PlanObjects(svg);
  size_t n = 0, outlines = 0, marks = 0;
  for (const nlohmann::json& object : project["elements"]) {
    if (object["type"] != "Object") continue;
    ASSERT_LT(n, drawn.size());
    const auto& [part, shape] = drawn[n++];
    SCOPED_TRACE(part);
    EXPECT_EQ(part, object["library_part"].is_string() ? object["library_part"].get<std::string>() : "");
    const double angle = object["angle"], c = std::cos(angle), s = std::sin(angle);
    const double x = object["pos"][0], y = object["pos"][1];
    Box own;
    const nlohmann::json& parameters = object["parameters"];
    if (generated.count(part))
      own = ModelBox(models + generated.at(part));
    else if (parameters.contains("vertArray"))
      for (const auto& row : parameters["vertArray"]) own.Add(row[0], row[1], row[2]);
    if (own.Empty()) {
      // A mark about its position.
      ++marks;
      const auto at = model(MarkCentre(shape));
      EXPECT_NEAR(at.first, x, tolerance);
      EXPECT_NEAR(at.second, y, tolerance);
      continue;
    }
    // An outline whose extent is its geometry's, placed.
    ++outlines;
    ASSERT_NE(shape.find("class=\"outline\""), std::string::npos) << shape;
    Box expected, outline;
    for (int i = 0; i < 4; ++i) {
      const double px = i & 1 ? own.high[0] : own.low[0], py = i & 2 ? own.high[1] : own.low[1];
      expected.Add(x + c * px - s * py, y + s * px + c * py, 0);
    }
    for (const auto& p : PixelPoints(shape, "d")) {
      const auto at = model(p);
      outline.Add(at.first, at.second, 0);
    }
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(outline.low[i], expected.low[i], tolerance) << "axis " << i;
      EXPECT_NEAR(outline.high[i], expected.high[i], tolerance) << "axis " << i;
    }
  }
  EXPECT_EQ(n, drawn.size());
  EXPECT_GE(outlines, generated.size() + 8) << "the generated parts and the sample's buildings";
  EXPECT_GE(marks, 20u) << "the trees and the georeference";
}

// A base map whose contour lines all cross one another: `hostsim import` writes the project and
// its plan, and the picture's surface takes the lines' own points and no point where they cross.
TEST(CrossingContours, TheImportWritesItsRecordAndThePictureInsertsNoCrossing) {
  const std::string folder = FreshRunFolder("e2e-crossing");
  std::string error;
  ASSERT_TRUE(samplepkg::WritePackageFolder(folder + "/package", 2024, 1, &error)) << error;
  dxfwriter::DxfWriter w;
  w.Section("HEADER").Pair(9, "$ACADVER").Pair(1, "AC1015").Pair(9, "$DWGCODEPAGE").Pair(3, "ANSI_1252").EndSection();
  w.Section("TABLES").Pair(0, "TABLE").Pair(2, "LAYER").Int(70, 1);
  w.Pair(0, "LAYER").Pair(2, "H\xF8ydekurve").Int(70, 0).Int(62, 1).Pair(6, "CONTINUOUS").Pair(0, "ENDTAB").EndSection();
  w.Section("ENTITIES");
  constexpr int Lines = 300, Points = 11;
  for (int i = 0; i < Lines; ++i) {
    // Every other line runs east, the others north, each across all the others.
    const double at = 200.0 * (i / 2 + 0.5) / (Lines / 2);
    w.Pair(0, "LWPOLYLINE").Pair(8, "H\xF8ydekurve").Int(90, Points).Int(70, 0).Real(38, 10 + i % 10);
    for (int p = 0; p < Points; ++p) {
      const double along = -10 + 220.0 * p / (Points - 1);
      w.Real(10, i % 2 == 0 ? along : at).Real(20, i % 2 == 0 ? at : along);
    }
  }
  w.EndSection().Eof();
  ASSERT_TRUE(w.WriteFile(folder + "/package/3D-modell/Basiskart/Alle data.dxf"));
  ASSERT_TRUE(samplepkg::ZipFolder(folder + "/package", folder + "/Eksempel.zip", &error)) << error;

  const ShellRun run =
      RunHostSim("import '" + folder + "/Eksempel.zip' --out '" + folder + "/out' --home '" + folder + "/home'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json project = nlohmann::json::parse(ReadFile(folder + "/out/project.json"));
  EXPECT_NE(ReadFile(folder + "/out/plan.svg").find("class=\"level-line\""), std::string::npos);
  const nlohmann::json* mesh = nullptr;
  for (const nlohmann::json& e : project["elements"])
    if (e["type"] == "Mesh") mesh = &e;
  ASSERT_NE(mesh, nullptr);
  size_t given = (*mesh)["polygon"]["coords"].size(), lines = 0;
  for (const auto& line : (*mesh)["level_lines"]) given += line.size(), ++lines;
  ASSERT_GE(lines, size_t(Lines));
  const std::vector<ObjElement> scene = ReadSceneObj(folder + "/out/scene.obj");
  auto terrain = std::find_if(scene.begin(), scene.end(), [&](const ObjElement& e) { return e.guid == (*mesh)["guid"]; });
  ASSERT_NE(terrain, scene.end());
  // Each line let in may leave the area's outline a few times; where it crosses another, nothing.
  EXPECT_LE(terrain->vertices.size(), given + 4 * lines) << "of " << (Lines / 2) * (Lines / 2) << " crossings";
}

}  // namespace

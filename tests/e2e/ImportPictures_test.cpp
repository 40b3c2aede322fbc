// What `hostsim import` of a sample package shows in 3D: scene.obj against the project it wrote.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "samplepkg/SamplePackage.hpp"
#include "support/Files.hpp"
#include "support/SceneObjReader.hpp"

namespace {

namespace fs = std::filesystem;

class ImportPicturesTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = std::string(TUNDREL_TEST_TMP) + "/e2e-pictures";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string error;
    ASSERT_TRUE(samplepkg::WriteSamplePackage(folder + "/Eksempel.zip", 2024, 1, &error)) << error;
    const std::string command = "'" + std::string(TUNDREL_ADDON_DIR) + "/hostsim' import '" + folder +
                                "/Eksempel.zip' --out '" + folder + "/out' --home '" + folder + "/home' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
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

TEST_F(ImportPicturesTest, ObjectsStandWhereTheProjectPutsThem) {
  std::map<std::string, bool> withBody;  // by part name: its folder holds a 3D script
  for (const nlohmann::json& part : project["library_parts"])
    withBody[part["name"]] = part.contains("folder") && fs::exists(part["folder"].get<std::string>() + "/3DSC.gdl");
  size_t shown = 0;
  for (const nlohmann::json& object : project["elements"]) {
    if (object["type"] != "Object") continue;
    const ObjElement* box = InScene(object["guid"]);
    if (!object["library_part"].is_string() || !withBody[object["library_part"]]) {
      EXPECT_EQ(box, nullptr) << object["library_part"] << " has nothing to show";
      continue;
    }
    ASSERT_NE(box, nullptr) << object["guid"];
    ++shown;
    SCOPED_TRACE(object["library_part"].get<std::string>());
    EXPECT_EQ(box->part, object["library_part"]);
    // Centred on its position, standing at its level, its footprint A by B whichever way it turns.
    double x = 0, y = 0, bottom = INFINITY;
    for (const ObjPoint& p : box->vertices) x += p.x, y += p.y, bottom = std::min(bottom, p.z);
    EXPECT_NEAR(x / double(box->vertices.size()), object["pos"][0].get<double>(), 1e-5);
    EXPECT_NEAR(y / double(box->vertices.size()), object["pos"][1].get<double>(), 1e-5);
    EXPECT_NEAR(bottom, object["level"].get<double>(), 1e-5);
    const double a = object["a"], b = object["b"];
    for (const ObjPoint& p : box->vertices)
      EXPECT_NEAR(std::hypot(p.x - object["pos"][0].get<double>(), p.y - object["pos"][1].get<double>()),
                  std::hypot(a, b) / 2, 1e-5);
  }
  size_t objectsInScene = 0;
  for (const ObjElement& e : scene) objectsInScene += e.kind == "Object";
  EXPECT_EQ(objectsInScene, shown);
}

}  // namespace

// `hostsim import` of a generated package: the terrain mesh with its level lines, in the run's
// order, shown in project.json and drawn in plan.svg.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/Files.hpp"
#include "support/HostSim.hpp"

namespace {

namespace fs = std::filesystem;

TEST(TerrainImport, TheSamplesTerrainBecomesAMeshWithLevelLines) {
  const std::string folder = std::string(TUNDREL_TEST_TMP) + "/e2e-terrain";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string addon = TUNDREL_ADDON_DIR;
  ASSERT_EQ(RunShell("'" + addon + "/../tools/make_sample_package' 2024 1 '" + folder + "/Eksempel.zip'").exitCode, 0);
  ASSERT_EQ(
      RunHostSim("import '" + folder + "/Eksempel.zip' --out '" + folder + "/out' --home '" + folder + "/home'").exitCode,
      0);
  const nlohmann::json project = nlohmann::json::parse(ReadFile(folder + "/out/project.json"));
  std::vector<std::string> titles;
  for (const auto& step : project["undo_steps"]) titles.push_back(step["title"]);
  const auto mesh = std::find(titles.begin(), titles.end(), "Placing TUNDREL mesh elements");
  ASSERT_NE(mesh, titles.end());
  EXPECT_EQ(mesh - titles.begin(), 2) << "after the geocoordinate and the objects, before the base map";

  nlohmann::json meshes = nlohmann::json::array();
  for (const auto& e : project["elements"]) {
    if (e["type"] == "Mesh") meshes.push_back(e);
  }
  ASSERT_EQ(meshes.size(), 1u);
  const nlohmann::json& m = meshes[0];
  // Its surface is the first texture material of the run: the orthophoto's.
  ASSERT_GE(project["attributes"]["materials"].size(), 2u);
  const nlohmann::json& orthophoto = project["attributes"]["materials"][1];
  EXPECT_EQ(orthophoto["name"], "Tundrel_ORTOFOTO");
  EXPECT_EQ(m["materials"][0], orthophoto["index"]);
  // The area's twelve corners and the terrain's vertices on its edges.
  EXPECT_GT(m["polygon"]["coords"].size(), 100u);
  // The drawing's contour lines carry heights: they are the level lines, and there are no level points.
  EXPECT_FALSE(m["level_lines"].empty());
  EXPECT_TRUE(m["level_points"].empty());
  for (const auto& c : m["polygon"]["coords"]) EXPECT_GE(c[2].get<double>(), 0) << "heights above the lowest";
  // The sample's tree list holds one unreadable row on purpose; nothing else is reported as an error.
  for (const nlohmann::json& entry : project["report"]) {
    const std::string line = entry.get<std::string>();
    if (line.find("Error") != std::string::npos) {
      EXPECT_EQ(line, "Error: Failed to parse tree height value");
    }
  }

  const std::string svg = ReadFile(folder + "/out/plan.svg");
  EXPECT_NE(svg.find("<g><polygon"), std::string::npos);
  EXPECT_NE(svg.find("class=\"level-line\""), std::string::npos);
}

}  // namespace

// `hostsim import`: a package imported end to end in the host program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/Files.hpp"
#include "support/ZipWriter.hpp"

namespace {

namespace fs = std::filesystem;

class ImportSessionTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = std::string(TUNDREL_TEST_TMP) + "/e2e-import." +
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
    fs::create_directories(folder);
    ASSERT_TRUE(WriteZip(folder + "/North.West.zip", {{"3D-modell/3ds/Terreng.3ds", "t"},
                                                      {"3D-modell/Basiskart/Alle data.dxf", "0\nEOF\n"}}));
  }

  int Host(const std::string& arguments) {
    std::string command = "'" + std::string(TUNDREL_ADDON_DIR) + "/hostsim' import '" + folder +
                          "/North.West.zip' --out '" + folder + "/out' --home '" + folder + "/home' " + arguments +
                          " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  nlohmann::json Project() const { return nlohmann::json::parse(ReadFile(folder + "/out/project.json")); }

  std::string folder;
};

TEST_F(ImportSessionTest, PackageIsUnpackedChosenAndImported) {
  ASSERT_EQ(Host(""), 0);
  EXPECT_EQ(ReadFile(folder + "/home/Tundrel/North.West/3D-modell/3ds/Terreng.3ds"), "t");
  const nlohmann::json project = Project();
  ASSERT_EQ(project["dialogs"].size(), 4u);
  // The settings include nothing: the terrain and base-map cells were clicked in.
  const nlohmann::json& list = project["dialogs"][2]["lists"]["15"]["rows"][0]["cells"];
  EXPECT_EQ(list[1]["icon"], 32728);
  EXPECT_EQ(list[8]["icon"], 32728);
  EXPECT_EQ(project["dialogs"][3]["id"], 32508);
  EXPECT_FALSE(project["dialogs"][3]["disabled"].empty());
}

TEST_F(ImportSessionTest, ProjectNameLanguageAndSettingsAsGiven) {
  ASSERT_EQ(Host("--project Nord --lang NOR --as-settings"), 0);
  EXPECT_TRUE(fs::exists(folder + "/home/Tundrel/Nord/3D-modell/3ds/Terreng.3ds"));
  const nlohmann::json project = Project();
  EXPECT_EQ(project["dialogs"][0]["id"], 32521);
  const nlohmann::json& list = project["dialogs"][2]["lists"]["15"]["rows"][0]["cells"];
  EXPECT_EQ(list[0]["text"], "Nord");
  EXPECT_EQ(list[1]["icon"], 32729);  // found, left out as the settings say
}

TEST_F(ImportSessionTest, PicturesBesideThePlanUnlessLeftOut) {
  ASSERT_EQ(Host(""), 0);
  for (const char* file : {"plan.svg", "scene.obj", "view.png"}) EXPECT_TRUE(fs::exists(folder + "/out/" + file)) << file;
  fs::remove_all(folder + "/out");
  fs::remove_all(folder + "/home");
  ASSERT_EQ(Host("--no-pictures"), 0);
  EXPECT_TRUE(fs::exists(folder + "/out/plan.svg"));
  EXPECT_FALSE(fs::exists(folder + "/out/scene.obj"));
  EXPECT_FALSE(fs::exists(folder + "/out/view.png"));
}

}  // namespace

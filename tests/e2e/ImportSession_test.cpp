// `hostsim import`: a package imported end to end in the host program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// The bundled sample package: its local origin and coordinate-system texts in the georeference
// macro, its geocoordinate object placed first, and a picture and a textured material for each
// of its three raster images.
TEST_F(ImportSessionTest, TheSamplesGeoreferenceAndTexturesAreInTheProject) {
  const std::string command = "'" + std::string(TUNDREL_ADDON_DIR) + "/hostsim' import '" TUNDREL_SAMPLE_PACKAGE
                              "' --out '" + folder + "/out' --home '" + folder + "/home' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const nlohmann::json project = Project();
  EXPECT_EQ(project["contract_violations"], nlohmann::json::array());
  EXPECT_EQ(project["gdl_errors"], nlohmann::json::array()) << "the macro compiles";

  const nlohmann::json& first = project["undo_steps"][0];
  EXPECT_EQ(first["title"], "Placing TUNDREL Geocoordinate");
  ASSERT_EQ(first["elements"].size(), 1u);
  nlohmann::json geocoordinate;
  for (const nlohmann::json& element : project["elements"]) {
    if (element["guid"] == first["elements"][0]) geocoordinate = element;
  }
  EXPECT_EQ(geocoordinate["library_part"], "Tundrel_Geocoordinate");
  EXPECT_EQ(geocoordinate["parameters"]["bGeodeticData"], 1.0);

  const std::string library = folder + "/home/Embedded Library/TUNDREL Library";
  const std::string origin = ReadFile(folder + "/home/Tundrel/Eksempelprosjekt/3D-modell/Lokalt nullpunkt.txt");
  // Lines 3 and 4 of the origin file, in metres with three decimals; the macro prints six.
  auto valueAfter = [&](const std::string& key) {
    const size_t at = origin.find(key) + key.size();
    return origin.substr(at, origin.find('\r', at) - at);
  };
  const std::string macro = ReadFile(library + "/Tundrel_XYZ/1DSC.gdl");
  EXPECT_EQ(macro.rfind("Tundrel_X = " + valueAfter("\xC3\x98st: ") + "000\nTundrel_Y = " + valueAfter("Nord: ") +
                            "000\nTundrel_Z = 0.000000\n",
                        0),
            0u)
      << macro;
  EXPECT_NE(macro.find("Vertical_Datum=\"NN2000\"\nMap_Projection=\"UTM\"\nMap_Zone=\"32\"\n"), std::string::npos);

  std::vector<std::string> pictures;
  for (const nlohmann::json& part : project["library_parts"]) {
    if (part["type"] == 11) pictures.push_back(part["name"]);
  }
  EXPECT_EQ(pictures, (std::vector<std::string>{"Tundrel_ORTOFOTO_Eksempelprosjekt.jpg",
                                                "Tundrel_AREALPLAN_Eksempelprosjekt.jpg",
                                                "Tundrel_BAKGRUNNSKART_Eksempelprosjekt.jpg"}));
  const nlohmann::json& materials = project["attributes"]["materials"];
  ASSERT_EQ(materials.size(), 4u) << "the default surface and one a picture";
  const char* const names[] = {"ORTOFOTO", "AREALPLAN", "BAKGRUNNSKART"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    const nlohmann::json& material = materials[size_t(i) + 1];
    EXPECT_EQ(material["name"], std::string("Tundrel_") + names[i]);
    EXPECT_EQ(material["texture"]["file"], library + "/Tundrel_" + names[i] + "_Eksempelprosjekt.jpg");
    EXPECT_EQ(material["texture"]["x_size"], 200.0) << "the site's 200 m";
    EXPECT_EQ(material["texture"]["y_size"], 200.0);
    EXPECT_TRUE(fs::exists(library + "/Tundrel_" + names[i] + "_Eksempelprosjekt.jpg"));
  }
}

}  // namespace

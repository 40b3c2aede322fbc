// The sample package imported end to end as `hostsim import` does it, with the user's own settings:
// what the project holds afterwards, against what the generator wrote.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ImportSession.hpp"
#include "samplepkg/BaseMap.hpp"
#include "samplepkg/SamplePackage.hpp"
#include "sim/Attributes.hpp"
#include "sim/ScriptedUser.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"
#include "support/StdoutSilenced.hpp"

namespace {

using nlohmann::json;

constexpr uint32_t Seed = 2024;
constexpr int Size = 1;
constexpr Int16 SurroundingsPen = 23;
constexpr const char* SurroundingsLayer = "Omgivelser";

class SampleImportTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    package = TestFolder() + "/Eksempelprosjekt.zip";
    std::string error;
    ASSERT_TRUE(samplepkg::WriteSamplePackage(package, Seed, Size, &error)) << error;
    StartAddOn();
    // The surroundings go on a layer of the project's own, with a pen that is no other's.
    sim::TheAttributes().layers[2] = SurroundingsLayer;
    std::string text;
    for (const char* category : {"terrain", "houses", "roads", "fences", "customobj", "water", "vegetation"})
      text += std::string("[include_") + category + "=1]\r\n";
    text += "[include_customs_2d=1]\r\n[customs_2d_pen=31]\r\n[customs_2d_layer=2]\r\n[include_customs_surroundings=1]\r\n"
            "[customs_surroundings_pen=" + std::to_string(SurroundingsPen) + "]\r\n[customs_surroundings_layer=2]\r\n";
    WriteUserSettings(text);
  }

  // `hostsim import PACKAGE --as-settings`: the package unpacked, its project chosen as the
  // settings include it, imported. `again`: the project unpacked already is chosen once more.
  void Import(bool again = false) {
    ImportSessionOptions options{package};
    options.asSettings = true;
    json steps;
    std::string error;
    ASSERT_TRUE(ImportSessionSteps(options, sim::Settings().home, &steps, &error)) << error;
    // The steps after the menu; without the unpacking, from the project's choice on.
    const size_t first = again ? 3 : 1;
    const StdoutSilenced quiet;
    ASSERT_EQ(RunMenuCommand(32502, std::vector<json>(steps.begin() + first, steps.end())), NoError);
    ASSERT_FALSE(sim::TheUser().Failed()) << sim::TheUser().Error();
  }

  std::string package;
};

bool IsDrawing(const std::string& type) {
  return type == "Line" || type == "PolyLine" || type == "Arc" || type == "Circle" || type == "Text";
}

// The drawing's layer names are code page 1252; the project's are UTF-8.
std::string FromCodePage1252(const std::string& name) {
  std::string utf8;
  for (unsigned char c : name) {
    if (c < 0x80) {
      utf8 += char(c);
    } else {
      utf8 += char(0xC0 | (c >> 6));
      utf8 += char(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

TEST_F(SampleImportTest, WhatTheImportMakes) {
  ASSERT_NO_FATAL_FAILURE(Import());
  const json project = sim::ProjectJson();

  // One 2D element for every entity the generator drew, on the layer it drew it on.
  samplepkg::DrawnPerLayer drawn;
  samplepkg::BaseMapDxf(samplepkg::Site(Seed, Size), &drawn);
  std::map<std::string, int> expected, placed;
  for (const auto& [layer, count] : drawn) expected[FromCodePage1252(layer)] = count;
  for (const json& element : project["elements"]) {
    if (IsDrawing(element["type"])) ++placed[element["layer"].get<std::string>()];
  }
  EXPECT_EQ(placed, expected);

  // The surroundings object with the pen and the layer of the settings.
  int surroundings = 0;
  for (const json& element : project["elements"]) {
    if (element["type"] != "Object" || element["library_part"] != "SurroundingArea") continue;
    ++surroundings;
    EXPECT_EQ(element["pen"], SurroundingsPen);
    EXPECT_EQ(element["layer"], SurroundingsLayer);
  }
  EXPECT_EQ(surroundings, 1);

  // The package's place, as the origin file gives it.
  const samplepkg::Site site(Seed, Size);
  const json& geo = project["geolocation"];
  EXPECT_NEAR(geo["latitude"].get<double>(), site.latitude, 1e-7);
  EXPECT_NEAR(geo["longitude"].get<double>(), site.longitude, 1e-7);
  EXPECT_EQ(geo["eastings"], site.east);
  EXPECT_EQ(geo["northings"], site.north);
  EXPECT_EQ(geo["position"], json::array({-site.east, -site.north}));
  EXPECT_EQ(geo["crs_name"], "EUREF89 UTM sone 32");
  EXPECT_EQ(geo["geodetic_datum"], "EUREF89 UTM sone 32");
  EXPECT_EQ(geo["vertical_datum"], "NN2000");
  EXPECT_EQ(geo["map_projection"], "UTM");
  EXPECT_EQ(geo["map_zone"], "32");
  EXPECT_EQ(geo["writes"], 1);

  // The sample's tree list holds one unreadable row on purpose.
  EXPECT_EQ(Report(), (std::vector<std::string>{"Error: Failed to parse tree height value",
                                                "Please click on the origo to place the surrounding area to the correct "
                                                "place. Click OK, then click on the Origo."}));
}

// The terrain's orthophoto material of a second import of the project is the first one's, with
// the surface colour of the background pen the settings give now.
TEST_F(SampleImportTest, AReImportBringsTheMaterialUpToTheSettings) {
  sim::TheAttributes().pens[40].rgb = {0, 1, 0};
  sim::TheAttributes().pens[41].rgb = {0, 0, 1};
  WriteUserSettings(ReadFile(UserSettingsFile()) + "[bckgrnd_terrain=40]\r\n");
  ASSERT_NO_FATAL_FAILURE(Import());
  auto orthophoto = [] {
    const json materials = sim::ProjectJson()["attributes"]["materials"];
    for (const json& material : materials) {
      if (material["name"] == "Tundrel_ORTOFOTO") return material;
    }
    return json();
  };
  const json before = orthophoto();
  ASSERT_EQ(before["surface_rgb"], "#00ff00");

  WriteUserSettings(ReadFile(UserSettingsFile()) + "[bckgrnd_terrain=41]\r\n");
  ASSERT_NO_FATAL_FAILURE(Import(true));
  const json after = orthophoto();
  EXPECT_EQ(after["index"], before["index"]);
  EXPECT_EQ(after["surface_rgb"], "#0000ff");
  size_t orthophotos = 0;
  const json materials = sim::ProjectJson()["attributes"]["materials"];
  for (const json& material : materials)
    orthophotos += material["name"].get<std::string>().rfind("Tundrel_ORTOFOTO", 0) == 0;
  EXPECT_EQ(orthophotos, 1u);
}

}  // namespace

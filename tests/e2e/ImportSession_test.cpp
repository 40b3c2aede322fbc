// `hostsim import`: a package imported end to end in the host program.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "samplepkg/Models.hpp"
#include "samplepkg/SamplePackage.hpp"
#include "samplepkg/Site.hpp"
#include "support/Files.hpp"
#include "support/HostSim.hpp"
#include "support/ZipWriter.hpp"

namespace {

namespace fs = std::filesystem;

// Runs `hostsim import` on a zip in a fresh folder and checks what it leaves on disk: the unpacked
// package and library under `home`, the project record and pictures under `out`. The base fixture
// only writes a tiny package, so a test starts the import itself before it reads the project. The
// derived fixture imports a generated sample during set-up, and its tests rebuild the same site
// from the seed to compare trees and building triangles with the recorded elements.
class ImportSessionTest : public ::testing::Test {
protected:
  // The second dot in the name matters: the package must unpack into `North.West`, with just
  // `.zip` dropped. The one-letter terrain makes the unpacked copy easy to compare byte for byte.
  void SetUp() override {
    folder = FreshRunFolder("e2e-import");
    ASSERT_TRUE(WriteZip(folder + "/North.West.zip", {{"3D-modell/3ds/Terreng.3ds", "t"},
                                                      {"3D-modell/Basiskart/Alle data.dxf", "0\nEOF\n"}}));
  }

  // The paths are quoted for the shell but `arguments` is not, so one string can carry several
  // options. Output and home are the same for every call in a test, so a second run meets what the
  // first one left.
  int Host(const std::string& arguments, const std::string& package = "North.West.zip") {
    return RunHostSim("import '" + folder + "/" + package + "' --out '" + folder + "/out' --home '" + folder +
                      "/home' " + arguments)
        .exitCode;
  }

  // Parsed anew from disk on each call, so it shows the latest run; call it after `Host`.
  nlohmann::json Project() const { return nlohmann::json::parse(ReadFile(folder + "/out/project.json")); }

  std::string folder;
};

TEST_F(ImportSessionTest, PackageIsUnpackedChosenAndImported) {
  ASSERT_EQ(Host(""), 0);
  EXPECT_EQ(ReadFile(folder + "/home/Tundrel/North.West/3D-modell/3ds/Terreng.3ds"), "t");
  const nlohmann::json project = Project();
  // Must stop the test on a mismatch: indexing a const JSON array past its end is undefined, and
  // dialogs 2 and 3 are read below.
  ASSERT_EQ(project["dialogs"].size(), 4u);
  // The settings include nothing: the terrain and base-map cells were clicked in.
  const nlohmann::json& list = project["dialogs"][2]["lists"]["15"]["rows"][0]["cells"];
  EXPECT_EQ(list[1]["icon"], 32728);
  EXPECT_EQ(list[8]["icon"], 32728);
  EXPECT_EQ(project["dialogs"][3]["id"], 32508);
  EXPECT_FALSE(project["dialogs"][3]["disabled"].empty());
}

TEST_F(ImportSessionTest, ProjectNameLanguageAndSettingsAsGiven) {
  // The project name replaces the zip's name both as the unpack folder and as the text of the
  // list's first cell.
  ASSERT_EQ(Host("--project Nord --lang NOR --as-settings"), 0);
  EXPECT_TRUE(fs::exists(folder + "/home/Tundrel/Nord/3D-modell/3ds/Terreng.3ds"));
  const nlohmann::json project = Project();
  EXPECT_EQ(project["dialogs"][0]["id"], 32521);
  const nlohmann::json& list = project["dialogs"][2]["lists"]["15"]["rows"][0]["cells"];
  EXPECT_EQ(list[0]["text"], "Nord");
  EXPECT_EQ(list[1]["icon"], 32729);  // found, left out as the settings say
}

// The generated sample package imported whole: its trees and buildings placed in the object step.
class SampleImportTest : public ImportSessionTest {
protected:
  // Package and expectation agree only because both are built from this seed and the same second
  // argument, 1. Change either in one place and the comparisons fail.
  static constexpr uint32_t Seed = 31;
  void SetUp() override {
    // Comes first because it sets `folder`, which the sample is written into.
    ImportSessionTest::SetUp();
    std::string error;
    ASSERT_TRUE(samplepkg::WriteSamplePackage(folder + "/Sample.zip", Seed, 1, &error)) << error;
    ASSERT_EQ(Host("", "Sample.zip"), 0);
    project = Project();
    ASSERT_FALSE(project["undo_steps"].empty());
    // Guards the index 1 below; step 0 is the geocoordinate's own.
    ASSERT_GE(project["undo_steps"].size(), 2u);
    ASSERT_EQ(project["undo_steps"][1]["title"], "Placing TUNDREL elements") << "the objects, after the geocoordinate";
    for (const auto& guid : project["undo_steps"][1]["elements"]) inObjectStep.insert(guid.get<std::string>());
  }
  // The objects of the parts whose name holds `word`, in the order they were made.
  std::vector<nlohmann::json> Objects(const std::string& word) const {
    std::vector<nlohmann::json> found;
    // Parts are not always strings, so the type is tested before the conversion, which would throw
    // on a null.
    for (const auto& element : project["elements"]) {
      if (element["type"] == "Object" && element["library_part"].is_string() &&
          element["library_part"].get<std::string>().find(word) != std::string::npos)
        found.push_back(element);
    }
    return found;
  }
  int Reported(const std::string& line) const {
    // Counts report lines equal to the whole text; a line that merely contains it does not count.
    return int(std::count(project["report"].begin(), project["report"].end(), line));
  }

  nlohmann::json project;
  std::set<std::string> inObjectStep;
};

TEST_F(SampleImportTest, EveryTreeButTheUnreadableOneIsPlaced) {
  const samplepkg::Site site(Seed, 1);
  const std::vector<nlohmann::json> trees = Objects("_Tree");
  // The loop pairs the trees by index, so it needs equal counts and relies on the import keeping
  // the list's order.
  ASSERT_EQ(trees.size(), site.trees.size());
  EXPECT_EQ(Reported("Error: Failed to parse tree height value"), 1);
  // Indexed by the tree's type, which runs from 1 to 4; the empty slot 0 only shifts the names
  // into place.
  const char* const parts[] = {"", "Tundrel_Spruce_Tree", "Tundrel_Pine_Tree", "Tundrel_Birch_Tree", "Tundrel_Oak_Tree"};
  std::set<std::string> species;
  const std::string plan = ReadFile(folder + "/out/plan.svg");
  for (size_t i = 0; i < trees.size(); ++i) {
    SCOPED_TRACE(i);
    const nlohmann::json& tree = trees[i];
    const samplepkg::Tree& t = site.trees[i];
    EXPECT_TRUE(inObjectStep.count(tree["guid"].get<std::string>()));
    EXPECT_EQ(tree["library_part"], parts[t.type]);
    species.insert(tree["library_part"].get<std::string>());
    // Every tree stands where the list puts it, relative to the first one.
    EXPECT_NEAR(tree["pos"][0].get<double>() - trees[0]["pos"][0].get<double>(), t.x - site.trees[0].x, 0.011);
    // Subtracting the first tree cancels the placement origin. The tolerance leaves room for an
    // error of 0.005 in each of the two positions, 0.01 together.
    EXPECT_NEAR(tree["pos"][1].get<double>() - trees[0]["pos"][1].get<double>(), t.y - site.trees[0].y, 0.011);
    EXPECT_NEAR(tree["parameters"]["ZZYZX"].get<double>(), t.height, 0.051);
    EXPECT_NEAR(tree["parameters"]["A"].get<double>(), t.diameter, 0.0051);
    EXPECT_EQ(tree["parameter_script_runs"], 1);
  }
  EXPECT_EQ(species.size(), 4u);
  for (const std::string& part : species) EXPECT_NE(plan.find("<title>" + part + "</title>"), std::string::npos) << part;
}

using Triangle = std::array<std::array<long, 3>, 3>;  // millimetres, the lowest corner first

// Gives equal triangles equal values, so that sets of them can be compared exactly. Corners at x,y
// of (2,0), (1,0), (1,1) metres become (1000,0), (1000,1000), (2000,0). Sorting the corners
// instead would make a face and its reverse look the same.
Triangle Canonical(std::array<std::array<double, 3>, 3> corners) {
  Triangle t;
  for (size_t k = 0; k < 3; ++k) {
    for (size_t c = 0; c < 3; ++c) t[k][c] = std::lround(corners[k][c] * 1000);
  }
  // Turning keeps the orientation: the same triangle from whichever corner it starts.
  std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
  return t;
}

// Each face's corners from its signed edges: the start of every edge it runs along.
std::multiset<Triangle> TrianglesOf(const nlohmann::json& parameters) {
  // Edge and vertex numbers count from 1, and an edge's sign tells its direction. With edge 5
  // stored as [7, 9], a face's 5 starts at vertex 7, row 6 of the vertices, while -5 starts at
  // vertex 9, row 8. An edge number 0 wraps to a huge index, on which `at` throws.
  const nlohmann::json &vertices = parameters["vertArray"], &edges = parameters["edgeArray"];
  std::multiset<Triangle> triangles;
  for (const auto& face : parameters["pgonArray"]) {
    // Just three edges are read, from slot 3 on, so a face with more corners has to fail here.
    EXPECT_EQ(face[0], 3);
    EXPECT_EQ(face[2], 0);
    std::array<std::array<double, 3>, 3> corners;
    for (size_t k = 0; k < 3; ++k) {
      const int edge = face[3 + k].get<int>();
      const nlohmann::json& e = edges.at(size_t(std::abs(edge)) - 1);
      const nlohmann::json& start = vertices.at(e[edge > 0 ? 0 : 1].get<size_t>() - 1);
      corners[k] = {start[0].get<double>(), start[1].get<double>(), start[2].get<double>()};
    }
    // A multiset, so a triangle placed twice is not hidden by its twin.
    triangles.insert(Canonical(corners));
  }
  return triangles;
}

TEST_F(SampleImportTest, EveryBuildingOfTheModelIsPlacedWithItsTriangles) {
  const samplepkg::Site site(Seed, 1);
  // Built again from the site rather than read from the package, so the expectation does not pass
  // through the importer.
  const writer3ds::ModelSpec model = samplepkg::BuildingModel(site);
  std::multiset<Triangle> expected;
  for (const writer3ds::MeshSpec& mesh : model.meshes) {
    for (const auto& f : mesh.faces) {
      std::array<std::array<double, 3>, 3> corners;
      for (size_t k = 0; k < 3; ++k) {
        const auto& v = mesh.vertices[f[k]];
        corners[k] = {v[0], v[1], v[2]};
      }
      expected.insert(Canonical(corners));
    }
  }

  const std::vector<nlohmann::json> buildings = Objects("Tundrel_Building");
  ASSERT_EQ(buildings.size(), 2 * site.buildings.size()) << "walls and roof of every building";
  std::multiset<Triangle> placed;
  for (const nlohmann::json& building : buildings) {
    EXPECT_TRUE(inObjectStep.count(building["guid"].get<std::string>()));
    // With one shared position, the vertex arrays can be compared with the model's coordinates
    // directly, with no offset for each building.
    EXPECT_EQ(building["pos"], buildings[0]["pos"]) << "every building at the placement origin";
    const nlohmann::json& parameters = building["parameters"];
    for (const char* same : {"gs_cont_pen", "gs_fill_type", "gs_fill_pen", "gs_back_pen", "pen3D", "matWall", "matRoof"})
      EXPECT_EQ(parameters[same], buildings[0]["parameters"][same]) << same;
    const std::multiset<Triangle> own = TrianglesOf(parameters);
    placed.insert(own.begin(), own.end());
  }
  // Compares all buildings at once: a missing, extra, moved or flipped triangle fails, but not one
  // that sits in another building's object.
  EXPECT_EQ(placed, expected);
  EXPECT_NE(ReadFile(folder + "/out/plan.svg").find("<title>Tundrel_Building</title>"), std::string::npos);
}

// The bundled sample package: its local origin and coordinate-system texts in the georeference
// macro, its geocoordinate object placed first, and a picture and a textured material for each
// of its three raster images.
TEST_F(ImportSessionTest, TheSamplesGeoreferenceAndTexturesAreInTheProject) {
  // `Host` looks for packages inside `folder`, and this one lies at a path set at compile time.
  // The macro must be a string literal, since it is joined to its neighbours.
  const ShellRun run = RunHostSim("import '" TUNDREL_SAMPLE_PACKAGE "' --out '" + folder + "/out' --home '" + folder + "/home'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json project = Project();
  EXPECT_EQ(project["contract_violations"], nlohmann::json::array());
  EXPECT_EQ(project["gdl_errors"], nlohmann::json::array()) << "the macro compiles";

  const nlohmann::json& first = project["undo_steps"][0];
  EXPECT_EQ(first["title"], "Placing TUNDREL Geocoordinate");
  ASSERT_EQ(first["elements"].size(), 1u);
  // Stays null if no element has the guid; the lookups below then yield null and fail as ordinary
  // expectations.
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
    // The value runs from the end of the key to the carriage return, so the file needs CRLF line
    // ends. A value of 12.345 is expected in the macro as 12.345000, hence the zeros appended
    // below.
    const size_t at = origin.find(key) + key.size();
    return origin.substr(at, origin.find('\r', at) - at);
  };
  const std::string macro = ReadFile(library + "/Tundrel_XYZ/1DSC.gdl");
  // Searching backwards from position 0 can match only at the start, so these three lines must
  // open the macro.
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
  // Compared as a vector, so the order of the pictures counts too; the materials below follow the
  // same order.
  EXPECT_EQ(pictures, (std::vector<std::string>{"Tundrel_ORTOFOTO_Eksempelprosjekt.jpg",
                                                "Tundrel_AREALPLAN_Eksempelprosjekt.jpg",
                                                "Tundrel_BAKGRUNNSKART_Eksempelprosjekt.jpg"}));
  const nlohmann::json& materials = project["attributes"]["materials"];
  ASSERT_EQ(materials.size(), 4u) << "the default surface and one a picture";
  const char* const names[] = {"ORTOFOTO", "AREALPLAN", "BAKGRUNNSKART"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    // Material 0 is the default surface, so picture i has material i + 1.
    const nlohmann::json& material = materials[size_t(i) + 1];
    EXPECT_EQ(material["name"], std::string("Tundrel_") + names[i]);
    EXPECT_EQ(material["texture"]["file"], library + "/Tundrel_" + names[i] + "_Eksempelprosjekt.jpg");
    EXPECT_EQ(material["texture"]["x_size"], 200.0) << "the site's 200 m";
    EXPECT_EQ(material["texture"]["y_size"], 200.0);
    EXPECT_TRUE(fs::exists(library + "/Tundrel_" + names[i] + "_Eksempelprosjekt.jpg"));
  }
}

TEST_F(ImportSessionTest, PicturesBesideThePlanUnlessLeftOut) {
  ASSERT_EQ(Host(""), 0);
  for (const char* file : {"plan.svg", "scene.obj", "view.png"}) EXPECT_TRUE(fs::exists(folder + "/out/" + file)) << file;
  // Without this the first run's scene and view would still be there and the checks for their
  // absence would fail. The package lies in `folder` itself and survives for the second import.
  fs::remove_all(folder + "/out");
  fs::remove_all(folder + "/home");
  ASSERT_EQ(Host("--no-pictures"), 0);
  EXPECT_TRUE(fs::exists(folder + "/out/plan.svg"));
  EXPECT_FALSE(fs::exists(folder + "/out/scene.obj"));
  EXPECT_FALSE(fs::exists(folder + "/out/view.png"));
}

}  // namespace

// The box over a project's models, the area polygon that replaces its horizontal range, and
// what every import object receives.
#include "import/PlacementPreparation.hpp"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "InputOutput/File.hpp"
#include "import/ImportFolderScan.hpp"
#include "import/Importer.hpp"
#include "InputOutput/FileSystem.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"
#include "support/FolderTree.hpp"
#include "writer3ds/Writer3ds.hpp"

namespace {

using Points = std::vector<std::array<float, 3>>;

// Gives each test a folder of its own files and an Importer that starts without what earlier tests
// set. Tests write models and an area file into the folder, describe them as import objects, and
// compare the measured box or the placement fields with numbers worked out by hand.
class PlacementPreparationTest : public AddOnTest {
protected:
  void SetUp() override {
    // The override replaces the base version, so the add-on's own set-up has to be called by hand,
    // ahead of everything this one builds on it.
    AddOnTest::SetUp();
    tree = std::make_unique<FolderTree>(TestFolder());
    importer = std::make_unique<Importer>(ImportSources(import_folder_scan()));
  }

  // A model whose meshes hold these vertices, one triangle each.
  void Model(const std::string& relative, const std::vector<Points>& meshes) {
    writer3ds::ModelSpec plan;
    // The one face refers to vertices 0, 1 and 2, so every mesh handed in needs at least three
    // points. An empty list of meshes gives a model without vertices.
    for (const Points& points : meshes) plan.meshes.push_back({"m", points, {{0, 1, 2, 7}}});
    std::vector<char> bytes = writer3ds::WriteModel(plan);
    WriteFile(tree->Path(relative), std::string(bytes.begin(), bytes.end()));
  }

  // Writes the file and points the importer at it. Calling it again overwrites the text, and the
  // importer keeps the location until a test assigns another.
  void Area(const std::string& text) {
    WriteFile(tree->Path("Area.json"), text);
    importer->areaFile = tree->At("Area.json");
  }

  // Fills only type and file, so the placement fields keep their starting values until a
  // preparation writes them.
  import_object Object(Int32 type, const std::string& relative) {
    import_object object;
    object.type = type;
    object.file = tree->At(relative);
    return object;
  }

  std::unique_ptr<FolderTree> tree;
  std::unique_ptr<Importer> importer;
};

// The numbers go minimum first, then maximum, each as x, y, z. They are compared exactly, so
// coordinates stored as float must be expected as the widened float.
void ExpectBox(const BoundingBox3D& box, std::array<double, 6> expected) {
  EXPECT_EQ(box.minX, expected[0]);
  EXPECT_EQ(box.minY, expected[1]);
  EXPECT_EQ(box.minZ, expected[2]);
  EXPECT_EQ(box.maxX, expected[3]);
  EXPECT_EQ(box.maxY, expected[4]);
  EXPECT_EQ(box.maxZ, expected[5]);
}

TEST_F(PlacementPreparationTest, TheBoxOverEveryModel) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Model("Terreng.3ds", {{{0, 0, 10}, {100, 50, 12.5f}, {20, 10, 11}}});
  Model("Bygning.3ds", {{{-5, 20, 30}, {1, 2, 15}, {3, 4, 15}}, {{nan, 60, nan}, {2, nan, 14}, {2, 2, 14}}});
  // No "Hekk.3ds": its stand-in is measured.
  Model("Vegetasjon.3ds", {{{10, -7.5f, 9}, {11, 0, 10}, {12, 0, 10}}});
  // Neither the base map nor the surroundings are read: they hold no vertices.
  std::vector<import_object> objects = {Object(0, "Terreng.3ds"), Object(1, "Bygning.3ds"), Object(6, "Hekk.3ds"),
                                        Object(100, "missing.dxf"), Object(101, "missing.skp")};
  // The corners come from different models: x -5 and z 30 from Bygning, y -7.5 and z 9 from
  // Vegetasjon, x 100 and y 50 from Terreng. A missing file is no error for type 6 here, whereas a
  // later test shows type 1 failing for the same reason.
  BoundingBox3D box;
  ASSERT_EQ(ComputeObjectsBoundingBox(objects, box), 0);
  // A vertex with a coordinate that is not a number is left out whole: its y of 60 counts for nothing.
  ExpectBox(box, {-5, -7.5, 9, 100, 50, 30});
  EXPECT_TRUE(Report().empty());
}

// One vertex beside a small model's: within 10^8 m it stretches the box, past it (or not finite)
// it is left out, every coordinate of it.
TEST_F(PlacementPreparationTest, AVertexNoMapCanHoldIsLeftOut) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    // Floats near 10^8 lie 8 apart, so the literal 1.0000001e8f becomes 100000008, the first value
    // past the bound. Anything closer would round to the bound itself and be accepted.
    std::array<float, 3> vertex;
    std::array<double, 6> box;
  } cases[] = {
      {"a height of 1e30", {5, 5, 1e30f}, {0, 0, 1, 10, 10, 2}},
      {"x at minus 1e30", {-1e30f, 5, 1.5f}, {0, 0, 1, 10, 10, 2}},
      {"y at infinity", {5, inf, 1.5f}, {0, 0, 1, 10, 10, 2}},
      {"a height at minus infinity", {5, 5, -inf}, {0, 0, 1, 10, 10, 2}},
      {"x just past the bound", {1.0000001e8f, 5, 1.5f}, {0, 0, 1, 10, 10, 2}},
      {"x at the bound", {1e8f, 5, 1.5f}, {0, 0, 1, 1e8, 10, 2}},
      {"a height at minus the bound", {5, 5, -1e8f}, {0, 0, -1e8, 10, 10, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first two vertices alone give 0, 0, 1 to 10, 10, 2, so a dropped third vertex leaves
    // just that box. An accepted one moves a single side, as its other coordinates lie inside.
    Model("Terreng.3ds", {{{0, 0, 1}, {10, 10, 2}, c.vertex}});
    std::vector<import_object> objects = {Object(0, "Terreng.3ds")};
    BoundingBox3D box;
    ASSERT_EQ(ComputeObjectsBoundingBox(objects, box), 0);
    ExpectBox(box, c.box);
  }
  // A model of such vertices only is a model without vertices.
  Model("Terreng.3ds", {{{1e30f, 0, 0}, {0, inf, 0}, {0, 0, -1e30f}}});
  std::vector<import_object> objects = {Object(0, "Terreng.3ds")};
  BoundingBox3D box;
  // With every vertex left out the box must be zeros, not the starting values of a search for
  // minimum and maximum.
  ASSERT_EQ(ComputeObjectsBoundingBox(objects, box), 0);
  ExpectBox(box, {0, 0, 0, 0, 0, 0});
}

TEST_F(PlacementPreparationTest, NoVerticesGiveAZeroBox) {
  // A file that can be read but is no 3ds model counts as having no vertices; it does not stop the
  // preparation as an absent model does.
  WriteFile(tree->Path("Veg.3ds"), "not a 3ds file");
  Model("Vann.3ds", {});
  std::vector<import_object> objects = {Object(2, "Veg.3ds"), Object(5, "Vann.3ds")};
  // Starts with other numbers, so the zeros expected below must have been written by the call.
  BoundingBox3D box{1, 2, 3, 4, 5, 6};
  ASSERT_EQ(ComputeObjectsBoundingBox(objects, box), 0);
  ExpectBox(box, {0, 0, 0, 0, 0, 0});
  ASSERT_EQ(ComputeObjectsBoundingBox({}, box), 0);
  ExpectBox(box, {0, 0, 0, 0, 0, 0});
}

TEST_F(PlacementPreparationTest, AnUnreadableModelStopsThePreparation) {
  Model("Terreng.3ds", {{{0, 0, 0}, {10, 10, 10}, {0, 10, 0}}});
  // The polygon is a good one, which shows that it cannot make up for a model that fails to open.
  Area(R"({"coordinates": [[[0, 0], [50, 0], [50, 40]]]})");
  std::vector<import_object> objects = {Object(0, "Terreng.3ds"), Object(1, "Bygning.3ds")};
  EXPECT_EQ(PrepareObjectPlacement(*importer, objects), IO::FileNotFound);
  ASSERT_EQ(Report().size(), 1u);
  EXPECT_EQ(Report()[0], "Error: 3DS File (" + tree->Path("Bygning.3ds") + ") not found!");
  // The first object is checked as well: its own model was readable, yet nothing is written to any
  // object unless the measuring of all of them succeeds.
  for (const import_object& object : objects) {
    EXPECT_EQ(object.min_x, 0);
    EXPECT_EQ(object.extent_x, 0u);
    EXPECT_EQ(object.extent_z, 0u);
  }
}

// No points means that the ring is refused as a whole. One bad point discards the good ones before
// it: [0, 0] followed by [4] gives an empty polygon, not a polygon of one point.
struct AreaCase {
  const char* name;
  const char* text;
  std::vector<std::array<double, 2>> points;
};

TEST_F(PlacementPreparationTest, AreaShapes) {
  const std::vector<AreaCase> cases = {
      {"one ring", R"({"coordinates": [[[10.5, 20.0], [110.5, 20.0], [110.5, 95.25]]]})",
       {{10.5, 20}, {110.5, 20}, {110.5, 95.25}}},
      {"only the first ring", R"({"type": "Polygon", "coordinates": [[[0, 0], [10, 0], [10, 5]], [[2, 2], [3, 2], [3, 3]]]})",
       {{0, 0}, {10, 0}, {10, 5}}},
      {"a height is ignored", R"({"coordinates": [[[4, 7, 123.5], [-1e3, 2.5e-1]]]})", {{4, 7}, {-1000, 0.25}}},
      {"later rings are anything", R"({"coordinates": [[[1, 2]], "x", 5]})", {{1, 2}}},
      {"the text ends at a zero byte", "{\"coordinates\": [[[1, 2]]]}\0garbage", {{1, 2}}},
      {"an empty ring", R"({"coordinates": [[]]})", {}},
      {"a point of one number", R"({"coordinates": [[[0, 0], [4]]]})", {}},
      {"a point given as text", R"({"coordinates": [[[0, 0], ["4", 7]]]})", {}},
      {"a point that is no array", R"({"coordinates": [[[0, 0], 4]]})", {}},
      {"no coordinates", R"({"coords": [[[0, 0]]]})", {}},
      {"coordinates of another kind", R"({"coordinates": {"0": [[0, 0]]}})", {}},
      {"no rings", R"({"coordinates": []})", {}},
      {"a ring that is no array", R"({"coordinates": [7]})", {}},
      {"the root is an array", R"([{"coordinates": [[[0, 0]]]}])", {}},
      {"not json", R"({"coordinates": [[[0, 0], [1, 1]]])", {}},
      {"empty file", "", {}},
      {"points at the bound", R"({"coordinates": [[[1e8, -1e8], [-100000000, 100000000]]]})", {{1e8, -1e8}, {-1e8, 1e8}}},
      {"a point at 1e300", R"({"coordinates": [[[0, 0], [1e300, 5], [10, 5]]]})", {}},
      {"a point past the bound", R"({"coordinates": [[[0, 0], [5, -100000000.5], [10, 5]]]})", {}},
      {"a point past the double range", R"({"coordinates": [[[0, 0], [5, 1e400]]]})", {}},
      {"a whole number past the bound", R"({"coordinates": [[[0, 0], [123456789012345678901234567890, 1]]]})", {}},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    // strlen stops at the zero byte, so the row with text behind it needs 8 more: the zero and the
    // seven letters of "garbage". The row is recognised by its name, so renaming it there means
    // renaming it here.
    Area(std::string(c.text, std::strlen(c.text) + (std::string(c.name) == "the text ends at a zero byte" ? 8 : 0)));
    GS::Array<API_Coord> polygon = ReadAreaCoordinates(*importer);
    // Ends the test on a wrong count, since the loop indexes both lists with the same number.
    ASSERT_EQ(polygon.GetSize(), c.points.size());
    for (UIndex i = 0; i < polygon.GetSize(); ++i) {
      EXPECT_EQ(polygon[i].x, c.points[i][0]) << i;
      EXPECT_EQ(polygon[i].y, c.points[i][1]) << i;
    }
  }
  importer->areaFile = IO::Location();
  EXPECT_TRUE(ReadAreaCoordinates(*importer).IsEmpty()) << "no area file";
  importer->areaFile = tree->At("gone.json");
  EXPECT_TRUE(ReadAreaCoordinates(*importer).IsEmpty()) << "a file that is not there";
  // Covers every row above too: reading the polygon stays silent however bad the file is. The
  // report comes from PrepareObjectPlacement.
  EXPECT_TRUE(Report().empty());
}

TEST_F(PlacementPreparationTest, ThePolygonReplacesTheHorizontalRange) {
  // The box is wider than the polygon on all sides, so the polygon has to shrink it and not merely
  // be joined to it. The heights 3 and 40 are not touched.
  BoundingBox3D box{-100, -100, 3, 500, 500, 40};
  ASSERT_EQ(ComputeCoordsBoundingBox({API_Coord{0, 0}, API_Coord{10, 0}, API_Coord{10, 5}}, box), 0);
  ExpectBox(box, {0, 0, 3, 10, 5, 40});
  // An empty or malformed polygon keeps the models' own range.
  ASSERT_EQ(ComputeCoordsBoundingBox({}, box), 0);
  // The same box is passed again, so the range that must survive here is the one set by the first
  // polygon.
  ExpectBox(box, {0, 0, 3, 10, 5, 40});
}

// Fractions are cut off, negative numbers and not-a-number give 0, and values too large stop at
// the largest 64-bit number. These need handling because C++ leaves the conversion of an
// out-of-range double to an integer undefined. As doubles, the expected 18446744073709551615 and
// the converted result both round to 2^64, so they compare equal.
TEST_F(PlacementPreparationTest, ExtentsAreTruncated) {
  const std::vector<std::array<double, 2>> cases = {
      {12.7, 12}, {8.2, 8}, {3.99, 3}, {0, 0}, {0.999, 0}, {-2, 0}, {std::nan(""), 0}, {1e300, 18446744073709551615.0},
      {std::numeric_limits<double>::infinity(), 18446744073709551615.0}};
  for (const auto& c : cases) EXPECT_EQ(double(TruncatedExtent(c[0])), c[1]) << c[0];
}

TEST_F(PlacementPreparationTest, EveryObjectGetsTheSameBoxPositionAndAngle) {
  Model("Terreng.3ds", {{{-3, 900, 1.01f}, {500, 950, 5}, {0, 0, 2}}});
  Model("Bygning.3ds", {{{1, 1, 2}, {2, 2, 2}, {3, 3, 2}}});
  Area(R"({"coordinates": [[[100.3, 200.1], [113.0, 200.1], [113.0, 208.3]]]})");
  std::vector<import_object> objects = {Object(0, "Terreng.3ds"), Object(1, "Bygning.3ds"),
                                        Object(100, "Alle data.dxf")};
  // The record is shared by the whole program, so it gets other numbers first; the zeros checked
  // below prove that the preparation resets it.
  PlacementOrigin = PlacementOriginRecord{5, 6, 7, 1};
  ASSERT_EQ(PrepareObjectPlacement(*importer, objects), 0);
  EXPECT_EQ(PlacementOrigin.x, 0);
  EXPECT_EQ(PlacementOrigin.y, 0);
  EXPECT_EQ(PlacementOrigin.z, 0);
  EXPECT_EQ(PlacementOrigin.angle, 0);
  for (const import_object& object : objects) {
    SCOPED_TRACE(object.type);
    EXPECT_EQ(object.min_x, 100.3);
    EXPECT_EQ(object.min_y, 200.1);
    // The model stores floats, and 1.01f widened to double is not the double 1.01.
    EXPECT_EQ(object.min_z, double(1.01f));
    // The polygon spans 113.0 - 100.3 = 12.7 and 208.3 - 200.1 = 8.2, cut to 12 and 8. The height
    // comes from the models, 5 - 1.01 = 3.99, cut to 3.
    EXPECT_EQ(object.extent_x, 12u);
    EXPECT_EQ(object.extent_y, 8u);
    EXPECT_EQ(object.extent_z, 3u);
    EXPECT_EQ(object.pos_x, 0);
    EXPECT_EQ(object.pos_y, 0);
    EXPECT_EQ(object.pos_z, 0);
    EXPECT_EQ(object.angle, 0);
  }

  // Without a polygon the models' horizontal range stays.
  importer->areaFile = IO::Location();
  ASSERT_EQ(PrepareObjectPlacement(*importer, objects), 0);
  // The object of type 100 is checked because its file is not there: it still receives the box of
  // the two models. The second run replaces the first one's values, with x from -3 to 500 giving
  // 503 and y from 0 to 950.
  EXPECT_EQ(objects[2].min_x, -3);
  EXPECT_EQ(objects[2].extent_x, 503u);
  EXPECT_EQ(objects[2].extent_y, 950u);
}

// An area file that holds no polygon is reported once, at the measurement; the models' extent
// stands. No file at all is the terrain's to report.
TEST_F(PlacementPreparationTest, AnAreaFileWithoutAPolygonIsReported) {
  Model("Terreng.3ds", {{{-3, 900, 1}, {500, 950, 5}, {0, 0, 2}}});
  std::vector<import_object> objects = {Object(0, "Terreng.3ds")};
  const std::string warning = "Warning: the area file (" + tree->Path("Area.json") + ") holds no polygon: the models' extent is used.";
  const struct {
    const char* text;
    bool reported;
  } cases[] = {
      {R"({"type": "Point", "coordinates": [5, 6]})", true},
      {R"({"coordinates": [[]]})", true},
      {"not json", true},
      {"", true},
      {R"({"coordinates": [[[0, 0], [10, 0], [10, 5]]]})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The report gathers lines across rounds, so each row has to begin with an empty one to see
    // its warning exactly once.
    sim::TheOutput().report.clear();
    Area(c.text);
    ASSERT_EQ(PrepareObjectPlacement(*importer, objects), 0);
    EXPECT_EQ(Report(), c.reported ? std::vector<std::string>{warning} : std::vector<std::string>{});
    // The extent tells which source was used: 503 is the models' range from -3 to 500, 10 the
    // polygon's.
    EXPECT_EQ(objects[0].extent_x, c.reported ? 503u : 10u);
    EXPECT_TRUE(ReadAreaCoordinates(*importer).GetSize() == (c.reported ? 0u : 3u));
  }
  // A length the file layer cannot give is not reported by the reading: the measurement says it.
  sim::TheOutput().report.clear();
  Area(R"({"coordinates": [[[0, 0], [10, 0], [10, 5]]]})");
  // The count depends on the single model in objects: another one would take the second request,
  // and the failure would hit that model and not the area file.
  Faults().FailAt("IO::File::GetDataLength", 2, IO::FileSystemAccessDenied);  // the model's is the first
  ASSERT_EQ(PrepareObjectPlacement(*importer, objects), 0);
  EXPECT_EQ(Report(), std::vector<std::string>{"Warning: the area file (" + tree->Path("Area.json") +
                                               ") cannot be read: the models' extent is used."});
  EXPECT_EQ(objects[0].extent_x, 503u);

  sim::TheOutput().report.clear();
  importer->areaFile = IO::Location();
  ASSERT_EQ(PrepareObjectPlacement(*importer, objects), 0);
  EXPECT_TRUE(Report().empty());
}

// A point no map can hold refuses the ring as a malformed file is refused, with its own word.
TEST_F(PlacementPreparationTest, AnAreaPointNoMapCanHoldRefusesTheRingAndIsReported) {
  Model("Terreng.3ds", {{{-3, 900, 1}, {500, 950, 5}, {0, 0, 2}}});
  std::vector<import_object> objects = {Object(0, "Terreng.3ds")};
  // The bad point is the third and the report counts from one, hence "point 3". The good points
  // around it are not used either, so the extents below are the models' own.
  Area(R"({"coordinates": [[[0, 0], [10, 0], [1e300, 5], [0, 5]]]})");
  ASSERT_EQ(PrepareObjectPlacement(*importer, objects), 0);
  EXPECT_EQ(Report(), std::vector<std::string>{"Warning: the area file (" + tree->Path("Area.json") +
                                               ") holds a point that no map can hold (point 3 of the ring): the "
                                               "models' extent is used."});
  EXPECT_EQ(objects[0].min_x, -3);
  EXPECT_EQ(objects[0].extent_x, 503u);
  EXPECT_EQ(objects[0].extent_y, 950u);
  EXPECT_TRUE(ReadAreaCoordinates(*importer).IsEmpty()) << "the terrain is given no ring either";
}

TEST_F(PlacementPreparationTest, TheOriginAndAngleAreWhereEveryObjectGoes) {
  std::vector<import_object> objects(3);
  // The extents are 3.5, 4.5 and 5.5, so cutting gives 3, 4 and 5 where rounding would give at
  // least one other number. The position is passed on as it is, without adding the box's corner:
  // pos_x is 10, not 11.
  TransformImportObjects(objects, BoundingBox3D{1, 2, 3, 4.5, 6.5, 8.5}, 10, 20, 30, 0.5);
  for (const import_object& object : objects) {
    EXPECT_EQ(object.min_x, 1);
    EXPECT_EQ(object.extent_x, 3u);
    EXPECT_EQ(object.extent_y, 4u);
    EXPECT_EQ(object.extent_z, 5u);
    EXPECT_EQ(object.pos_x, 10);
    EXPECT_EQ(object.pos_y, 20);
    EXPECT_EQ(object.pos_z, 30);
    EXPECT_EQ(object.angle, 0.5);
  }
}

}  // namespace

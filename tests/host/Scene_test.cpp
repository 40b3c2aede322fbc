// The host program's 3D pictures: scene.obj read back element by element, and view.png.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>

#include <png.h>

#include "sim/Checker.hpp"
#include "sim/Elements.hpp"
#include "sim/Stories.hpp"
#include "sim/Workers.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"
#include "support/ProjectFixtures.hpp"
#include "support/SceneObjReader.hpp"
#include "view/ElementShapes.hpp"
#include "view/SceneObj.hpp"
#include "view/SetAside.hpp"
#include "view/OsMesaLeaks.hpp"
#include "view/PixelCentres.hpp"
#include "view/ViewPng.hpp"

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

class SceneTest : public AddOnTest {
protected:
  // A part as a library folder gives it, with a 3D script.
  Int32 PartWithBody(const char* name, std::vector<sim::Parameter> params = {},
                     const std::string& script = "BLOCK A, B, ZZYZX\n") {
    return SeedPartWithScript(TestFolder(), name, script, std::move(params));
  }

  sim::StoredElement& Add(API_ElemTypeID type) {
    sim::StoredElement e;
    BNZeroMemory(&e.element, sizeof(e.element));
    e.element.header.typeID = type;
    return sim::TheElements().Add(std::move(e));
  }

  sim::StoredElement& Mesh(std::vector<API_Coord> outline, std::vector<double> heights, double level) {
    sim::StoredElement& mesh = Add(API_MeshID);
    mesh.element.mesh.level = level;
    mesh.coords = {{0, 0}};
    mesh.coords.insert(mesh.coords.end(), outline.begin(), outline.end());
    mesh.polyZ = {0};
    mesh.polyZ.insert(mesh.polyZ.end(), heights.begin(), heights.end());
    mesh.ends = {0, Int32(outline.size())};
    return mesh;
  }

  std::vector<ObjElement> WrittenScene() {
    const std::string path = TestFolder() + "/scene.obj";
    std::string error;
    EXPECT_TRUE(view::WriteSceneObj(path, view::SceneShapes(), &error)) << error;
    return ReadSceneObj(path);
  }
};

void AddLevelLine(sim::StoredElement& mesh, std::vector<API_Coord3D> line) {
  for (const API_Coord3D& c : line) mesh.levelCoords.push_back({c, Int32(mesh.levelCoords.size() + 1)});
  mesh.levelEnds.push_back(Int32(mesh.levelCoords.size()));
}

double Area(const std::array<ObjPoint, 3>& t) {
  return ((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y)) / 2;
}

double Area(const ObjElement& element) {
  double area = 0;
  for (const auto& t : element.triangles) area += Area(t);
  return area;
}

struct BoxCase {
  const char* name;
  const char* part;
  const char* category;
  API_Coord pos;
  double angle, level;
  Int16 floor;
  double a, b;
  double ownHeight, partHeight;  // NaN: no such ZZYZX
  double minX, maxX, minY, maxY, minZ, maxZ;
};

TEST_F(SceneTest, ObjectBoxesStandWhereTheProjectPutsThem) {
  sim::TheStories().stories.push_back({"First Floor", 3});
  const double r = std::sqrt(2.0);
  const BoxCase cases[] = {
      {"upright", "Tundrel_Spruce_Tree", "vegetation", {10, 20}, 0, 2, 0, 4, 2, 3, NaN, 8, 12, 19, 21, 2, 5},
      {"quarter turn", "Eksempel_Vann", "water", {10, 20}, Pi / 2, 0, 0, 4, 2, NaN, 6, 9, 11, 18, 22, 0, 6},
      {"on the upper story", "Tundrel_Building", "houses", {0, 0}, Pi, 1, 1, 2, 2, 1, 7, -1, 1, -1, 1, 4, 5},
      {"eighth turn", "Eksempel_Veg", "roads", {5, 5}, Pi / 4, 0, 0, 2, 2, 1, NaN, 5 - r, 5 + r, 5 - r, 5 + r, 0, 1},
      {"no height", "Mast", "objects", {1, 1}, 0, -2, 0, 2, 4, NaN, NaN, 0, 2, -1, 3, -2, -2},
  };
  std::vector<API_Guid> guids;
  for (const BoxCase& c : cases) {
    std::vector<sim::Parameter> partParams;
    if (!std::isnan(c.partHeight)) partParams.push_back(sim::ScalarParameter("ZZYZX", APIParT_Length, c.partHeight));
    sim::StoredElement& object = Add(API_ObjectID);
    object.element.header.floorInd = c.floor;
    API_ObjectType& o = object.element.object;
    o.libInd = PartWithBody(c.part, partParams);
    o.pos = c.pos;
    o.angle = c.angle;
    o.level = c.level;
    o.xRatio = c.a;
    o.yRatio = c.b;
    if (!std::isnan(c.ownHeight)) object.params.push_back(sim::ScalarParameter("ZZYZX", APIParT_Length, c.ownHeight));
    guids.push_back(object.element.header.guid);
  }

  const std::vector<ObjElement> scene = WrittenScene();
  ASSERT_EQ(scene.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const BoxCase& c = cases[i];
    SCOPED_TRACE(c.name);
    const ObjElement& box = scene[i];
    EXPECT_EQ(box.kind, "Object");
    EXPECT_EQ(box.guid, sim::GuidText(guids[i]));
    EXPECT_EQ(box.part, c.part);
    EXPECT_EQ(box.group, c.category);
    EXPECT_EQ(box.triangles.size(), 12u);
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY, minZ = INFINITY, maxZ = -INFINITY;
    for (const ObjPoint& p : box.vertices) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y), minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
      // Every corner is a corner of the A by B footprint turned about the position.
      EXPECT_NEAR(std::hypot(p.x - c.pos.x, p.y - c.pos.y), std::hypot(c.a, c.b) / 2, 1e-5);
    }
    EXPECT_NEAR(minX, c.minX, 1e-5);
    EXPECT_NEAR(maxX, c.maxX, 1e-5);
    EXPECT_NEAR(minY, c.minY, 1e-5);
    EXPECT_NEAR(maxY, c.maxY, 1e-5);
    EXPECT_NEAR(minZ, c.minZ, 1e-5);
    EXPECT_NEAR(maxZ, c.maxZ, 1e-5);
    // The bottom's two triangles face down, the top's up: the box is closed outward.
    EXPECT_NEAR(Area(box.triangles[0]) + Area(box.triangles[1]), -c.a * c.b, 1e-5);
    EXPECT_NEAR(Area(box.triangles[2]) + Area(box.triangles[3]), c.a * c.b, 1e-5);
  }
}

TEST_F(SceneTest, ObjectsWithNothingToShowAreLeftOut) {
  const Int32 withBody = PartWithBody("Tundrel_Oak_Tree");
  Add(API_ObjectID).element.object = {SeedObjectPart("SurroundingArea"), {0, 0}, 1, 1, 1, false, false, 0, 0};
  Add(API_ObjectID).element.object = {withBody, {NaN, 0}, 1, 1, 1, false, false, 0, 0};
  Add(API_ObjectID).element.object = {withBody, {0, 0}, 1, 1, 1, false, false, 0, INFINITY};
  Add(API_ObjectID).element.object = {99, {0, 0}, 1, 1, 1, false, false, 0, 0};
  Add(API_LineID).element.line.endC = {1, 1};
  EXPECT_TRUE(WrittenScene().empty());
  EXPECT_EQ(ReadFile(TestFolder() + "/scene.obj"), "# What the project holds in 3D: metres, z up, one group per category\n");
}

void ExpectCorners(const std::array<ObjPoint, 3>& t, const std::array<ObjPoint, 3>& expected) {
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(t[i].x, expected[i].x, 1e-9) << "corner " << i;
    EXPECT_NEAR(t[i].y, expected[i].y, 1e-9) << "corner " << i;
    EXPECT_NEAR(t[i].z, expected[i].z, 1e-9) << "corner " << i;
  }
}

// A part's body as its script gives it, placed as the object stands: a quarter turn about
// (10, 20), raised by 5.
TEST_F(SceneTest, PartBodiesStandWhereTheObjectPutsThem) {
  sim::StoredElement& slab = Add(API_ObjectID);
  slab.element.object = {PartWithBody("Eksempel_Vann", {}, "material mat\nSLAB_ 3, -0.1, 0, 0, 1, 15, 2, 0, 1, 15, 0, 1, 1, 15\n"),
                         {10, 20}, 1, 1, 1, false, false, Pi / 2, 5};
  // A building's arrays make its body in place of its part's script, which the stand-in cannot run.
  const std::vector<sim::Parameter> arrays = {
      sim::NumArrayParameter("vertArray", APIParT_Length, {{0, 0, 3}, {4, 0, 3}, {4, 2, 3}}),
      sim::NumArrayParameter("vectArray", APIParT_Length, {{0, 0, 1}}),
      sim::NumArrayParameter("edgeArray", APIParT_Integer, {{1, 2, 1, -1, 0}, {2, 3, 1, -1, 0}, {3, 1, 1, -1, 0}}),
      sim::NumArrayParameter("pgonArray", APIParT_Integer, {{3, 1, 0, 1, 2, 3}})};
  const Int32 building = PartWithBody("Tundrel_Building", {}, ReadFile(TUNDREL_SOURCE_DIR "/resources/TundrelLib/Tundrel_Building/3DSC.gdl"));
  sim::StoredElement& house = Add(API_ObjectID);
  house.element.object = {building, {10, 20}, 1, 1, 1, false, false, Pi / 2, 5};
  house.params = arrays;

  const std::vector<ObjElement> scene = WrittenScene();
  ASSERT_EQ(scene.size(), 2u);
  EXPECT_EQ(scene[0].group, "water");
  ASSERT_EQ(scene[0].triangles.size(), 1u);
  ExpectCorners(scene[0].triangles[0], {{{10, 20, 6}, {10, 22, 6}, {9, 20, 6}}});
  EXPECT_EQ(scene[1].group, "houses");
  ASSERT_EQ(scene[1].triangles.size(), 1u);
  ExpectCorners(scene[1].triangles[0], {{{10, 20, 8}, {10, 24, 8}, {8, 24, 8}}});
}

TEST_F(SceneTest, BuildingArraysThatCannotBeReadLeaveTheBox) {
  struct Case {
    const char* name;
    sim::Parameter broken;
  };
  const Case cases[] = {
      {"a vertex not a number", sim::NumArrayParameter("vertArray", APIParT_Length, {{0, 0, NaN}, {4, 0, 3}, {4, 2, 3}})},
      {"edges of four values", sim::NumArrayParameter("edgeArray", APIParT_Integer, {{1, 2, 1, -1}, {2, 3, 1, -1}, {3, 1, 1, -1}})},
      {"polygons as texts", sim::TextArrayParameter("pgonArray", {{GS::UniString("3")}})},
      {"a polygon's edges not a loop", sim::NumArrayParameter("pgonArray", APIParT_Integer, {{3, 1, 0, 1, 1, 1}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetHost();
    sim::StoredElement& house = Add(API_ObjectID);
    house.element.object = {PartWithBody("Tundrel_Building"), {0, 0}, 2, 2, 1, false, false, 0, 0};
    house.params = {sim::NumArrayParameter("vertArray", APIParT_Length, {{0, 0, 3}, {4, 0, 3}, {4, 2, 3}}),
                    sim::NumArrayParameter("edgeArray", APIParT_Integer, {{1, 2, 1, -1, 0}, {2, 3, 1, -1, 0}, {3, 1, 1, -1, 0}}),
                    sim::NumArrayParameter("pgonArray", APIParT_Integer, {{3, 0, 0, 1, 2, 3}})};
    for (sim::Parameter& p : house.params)
      if (std::strcmp(p.name, c.broken.name) == 0) p = c.broken;
    const std::vector<ObjElement> scene = WrittenScene();
    ASSERT_EQ(scene.size(), 1u);
    EXPECT_EQ(scene[0].triangles.size(), 12u) << "the box";
  }
}

// An outline from (0, 0) to (10, 10) whose heights rise with y, a square hole in its middle.
TEST_F(SceneTest, MeshIsItsOutlineWithoutItsHolesAtItsHeights) {
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "rings closed" : "rings open");
    ResetHost();
    std::vector<API_Coord> rings = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    std::vector<double> heights = {0, 0, 10, 10};
    if (closed) rings.push_back({0, 0}), heights.push_back(0);
    const size_t outer = rings.size();
    for (API_Coord c : {API_Coord{4, 4}, {4, 6}, {6, 6}, {6, 4}}) rings.push_back(c), heights.push_back(c.y);
    if (closed) rings.push_back({4, 4}), heights.push_back(4);
    sim::StoredElement& mesh = Mesh(rings, heights, 100);
    mesh.ends = {0, Int32(outer), Int32(rings.size())};
    AddLevelLine(mesh, {{0, 8, 8}, {5, 8, 8}, {10, 8, 8}});
    AddLevelLine(mesh, {{2, 2, 2}});  // a level point

    const std::vector<ObjElement> scene = WrittenScene();
    ASSERT_EQ(scene.size(), 1u);
    EXPECT_EQ(scene[0].group, "terrain");
    EXPECT_EQ(scene[0].kind, "Mesh");
    EXPECT_NEAR(Area(scene[0]), 100 - 4, 1e-9) << "every triangle counter-clockwise, none in the hole";
    bool levelPoint = false;
    for (const auto& t : scene[0].triangles) {
      for (const ObjPoint& p : t) {
        EXPECT_NEAR(p.z, 100 + p.y, 1e-9) << p.x << " " << p.y;
        levelPoint = levelPoint || (p.x == 2 && p.y == 2);
      }
      // The level line is an edge: no triangle reaches across it.
      const bool below = t[0].y <= 8 && t[1].y <= 8 && t[2].y <= 8, above = t[0].y >= 8 && t[1].y >= 8 && t[2].y >= 8;
      EXPECT_TRUE(below || above);
      const double cx = (t[0].x + t[1].x + t[2].x) / 3, cy = (t[0].y + t[1].y + t[2].y) / 3;
      EXPECT_FALSE(cx > 4 && cx < 6 && cy > 4 && cy < 6);
    }
    EXPECT_TRUE(levelPoint);
  }
}

struct DegenerateCase {
  const char* name;
  std::vector<API_Coord> outline;
  std::vector<Int32> ends;      // empty: one ring of all
  std::vector<API_Coord3D> line;
  double area;
};

TEST_F(SceneTest, DegenerateMeshesShowWhatIsLeftOfThem) {
  const DegenerateCase cases[] = {
      {"no outline", {}, {}, {}, 0},
      {"two points", {{0, 0}, {1, 1}}, {}, {}, 0},
      {"in a line", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {}, {}, 0},
      {"a point not a number", {{0, 0}, {10, 0}, {NaN, 5}, {10, 10}, {0, 10}}, {}, {}, 100},
      {"points repeated", {{0, 0}, {0, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}}, {}, {}, 100},
      {"a level line not a number", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {}, {{1, 1, NaN}, {INFINITY, 2, 0}}, 100},
      {"a level line outside", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {}, {{-5, -5, 1}, {20, 3, 1}}, 100},
      {"ends past the outline", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 9, 40}, {}, 100},
      {"no ends", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0}, {}, 100},
  };
  for (const DegenerateCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetHost();
    sim::StoredElement& mesh = Mesh(c.outline, std::vector<double>(c.outline.size(), 1), 0);
    if (!c.ends.empty()) mesh.ends = c.ends;
    if (!c.line.empty()) AddLevelLine(mesh, c.line);
    const std::vector<ObjElement> scene = WrittenScene();
    ASSERT_EQ(scene.size(), c.area > 0 ? 1u : 0u);
    if (c.area > 0) {
      EXPECT_NEAR(Area(scene[0]), c.area, 1e-9);
    }
    for (const ObjElement& element : scene)
      for (const auto& t : element.triangles)
        for (const ObjPoint& p : t) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  }
}

// Level lines on a coarse grid cross, overlap, touch the outline and leave it, and repeat points:
// the surface still covers the outline, once, at finite heights within the given ones.
TEST_F(SceneTest, TangledLevelLinesStillCoverTheOutlineOnce) {
  std::mt19937 random(17);
  std::uniform_int_distribution<int> grid(-2, 12), count(1, 6), height(0, 20);
  for (int seed = 0; seed < 200; ++seed) {
    SCOPED_TRACE("terrain " + std::to_string(seed));
    ResetHost();
    sim::StoredElement& mesh = Mesh({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 0, 20, 20, 0}, 0);
    for (int line = 0; line < 6; ++line) {
      std::vector<API_Coord3D> points;
      for (int i = count(random); i > 0; --i) points.push_back({double(grid(random)), double(grid(random)), double(height(random))});
      AddLevelLine(mesh, points);
    }
    const std::vector<ObjElement> scene = WrittenScene();
    ASSERT_EQ(scene.size(), 1u);
    EXPECT_NEAR(Area(scene[0]), 100, 1e-9);
    for (const auto& t : scene[0].triangles) {
      EXPECT_GE(Area(t), -1e-5) << "none turned over (slivers where lines cross may turn in the written digits)";
      for (const ObjPoint& p : t) {
        EXPECT_GE(p.z, 0);
        EXPECT_LE(p.z, 20);
      }
    }
  }
}

bool SameShapes(const std::vector<view::Shape>& a, const std::vector<view::Shape>& b) {
  const auto samePoint = [](const view::Point3& p, const view::Point3& q) { return p.x == q.x && p.y == q.y && p.z == q.z; };
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].category != b[i].category || a[i].name != b[i].name || std::memcmp(&a[i].guid, &b[i].guid, sizeof a[i].guid) != 0 ||
        !std::equal(a[i].vertices.begin(), a[i].vertices.end(), b[i].vertices.begin(), b[i].vertices.end(), samePoint) ||
        a[i].triangles != b[i].triangles || a[i].edges != b[i].edges)
      return false;
  return true;
}

// Meshes with tangled level lines among boxes, bodies and trees: the shapes made on several
// threads, meshes and objects alike, are those one thread makes, in the same order, each edge in
// the same direction (a line drawn the other way lights other pixels).
TEST_F(SceneTest, ShapesMadeOnSeveralThreadsAreThoseOfOne) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> grid(-2, 52), height(0, 20);
  const Int32 box = PartWithBody("Tundrel_Box"), slab = PartWithBody("Eksempel_Vann", {}, "SLAB_ 3, -0.1, 0, 0, 1, 15, 2, 0, 1, 15, 0, 1, 1, 15\n");
  sim::LibPart tree;
  tree.name = GS::UniString("Tundrel_Pine_Tree", GS::CC_UTF8);
  tree.folder = TUNDREL_SOURCE_DIR "/resources/TundrelLib/Tundrel_Pine_Tree";
  const Int32 pine = sim::TheLibraryParts().Add(std::move(tree));
  for (int k = 0; k < 40; ++k) {
    if (k % 10 == 0) {
      sim::StoredElement& mesh = Mesh({{0, 0}, {50, 0}, {50, 50}, {0, 50}}, {0, 5, 10, 5}, k);
      for (int line = 0; line < 30; ++line) {
        std::vector<API_Coord3D> points;
        for (int i = 0; i < 8; ++i) points.push_back({grid(random), grid(random), height(random)});
        AddLevelLine(mesh, points);
      }
    }
    sim::StoredElement& object = Add(API_ObjectID);
    object.element.object = {k % 3 == 0 ? box : k % 3 == 1 ? slab : pine, {grid(random), grid(random)}, 0.4, 0.4, 1, false, false, 0.1 * k, 0};
    object.params.push_back(sim::ScalarParameter("ZZYZX", APIParT_Length, 3 + k % 5));
  }
  const std::vector<view::Shape> one = view::SceneShapes(1);
  ASSERT_EQ(one.size(), 44u);
  for (unsigned workers : {2u, 3u, 8u}) EXPECT_TRUE(SameShapes(view::SceneShapes(workers), one)) << workers << " threads";
  // The meshes' triangulations freed on threads of their own while the shapes are used.
  view::SetAside aside;
  EXPECT_TRUE(SameShapes(view::SceneShapes(8, &aside), one)) << "triangulations set aside";
}

TEST(SetAside, EveryFreeHasRunOnceWhenItEnds) {
  std::atomic<int> freed{0};
  {
    view::SetAside aside;
    for (int i = 0; i < 5; ++i) aside.FreeAtEnd([&] { ++freed; });
    EXPECT_EQ(freed.load(), 0) << "freed before the end";
  }
  EXPECT_EQ(freed.load(), 5);
}

// A point where several input points lie takes the height of the first of them, rings first,
// whatever order the triangulation takes them in: a grid of level lines, each crossing point in a
// line along x at 1 m before one along y at 7 m, and a ring corner at 0 m under both.
TEST_F(SceneTest, APlaceGivenTwiceTakesTheHeightGivenFirst) {
  sim::StoredElement& mesh = Mesh({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 0, 0, 0}, 0);
  for (double height : {1.0, 7.0})
    for (int j = 0; j <= 10; ++j) {
      std::vector<API_Coord3D> points;
      for (int i = 0; i <= 10; ++i) points.push_back(height == 1 ? API_Coord3D{double(i), double(j), 1} : API_Coord3D{double(j), double(i), 7});
      AddLevelLine(mesh, points);
    }
  view::Shape shape;
  view::AddMeshTriangles(mesh, &shape);
  ASSERT_EQ(shape.vertices.size(), 121u);
  for (const view::Point3& p : shape.vertices) {
    const bool corner = (p.x == 0 || p.x == 10) && (p.y == 0 || p.y == 10);
    EXPECT_EQ(p.z, corner ? 0 : 1) << p.x << " " << p.y;
  }
}

// A mesh large enough to be triangulated in strips keeps the height given first at each place.
TEST_F(SceneTest, ALargeMeshsPlaceGivenTwiceTakesTheHeightGivenFirst) {
  constexpr int Side = 200;
  sim::StoredElement& mesh = Mesh({{0, 0}, {Side, 0}, {Side, Side}, {0, Side}}, {0, 0, 0, 0}, 0);
  for (double height : {1.0, 7.0})
    for (int j = 1; j < Side; ++j) {
      std::vector<API_Coord3D> points;
      for (int i = 1; i < Side; ++i) points.push_back(height == 1 ? API_Coord3D{double(i), double(j), 1} : API_Coord3D{double(j), double(i), 7});
      AddLevelLine(mesh, points);
    }
  view::Shape shape;
  view::AddMeshTriangles(mesh, &shape);
  ASSERT_EQ(shape.vertices.size(), size_t((Side - 1) * (Side - 1) + 4));
  for (const view::Point3& p : shape.vertices) {
    const bool corner = (p.x == 0 || p.x == Side) && (p.y == 0 || p.y == Side);
    ASSERT_EQ(p.z, corner ? 0 : 1) << p.x << " " << p.y;
  }
}

// The mesh's triangles made on one thread, then on eight.
std::vector<view::Shape> MadeOnOneThreadAndOnEight(const sim::StoredElement& mesh) {
  std::vector<view::Shape> made;
  for (unsigned workers : {1u, 8u}) {
    sim::SetOutputWorkers(workers);
    view::AddMeshTriangles(mesh, &made.emplace_back());
  }
  sim::SetOutputWorkers(0);
  return made;
}

// A mesh of many more triangles than a worker fills at a time: the surface is whole, each edge
// once, and the same on one thread as on eight.
TEST_F(SceneTest, ALargeMeshIsFilledTheSameOnOneThreadAsOnEight) {
  sim::StoredElement& mesh = Mesh({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {0, 0, 10, 10}, 2);
  for (int j = 1; j < 400; ++j) {
    std::vector<API_Coord3D> points;
    for (int i = 0; i <= 100; ++i) points.push_back({double(i), j * 0.25 + 0.1 * std::sin(i + j), j * 0.025});
    AddLevelLine(mesh, points);
  }
  const std::vector<view::Shape> made = MadeOnOneThreadAndOnEight(mesh);
  const view::Shape& one = made[0];
  ASSERT_GT(one.triangles.size(), 70000u);
  double area = 0;
  for (const auto& t : one.triangles) {
    const view::Point3 &a = one.vertices[t[0]], &b = one.vertices[t[1]], &c = one.vertices[t[2]];
    area += ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  EXPECT_NEAR(area, 10000, 1e-6);
  std::vector<std::array<UInt32, 2>> edges = one.edges;
  std::sort(edges.begin(), edges.end());
  EXPECT_EQ(std::adjacent_find(edges.begin(), edges.end()), edges.end()) << "an edge twice";
  EXPECT_EQ(edges.size(), 399u * 100 + 2 * 400 + 2) << "each level line's stretches and the outline's pieces";
  EXPECT_TRUE(SameShapes({made[1]}, {one}));
}

// A stretch of line the picture should draw on a mesh; its heights along it where they are known.
struct Stretch {
  view::Point3 a, b;
  bool heights;
};

double Length(const view::Point3& a, const view::Point3& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Where p lies along a to b, from 0 to 1; NaN when it lies off it.
double Along(const view::Point3& p, const view::Point3& a, const view::Point3& b) {
  const double length = Length(a, b);
  const double along = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / (length * length);
  const double off = ((p.x - a.x) * (b.y - a.y) - (p.y - a.y) * (b.x - a.x)) / length;
  return std::abs(off) < 1e-9 && along > -1e-9 && along < 1 + 1e-9 ? along : NaN;
}

// The length of the shape's edges that lie along the stretch, each corner checked at its height.
double LengthAlong(const view::Shape& shape, const Stretch& s) {
  double length = 0;
  for (const auto& e : shape.edges) {
    const view::Point3 &p = shape.vertices[e[0]], &q = shape.vertices[e[1]];
    const double atP = Along(p, s.a, s.b), atQ = Along(q, s.a, s.b);
    if (std::isnan(atP) || std::isnan(atQ)) continue;
    length += Length(p, q);
    if (!s.heights) continue;
    EXPECT_NEAR(p.z, s.a.z + atP * (s.b.z - s.a.z), 1e-9) << p.x << " " << p.y;
    EXPECT_NEAR(q.z, s.a.z + atQ * (s.b.z - s.a.z), 1e-9) << q.x << " " << q.y;
  }
  return length;
}

// A square rising with y at level 100, a hole in its middle: the picture draws its level lines
// and its outline's rings where they border its surface, and nothing else.
TEST_F(SceneTest, MeshEdgesAreItsLevelLinesAndOutlineOnItsSurface) {
  std::vector<API_Coord> rings = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {4, 4}, {4, 6}, {6, 6}, {6, 4}};
  std::vector<double> heights;
  for (const API_Coord& c : rings) heights.push_back(c.y / 2);
  sim::StoredElement& mesh = Mesh(rings, heights, 100);
  mesh.ends = {0, 4, 8};
  AddLevelLine(mesh, {{1, 8, 3}, {5, 8.5, 3.5}, {9, 8, 3}});
  AddLevelLine(mesh, {{-5, 2, 1}, {5, 2, 1}});    // from outside, up to where it leaves the outline
  AddLevelLine(mesh, {{20, 0, 1}, {30, 10, 1}});  // wholly outside
  AddLevelLine(mesh, {{2, 6, 3}});                // a level point

  const std::vector<view::Shape> shapes = view::SceneShapes();
  ASSERT_EQ(shapes.size(), 1u);
  // Where the line leaves the outline, the triangulation gives the crossing a height of its own.
  const Stretch stretches[] = {
      {{1, 8, 103}, {5, 8.5, 103.5}, true}, {{5, 8.5, 103.5}, {9, 8, 103}, true}, {{0, 2, 101}, {5, 2, 101}, false},
      {{0, 0, 100}, {10, 0, 100}, true},    {{10, 0, 100}, {10, 10, 105}, true},  {{10, 10, 105}, {0, 10, 105}, true},
      {{0, 10, 105}, {0, 0, 100}, false},   {{4, 4, 102}, {4, 6, 103}, true},     {{4, 6, 103}, {6, 6, 103}, true},
      {{6, 6, 103}, {6, 4, 102}, true},     {{6, 4, 102}, {4, 4, 102}, true}};
  double expected = 0;
  for (const Stretch& s : stretches) {
    SCOPED_TRACE(std::to_string(s.a.x) + " " + std::to_string(s.a.y) + " to " + std::to_string(s.b.x) + " " + std::to_string(s.b.y));
    EXPECT_NEAR(LengthAlong(shapes[0], s), Length(s.a, s.b), 1e-9);
    expected += Length(s.a, s.b);
  }
  double drawn = 0;
  for (const auto& e : shapes[0].edges) drawn += Length(shapes[0].vertices[e[0]], shapes[0].vertices[e[1]]);
  EXPECT_NEAR(drawn, expected, 1e-9) << "no other edges";
}

// A corner raised past the largest number leaves with its triangles and its edges; the rest stay.
TEST_F(SceneTest, MeshEdgesAtACornerNotFiniteAreLeftOut) {
  Mesh({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 0, 1e308, 0}, 1e308);
  const std::vector<view::Shape> shapes = view::SceneShapes();
  ASSERT_EQ(shapes.size(), 1u);
  for (const auto& e : shapes[0].edges)
    for (UInt32 corner : e) {
      ASSERT_LT(corner, shapes[0].vertices.size());
      EXPECT_TRUE(std::isfinite(shapes[0].vertices[corner].z));
    }
  EXPECT_NEAR(LengthAlong(shapes[0], {{0, 0, 1e308}, {10, 0, 1e308}, true}), 10, 1e-9);
  EXPECT_NEAR(LengthAlong(shapes[0], {{0, 10, 1e308}, {0, 0, 1e308}, true}), 10, 1e-9);
  EXPECT_EQ(LengthAlong(shapes[0], {{10, 0, 1e308}, {10, 10, 1e308}, false}), 0);
}

// The vertices of the shape at (x, y).
size_t VerticesAt(const view::Shape& shape, double x, double y) {
  size_t count = 0;
  for (const view::Point3& p : shape.vertices) count += std::abs(p.x - x) < 1e-9 && std::abs(p.y - y) < 1e-9;
  return count;
}

// The surface's area, from above.
double Area(const view::Shape& shape) {
  double area = 0;
  for (const auto& t : shape.triangles) {
    const view::Point3 &a = shape.vertices[t[0]], &b = shape.vertices[t[1]], &c = shape.vertices[t[2]];
    area += ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

// A square ring from (x, y) with sides of `side`, counter-clockwise or not.
std::vector<API_Coord> Square(double x, double y, double side, bool clockwise) {
  std::vector<API_Coord> ring = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
  if (clockwise) std::swap(ring[1], ring[3]);
  return ring;
}

// Rings within rings alternate between surface and hole, whichever way round and in whatever
// order they are given, and where two rings overlap their shared part is a hole: crossed by level
// lines from side to side, the same on one thread as on eight.
TEST_F(SceneTest, RingsWithinRingsAlternateBetweenSurfaceAndHole) {
  struct RingsCase {
    const char* name;
    std::vector<std::vector<API_Coord>> rings;
    double area;
  };
  const std::vector<RingsCase> cases = {
      {"five rings one in another",
       {Square(0, 0, 20, false), Square(2, 2, 16, true), Square(4, 4, 12, false), Square(6, 6, 8, true), Square(8, 8, 4, false)},
       400 - 256 + 144 - 64 + 16},
      {"the same given innermost first, all one way round",
       {Square(8, 8, 4, false), Square(6, 6, 8, false), Square(4, 4, 12, false), Square(2, 2, 16, false), Square(0, 0, 20, false)},
       400 - 256 + 144 - 64 + 16},
      {"two islands in one hole",
       {Square(0, 0, 20, false), Square(2, 2, 16, true), Square(4, 4, 4, false), Square(12, 12, 4, false)},
       400 - 256 + 16 + 16},
      {"two rings overlapping", {Square(0, 0, 10, false), Square(5, 5, 10, false)}, 100 + 100 - 2 * 25},
      {"two rings apart", {Square(0, 0, 5, false), Square(10, 10, 5, false)}, 25 + 25},
  };
  for (const RingsCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<API_Coord> outline;
    std::vector<Int32> ends = {0};
    for (const auto& ring : c.rings) {
      outline.insert(outline.end(), ring.begin(), ring.end());
      ends.push_back(Int32(outline.size()));
    }
    sim::StoredElement& mesh = Mesh(outline, std::vector<double>(outline.size(), 0), 0);
    mesh.ends = ends;
    for (int j = 1; j < 60; ++j) {
      std::vector<API_Coord3D> line;
      for (int i = 0; i <= 120; ++i) line.push_back({-5 + i * 0.25, -5 + j * 0.5 + 0.01 * i, 0});
      AddLevelLine(mesh, line);
    }
    const std::vector<view::Shape> made = MadeOnOneThreadAndOnEight(mesh);
    EXPECT_NEAR(Area(made[0]), c.area, 1e-6);
    EXPECT_TRUE(SameShapes({made[1]}, {made[0]}));
  }
}

// Level lines that cross a large mesh's outline, so that points are made where they cross it, next
// to one another along it, and lines across them that are drawn over the surface, in and out of
// it: the shape is the same on one thread as on eight, and each point made takes its height from
// the level lines beside it.
TEST_F(SceneTest, LevelLinesAcrossALargeMeshsOutlineAreFilledTheSameOnOneThreadAsOnEight) {
  sim::StoredElement& mesh = Mesh({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {0, 0, 10, 10}, 0);
  for (int j = 1; j < 500; ++j) {
    std::vector<API_Coord3D> points;
    for (int i = -1; i <= 100; ++i) points.push_back({i + 0.5, j * 0.2 + 0.1 * std::sin(i + j), j * 0.025});
    AddLevelLine(mesh, points);
  }
  for (int k = 0; k <= 190; ++k) {
    std::vector<API_Coord3D> points;
    for (int i = 0; i <= 110; ++i) points.push_back({2.3 + 0.5 * k, i - 5.5, 5});
    AddLevelLine(mesh, points);
  }
  const std::vector<view::Shape> made = MadeOnOneThreadAndOnEight(mesh);
  const view::Shape& one = made[0];
  ASSERT_GT(one.triangles.size(), 100000u);
  EXPECT_NEAR(Area(one), 10000, 1e-6);
  std::vector<std::array<UInt32, 2>> edges = one.edges;
  std::sort(edges.begin(), edges.end());
  EXPECT_EQ(std::adjacent_find(edges.begin(), edges.end()), edges.end()) << "an edge twice";
  size_t crossings = 0;
  for (const view::Point3& p : one.vertices) {
    ASSERT_TRUE(std::isfinite(p.z)) << p.x << " " << p.y;
    if ((std::abs(p.x) < 1e-9 || std::abs(p.x - 100) < 1e-9) && p.y > 1 && p.y < 99) {
      ++crossings;
      EXPECT_NEAR(p.z, p.y / 8, 0.05) << p.x << " " << p.y;
    }
  }
  EXPECT_GT(crossings, 900u);
  EXPECT_TRUE(SameShapes({made[1]}, {one}));
}

// A level line that crosses one let in before is drawn over the surface, between its own points
// at their heights: no point is made where they cross.
TEST_F(SceneTest, ACrossingLevelLineIsDrawnOverTheSurface) {
  sim::StoredElement& mesh = Mesh({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 0, 0, 0}, 0);
  AddLevelLine(mesh, {{0, 5, 2}, {10, 5, 2}});
  AddLevelLine(mesh, {{5, 1, 4}, {5, 9, 4}});
  AddLevelLine(mesh, {{1, 1, 1}, {5, 1, 1}, {9, 1, 1}});  // meets the second at its end: no crossing
  view::Shape shape;
  const view::LevelLineWork work = view::AddMeshTriangles(mesh, &shape);
  EXPECT_EQ(work.constrained, 3u);
  EXPECT_EQ(work.overlaid, 1u);
  EXPECT_NEAR(Area(shape), 100, 1e-9);
  EXPECT_EQ(VerticesAt(shape, 5, 5), 0u) << "the crossing is not intersected";
  EXPECT_EQ(shape.vertices.size(), 4u + 2 + 2 + 3 - 1) << "the mesh's own points, the shared end once";
  EXPECT_NEAR(LengthAlong(shape, {{0, 5, 2}, {10, 5, 2}, true}), 10, 1e-9);
  EXPECT_NEAR(LengthAlong(shape, {{5, 1, 4}, {5, 9, 4}, false}), 8, 1e-9);
  EXPECT_NEAR(LengthAlong(shape, {{1, 1, 1}, {9, 1, 1}, false}), 8, 1e-9);
}

// Stretches past the budget are drawn, not inserted, and the surface still covers the outline.
TEST_F(SceneTest, LevelLinesPastTheBudgetAreDrawnOverTheSurface) {
  struct Case {
    const char* name;
    bool crossing;  // every other line upright, across all those before
    size_t budget, constrained, overlaid;
  };
  const Case cases[] = {
      {"within the budget", false, 100, 30, 0},
      {"past the budget", false, 10, 10, 20},
      {"crossing", true, 100, 15, 15},
      {"crossing, past the budget", true, 10, 10, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetHost();
    sim::StoredElement& mesh = Mesh({{0, 0}, {31, 0}, {31, 31}, {0, 31}}, {0, 0, 0, 0}, 0);
    for (int i = 1; i <= 30; ++i) {
      const double at = i % 2 == 0 || !c.crossing ? i : 31 - i;
      if (c.crossing && i % 2 == 0)
        AddLevelLine(mesh, {{at, 0.5, 1}, {at, 30.5, 1}});
      else
        AddLevelLine(mesh, {{0.5, at, 1}, {30.5, at, 1}});
    }
    view::Shape shape;
    const view::LevelLineWork work = view::AddMeshTriangles(mesh, &shape, c.budget);
    EXPECT_EQ(work.constrained, c.constrained);
    EXPECT_EQ(work.overlaid, c.overlaid);
    EXPECT_NEAR(Area(shape), 31 * 31, 1e-9);
    EXPECT_EQ(shape.vertices.size(), 4u + 60) << "no point where lines cross";
    double drawn = 0;
    for (const auto& e : shape.edges) drawn += Length(shape.vertices[e[0]], shape.vertices[e[1]]);
    EXPECT_NEAR(drawn, 4 * 31 + 30 * 30, 1e-9) << "the outline and every level line, once";
  }
}

// A drawing of crossing contour lines, as a provider's base map may hold: the first of each
// crossing pair goes in, the other is drawn, and no crossing is intersected.
TEST_F(SceneTest, ATangleOfLevelLinesInsertsOnlyStretchesThatDoNotCross) {
  sim::StoredElement& mesh = Mesh({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {0, 0, 0, 0}, 0);
  std::mt19937 random(5);
  std::uniform_real_distribution<double> along(-10, 110);
  constexpr size_t Lines = 400, Points = 20;
  for (size_t line = 0; line < Lines; ++line) {
    std::vector<API_Coord3D> points;
    const double x0 = along(random), y0 = along(random), x1 = along(random), y1 = along(random);
    for (size_t i = 0; i < Points; ++i) {
      const double t = double(i) / (Points - 1);
      points.push_back({x0 + t * (x1 - x0), y0 + t * (y1 - y0), double(line % 7)});
    }
    AddLevelLine(mesh, points);
  }
  view::Shape shape;
  const view::LevelLineWork work = view::AddMeshTriangles(mesh, &shape);
  EXPECT_EQ(work.constrained + work.overlaid, Lines * (Points - 1));
  EXPECT_GT(work.overlaid, work.constrained) << "most of a tangle crosses what went in before";
  EXPECT_NEAR(Area(shape), 100 * 100, 1e-6);
  // Points are made only where a line let in leaves the outline.
  EXPECT_LE(shape.vertices.size(), 4 + Lines * Points + 2 * Lines);
}

std::string Fixed6(double value) {
  char text[400];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

// The largest coordinates a double holds are written digit for digit; a number that is not finite
// leaves no file rather than a broken one.
TEST_F(SceneTest, SceneObjWritesEveryFiniteNumberInFullAndNoneThatIsNot) {
  constexpr double Largest = std::numeric_limits<double>::max();
  view::Shape far;
  far.category = "terrain";
  far.vertices = {{Largest, -Largest, 1e300}, {0, 0, 0}, {-1e-7, 0.5, 2.0000005}};
  far.triangles = {{0, 1, 2}};
  const std::string path = TestFolder() + "/scene.obj";
  std::string error;
  ASSERT_TRUE(view::WriteSceneObj(path, {far}, &error)) << error;
  const std::string obj = ReadFile(path);
  for (const view::Point3& p : far.vertices)
    EXPECT_NE(obj.find("\nv " + Fixed6(p.x) + " " + Fixed6(p.y) + " " + Fixed6(p.z) + "\n"), std::string::npos) << obj;
  const std::vector<ObjElement> scene = ReadSceneObj(path);
  ASSERT_EQ(scene.size(), 1u);
  EXPECT_EQ(scene[0].vertices[0].x, Largest);
  EXPECT_EQ(scene[0].vertices[0].y, -Largest);

  for (double bad : {NaN, double(INFINITY), -double(INFINITY)}) {
    SCOPED_TRACE(bad);
    view::Shape broken = far;
    broken.vertices[1].y = bad;
    EXPECT_FALSE(view::WriteSceneObj(path, {far, broken}, &error));
    const std::string name = std::isnan(bad) ? "nan" : bad > 0 ? "inf" : "-inf";
    EXPECT_EQ(error, path + " is not written: one of its numbers is not finite (" + name + ")");
    EXPECT_FALSE(std::filesystem::exists(path)) << "nor the file written before";
  }
}

// Shapes of interleaved categories, one of them many times the lines a worker formats at a time:
// scene.obj holds every shape once under its category's group, its faces naming its own vertices,
// and the same bytes on one thread as on eight; a number that is not finite far into the file
// still leaves no file.
TEST_F(SceneTest, SceneObjIsTheSameOnOneThreadAsOnEight) {
  std::vector<view::Shape> shapes;
  const auto add = [&](const char* category, const char* name, size_t corners) {
    view::Shape& shape = shapes.emplace_back();
    shape.category = category;
    shape.name = name;
    shape.guid.time_low = UInt32(shapes.size());
    for (size_t i = 0; i < corners; ++i)
      shape.vertices.push_back({double(shapes.size()), i * 0.001 + 0.0000004, -double(i % 977) / 7});
    for (UInt32 i = 0; i + 2 < corners; i += 2) shape.triangles.push_back({i, i + 2, i + 1});
  };
  add("terrain", "", 3);
  add("houses", "Tundrel_Building", 40);
  add("terrain", "", 70001);
  add("vegetation", "Tundrel_Pine_Tree", 12);
  add("houses", "Tundrel_Building", 5);
  add("roads", "Eksempel_Veg", 0);
  const std::string path = TestFolder() + "/scene.obj";
  std::vector<std::string> written;
  for (unsigned workers : {1u, 8u}) {
    sim::SetOutputWorkers(workers);
    std::string error;
    EXPECT_TRUE(view::WriteSceneObj(path, shapes, &error)) << error;
    written.push_back(ReadFile(path));
  }
  EXPECT_TRUE(written[0] == written[1]) << "the file differs on eight threads";

  const std::vector<ObjElement> scene = ReadSceneObj(path);
  const size_t order[] = {0, 2, 1, 4, 3, 5};
  ASSERT_EQ(scene.size(), std::size(order));
  for (size_t k = 0; k < std::size(order); ++k) {
    const view::Shape& shape = shapes[order[k]];
    const ObjElement& element = scene[k];
    SCOPED_TRACE(k);
    EXPECT_EQ(element.group, shape.category);
    EXPECT_EQ(element.part, shape.name);
    EXPECT_EQ(element.guid, sim::GuidText(shape.guid));
    ASSERT_EQ(element.vertices.size(), shape.vertices.size());
    for (size_t i = 0; i < shape.vertices.size(); ++i) {
      ASSERT_NEAR(element.vertices[i].y, shape.vertices[i].y, 1e-6) << i;
      ASSERT_NEAR(element.vertices[i].z, shape.vertices[i].z, 1e-6) << i;
    }
    ASSERT_EQ(element.triangles.size(), shape.triangles.size());
    for (size_t i = 0; i < shape.triangles.size(); ++i)
      for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(element.triangles[i][c].x, element.vertices[shape.triangles[i][c]].x) << i;
        ASSERT_EQ(element.triangles[i][c].y, element.vertices[shape.triangles[i][c]].y) << i;
      }
  }

  shapes[2].vertices[60000].z = NaN;
  std::string error;
  EXPECT_FALSE(view::WriteSceneObj(path, shapes, &error));
  EXPECT_EQ(error, path + " is not written: one of its numbers is not finite (nan)");
  EXPECT_FALSE(std::filesystem::exists(path));
  sim::SetOutputWorkers(0);
}

// A scene.obj of many chunks that cannot be written says so, by its path, on one thread as on
// eight: nothing is left in a folder that is not there, and a folder in its place stays.
TEST_F(SceneTest, SceneObjThatCannotBeWrittenSaysSo) {
  view::Shape mesh;
  mesh.category = "terrain";
  for (UInt32 i = 0; i < 60000; ++i) mesh.vertices.push_back({i * 0.5, i * 0.25, 1});
  for (UInt32 i = 0; i + 2 < 60000; ++i) mesh.triangles.push_back({i, i + 1, i + 2});
  const std::string missing = TestFolder() + "/missing/scene.obj", folder = TestFolder() + "/folder";
  std::filesystem::create_directories(folder);
  for (unsigned workers : {1u, 8u})
    for (const std::string& path : {missing, folder}) {
      SCOPED_TRACE(path + " on " + std::to_string(workers));
      sim::SetOutputWorkers(workers);
      std::string error;
      EXPECT_FALSE(view::WriteSceneObj(path, {mesh}, &error));
      EXPECT_EQ(error, "cannot write " + path);
    }
  sim::SetOutputWorkers(0);
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// A picture's pixels as RGB, top row first; none when it cannot be read.
struct Picture {
  png_uint_32 width = 0, height = 0;
  std::vector<png_byte> pixels;

  std::vector<png_byte> At(png_uint_32 x, png_uint_32 y) const {
    const png_byte* p = &pixels[(size_t(y) * width + x) * 3];
    return {p, p + 3};
  }
  int Brightness(png_uint_32 x, png_uint_32 y) const {
    const std::vector<png_byte> p = At(x, y);
    return p[0] + p[1] + p[2];
  }
};

Picture ReadPicture(const std::string& path) {
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  Picture picture;
  picture.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) return {};
  picture.width = image.width;
  picture.height = image.height;
  return picture;
}

// The project's picture of that size written at path and read back.
Picture RenderedScene(const std::string& path, view::PictureSize size) {
  std::string error;
  EXPECT_TRUE(view::WriteViewPng(path, view::SceneShapes(), &error, size)) << error;
  return ReadPicture(path);
}

// More triangles and edges than a worker places at a time, over a wavy mesh and thousands of
// boxes on it: the picture is the same whatever the number of threads placing them.
TEST_F(SceneTest, PictureIsTheSameOnOneThreadAsOnSeveral) {
  sim::StoredElement& mesh = Mesh({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {0, 0, 0, 0}, 0);
  for (int line = 1; line < 200; ++line) {
    std::vector<API_Coord3D> points;
    for (int i = 1; i < 200; ++i) points.push_back({i * 0.5, line * 0.5, std::sin(i * 0.1) * std::cos(line * 0.07) * 3});
    AddLevelLine(mesh, points);
  }
  const Int32 box = PartWithBody("Tundrel_Box");
  for (int k = 0; k < 6000; ++k) {
    sim::StoredElement& object = Add(API_ObjectID);
    object.element.object = {box, {(k % 80) * 1.25, (k / 80) * 1.3}, 0.5, 0.5, 1, false, false, 0.01 * k, 1};
    object.params.push_back(sim::ScalarParameter("ZZYZX", APIParT_Length, 1 + k % 3));
  }
  const std::vector<view::Shape> shapes = view::SceneShapes();
  ASSERT_GT(shapes.front().triangles.size(), size_t(1) << 16);
  // The boxes' triangles as one shape, in the same order: the same picture, every triangle drawn
  // however the shapes cut the work.
  std::vector<view::Shape> merged = {shapes[0], shapes[1]};
  for (size_t i = 2; i < shapes.size(); ++i) {
    const UInt32 first = UInt32(merged[1].vertices.size());
    merged[1].vertices.insert(merged[1].vertices.end(), shapes[i].vertices.begin(), shapes[i].vertices.end());
    for (const auto& t : shapes[i].triangles) merged[1].triangles.push_back({first + t[0], first + t[1], first + t[2]});
  }
  std::vector<Picture> pictures;
  for (const auto& [scene, workers] : {std::pair{&shapes, 1u}, {&shapes, 3u}, {&shapes, 8u}, {&merged, 3u}}) {
    std::string error;
    const std::string path = TestFolder() + "/view" + std::to_string(pictures.size()) + ".png";
    ASSERT_TRUE(view::WriteViewPng(path, *scene, &error, {400, 300}, workers)) << error;
    pictures.push_back(ReadPicture(path));
  }
  ASSERT_FALSE(pictures[0].pixels.empty());
  EXPECT_NE(pictures[0].At(200, 150), pictures[0].At(0, 0)) << "the scene is drawn";
  EXPECT_TRUE(pictures[1].pixels == pictures[0].pixels) << "3 threads";
  EXPECT_TRUE(pictures[2].pixels == pictures[0].pixels) << "8 threads";
  EXPECT_TRUE(pictures[3].pixels == pictures[0].pixels) << "the boxes as one shape";
  // The scene's box is that of every triangle, whichever worker took it: the scene fills the
  // picture but for the margin, and no more.
  const Picture& picture = pictures[0];
  png_uint_32 left = picture.width, right = 0, bottom = picture.height, top = 0;
  for (png_uint_32 y = 0; y < picture.height; ++y)
    for (png_uint_32 x = 0; x < picture.width; ++x)
      if (picture.At(x, y) != picture.At(0, 0)) left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y), top = std::max(top, y);
  const double margin = std::min({left, picture.width - 1 - right}) / double(picture.width);
  const double marginY = std::min({bottom, picture.height - 1 - top}) / double(picture.height);
  EXPECT_TRUE((margin > 0.04 && margin < 0.06 && marginY > 0.04) || (marginY > 0.04 && marginY < 0.06 && margin > 0.04))
      << margin << " " << marginY;
}

TEST_F(SceneTest, PictureShowsTheSceneInTheMiddle) {
  Mesh({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 1, 2, 1}, 5);
  sim::StoredElement& tree = Add(API_ObjectID);
  tree.element.object = {PartWithBody("Tundrel_Pine_Tree"), {5, 5}, 1, 1, 1, false, false, 0, 6};
  tree.params.push_back(sim::ScalarParameter("ZZYZX", APIParT_Length, 4));
  const Picture picture = RenderedScene(TestFolder() + "/view.png", {400, 300});
  ASSERT_FALSE(picture.pixels.empty());
  const png_uint_32 width = picture.width, height = picture.height;
  EXPECT_EQ(width, 400u);
  EXPECT_EQ(height, 300u);
  const auto background = picture.At(0, 0);
  EXPECT_EQ(picture.At(width - 1, height - 1), background) << "the scene keeps a margin";
  EXPECT_NE(picture.At(width / 2, height / 2), background) << "the scene fills the middle";
  size_t shown = 0;
  for (png_uint_32 y = 0; y < height; ++y)
    for (png_uint_32 x = 0; x < width; ++x) shown += picture.At(x, y) != background;
  EXPECT_GT(shown, size_t(width) * height / 4);
}

// The renderer makes no fragment of a triangle that covers no pixel's centre, so the picture
// leaves it out; one that comes within the renderer's rounding of a centre stays, either way round,
// and each axis goes by its own count of pixels. Corners in a picture of 10 by 4 pixels, in pixels.
TEST(PixelCentres, ATriangleIsLeftOutOnlyWhereItSurelyCoversNoCentre) {
  struct Case {
    const char* name;
    float x[3], y[3];
    bool misses;
  };
  const Case cases[] = {
      {"a tenth of a pixel about a centre", {2.45f, 2.55f, 2.5f}, {1.45f, 1.45f, 1.55f}, false},
      {"a tenth of a pixel between centres", {2.6f, 2.9f, 2.7f}, {1.6f, 1.6f, 1.9f}, true},
      {"between two columns, however tall", {2.6f, 2.9f, 2.7f}, {0, 0, 4}, true},
      {"between two rows, however wide", {0, 10, 5}, {1.6f, 1.6f, 1.9f}, true},
      {"a fiftieth of a pixel short of a centre", {2.52f, 2.9f, 2.52f}, {1.4f, 1.5f, 1.6f}, false},
      {"over many centres", {0.2f, 9.7f, 4}, {0.2f, 0.2f, 3.8f}, false},
      {"a point on a centre", {7.5f, 7.5f, 7.5f}, {3.5f, 3.5f, 3.5f}, false},
      {"its box about a centre, itself beside it", {2, 2.8f, 2}, {1, 1, 1.8f}, true},
      {"the same the other way round", {2, 2, 2.8f}, {1, 1.8f, 1}, true},
      {"about a centre the other way round", {2.3f, 2.5f, 2.7f}, {1.3f, 1.8f, 1.3f}, false},
      {"a fiftieth of a pixel short of a centre beside it", {2, 2.98f, 2}, {1, 1, 1.98f}, false},
      {"a centre on its slanting edge", {2, 3, 2}, {1, 1, 2}, false},
      {"a line through a centre", {2.1f, 2.5f, 2.9f}, {1.1f, 1.5f, 1.9f}, false},
      {"a line beside a centre", {2.1f, 2.5f, 2.9f}, {1.3f, 1.7f, 2.1f}, true},
      {"a sliver past many centres", {0.1f, 9.9f, 9.9f}, {0.1f, 3.9f, 3.95f}, false},
  };
  for (const Case& c : cases) {
    float x[3], y[3];
    for (int k = 0; k < 3; ++k) x[k] = c.x[k] / 5 - 1, y[k] = c.y[k] / 2 - 1;
    EXPECT_EQ(view::MissesEveryPixelCentre(x, y, 10, 4), c.misses) << c.name;
  }
}

// Thousands of triangles smaller than a pixel above the terrain still light the pixels whose
// centres they cover: the picture differs from that of the terrain alone in some hundreds of pixels.
TEST_F(SceneTest, TrianglesSmallerThanAPixelStillShow) {
  Mesh({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {0, 0, 0, 0}, 0);
  std::vector<view::Shape> shapes = view::SceneShapes();
  // A triangle of no area at the height of the others, so that both pictures see the same box.
  view::Shape& top = shapes.emplace_back();
  top.category = "water";
  top.vertices = {{50, 50, 0.5}};
  top.triangles = {{0, 0, 0}};
  std::string error;
  const std::string bare = TestFolder() + "/bare.png", dotted = TestFolder() + "/dotted.png";
  ASSERT_TRUE(view::WriteViewPng(bare, shapes, &error, {400, 300})) << error;
  std::mt19937 random(11);
  std::uniform_real_distribution<double> at(5, 95);
  view::Shape& dots = shapes.emplace_back();
  dots.category = "water";
  for (UInt32 k = 0; k < 4000; ++k) {
    const double x = at(random), y = at(random);
    dots.vertices.insert(dots.vertices.end(), {{x, y, 0.5}, {x + 0.3, y, 0.5}, {x, y + 0.3, 0.5}});
    dots.triangles.push_back({3 * k, 3 * k + 1, 3 * k + 2});
  }
  ASSERT_TRUE(view::WriteViewPng(dotted, shapes, &error, {400, 300})) << error;
  const Picture before = ReadPicture(bare), after = ReadPicture(dotted);
  ASSERT_FALSE(before.pixels.empty());
  ASSERT_FALSE(after.pixels.empty());
  size_t lit = 0;
  for (png_uint_32 y = 0; y < after.height; ++y)
    for (png_uint_32 x = 0; x < after.width; ++x) lit += after.At(x, y) != before.At(x, y);
  EXPECT_GT(lit, 300u);
  EXPECT_LT(lit, 4000u) << "each smaller than a pixel";
}

// The picture of flat or sloping terrain with a level line along the diagonal that it shows as its
// middle column.
class LevelLinePicture : public SceneTest {
protected:
  Picture Rendered(std::vector<double> heights, std::vector<API_Coord3D> line) {
    AddLevelLine(Mesh({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, std::move(heights), 0), std::move(line));
    return RenderedScene(TestFolder() + "/view.png", {401, 301});
  }
};

// On a plane rising to the north-east the line is darker than the surface on either side, all along it.
TEST_F(LevelLinePicture, LineIsDrawnOnTheSurface) {
  const Picture picture = Rendered({0, 5, 10, 5}, {{1, 1, 1}, {5, 5, 5}, {9, 9, 9}});
  ASSERT_FALSE(picture.pixels.empty());
  const png_uint_32 middle = picture.width / 2;
  for (png_uint_32 y = picture.height / 2 - 60; y <= picture.height / 2 + 60; ++y) {
    SCOPED_TRACE("row " + std::to_string(y));
    const int line = std::min({picture.Brightness(middle - 1, y), picture.Brightness(middle, y), picture.Brightness(middle + 1, y)});
    EXPECT_LT(line + 100, picture.Brightness(middle - 10, y));
    EXPECT_LT(line + 100, picture.Brightness(middle + 10, y));
  }
}

// A pond laid a hair above flat terrain, over the middle of the line, hides it.
TEST_F(LevelLinePicture, WhatLiesOnTheSurfaceHidesTheLine) {
  sim::StoredElement& pond = Add(API_ObjectID);
  pond.element.object = {PartWithBody("Eksempel_Vann"), {5, 5}, 2, 2, 1, false, false, 0, 0.01};
  pond.params.push_back(sim::ScalarParameter("ZZYZX", APIParT_Length, 0.01));
  const Picture picture = Rendered({0, 0, 0, 0}, {{1, 1, 0}, {9, 9, 0}});
  ASSERT_FALSE(picture.pixels.empty());
  const png_uint_32 middle = picture.width / 2;
  for (png_uint_32 y = picture.height / 2 - 5; y <= picture.height / 2 + 5; ++y)
    for (png_uint_32 x = middle - 1; x <= middle + 1; ++x) EXPECT_EQ(picture.At(x, y), picture.At(middle + 6, y)) << x << " " << y;
}

TEST_F(SceneTest, EmptyProjectGivesAnEmptyPictureAndAFailedRenderingNone) {
  const std::string path = TestFolder() + "/view.png";
  std::string error;
  ASSERT_TRUE(view::WriteViewPng(path, view::SceneShapes(), &error, {64, 48})) << error;
  const std::vector<png_byte> pixels = ReadPicture(path).pixels;
  ASSERT_EQ(pixels.size(), 64u * 48 * 3);
  for (size_t i = 3; i < pixels.size(); ++i) ASSERT_EQ(pixels[i], pixels[i % 3]) << "one colour";

  Mesh({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 1, 2, 1}, 5);
  // Wider than any picture the renderer makes.
  EXPECT_FALSE(view::WriteViewPng(path, view::SceneShapes(), &error, {1 << 20, 1}));
  EXPECT_EQ(error, "OSMesa cannot render a 3D picture of 1048576 by 1 pixels");
  EXPECT_FALSE(std::filesystem::exists(path)) << "not the picture before";
  EXPECT_FALSE(view::WriteViewPng(TestFolder() + "/missing/view.png", view::SceneShapes(), &error, {64, 48}));
  EXPECT_EQ(error.rfind("cannot write " + TestFolder() + "/missing/view.png: ", 0), 0u) << error;
}

}  // namespace

// Mesh outlines as the stand-in takes them: valid simple polygons only, level data anywhere,
// and the regularisation of a refused outline into valid pieces with their vertex ancestry. The
// outline check is compared with GEOS's validity test on the same polygon, read from its text:
// hand-made polygons with many ways for holes to sit, seeded random ones on a grid where rings
// touch and cross often, and the valid pieces of self-crossing rings with their touching holes.
#include <geos_c.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "ACAPI/ACAPinc.hpp"
#include "ACAPI/Polygons.hpp"
#include "sim/MeshPolygon.hpp"
#include "sim/PlanSvg.hpp"
#include "support/AddOnTest.hpp"
#include "support/ProjectFixtures.hpp"

namespace {

// A bow tie: (0, 0) (10, 10) (10, 0) (0, 10) crosses itself at (5, 5).
const std::initializer_list<API_Coord> kBowTie = {{0, 0}, {0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}};
// Entry 0 is unused, so the corners are entries 1 to 4 and entry 5 repeats entry 1 to close the
// ring.
const std::initializer_list<API_Coord> kSquare = {{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};

class MeshPolygonTest : public AddOnTest {
protected:
  // Creates a mesh with one outline ring and returns the host's answer. The coords must have the
  // unused entry 0 and be closed; the levels have no unused entry, and each level end is the index
  // just past its line's last point.
  GSErrCode CreateMesh(std::initializer_list<API_Coord> coords, std::initializer_list<API_MeshLevelCoord> levels = {},
                       std::initializer_list<Int32> levelEnds = {}) {
    API_Element mesh = DefaultElement(API_MeshID);
    // The unused entry does not count: the six entries of kSquare give 5 coordinates, in one ring
    // without arcs.
    mesh.mesh.poly = {Int32(coords.size()) - 1, 1, 0};
    mesh.mesh.levelLines = {Int32(levels.size()), Int32(levelEnds.size())};
    API_ElementMemo memo = {};
    memo.coords = MemoHandle<API_Coord>(coords);
    memo.pends = MemoHandle<Int32>({0, Int32(coords.size()) - 1});
    // Six heights, one for each entry of a six-entry outline, the unused one included. An outline
    // of another length needs another list here.
    memo.meshPolyZ = MemoHandle<double>({0, 1, 2, 3, 4, 1});
    memo.meshLevelCoords = MemoHandle<API_MeshLevelCoord>(levels);
    memo.meshLevelEnds = MemoHandle<Int32>(levelEnds);
    GSErrCode err = ACAPI_CallUndoableCommand("test", [&] { return ACAPI_Element_Create(&mesh, &memo); });
    // The memo's handles belong to the caller whether or not the mesh was created, so they are
    // released before the error is returned.
    ACAPI_DisposeElemMemoHdls(&memo);
    return err;
  }
};

TEST_F(MeshPolygonTest, ASelfCrossingOutlineIsRefusedAsIrregular) {
  EXPECT_EQ(CreateMesh(kBowTie), APIERR_IRREGULARPOLY);
  // The refusal must leave nothing half made in the project.
  EXPECT_TRUE(sim::ProjectJson()["elements"].empty());
}

TEST_F(MeshPolygonTest, LevelDataOutsideTheOutlineIsTakenAsItIs) {
  // The ends {2, 3} split the three points into a line of points 0 and 1 and a line of point 2
  // alone.
  ASSERT_EQ(CreateMesh(kSquare, {{{-5, -5, 1}, 1}, {{20, 20, 2}, 2}, {{30, 5, 3}, 3}}, {2, 3}), NoError);
  const nlohmann::json mesh = sim::ProjectJson()["elements"][0];
  EXPECT_EQ(mesh["level_lines"], nlohmann::json({{{-5, -5, 1}, {20, 20, 2}}, {{30, 5, 3}}}));
  // A level line of a single point shows up twice: among the lines, and here as a level point.
  EXPECT_EQ(mesh["level_points"], nlohmann::json({{30, 5, 3}}));
  const std::string svg = sim::PlanSvg();
  EXPECT_NE(svg.find("<polygon"), std::string::npos);
  // The first and the last match being the same means there is at most one. That would also hold
  // with no match, which is why the check below is needed.
  EXPECT_EQ(svg.find("class=\"level-line\""), svg.rfind("class=\"level-line\"")) << "one line, the point is none";
  EXPECT_NE(svg.find("class=\"level-line\""), std::string::npos);
}

TEST_F(MeshPolygonTest, ARefusedOutlineSplitsIntoValidPiecesWithAncestry) {
  // The record starts zeroed, and vertexAncestry is read below, so the ancestry has to be asked
  // for with needVertexAncestry.
  API_RegularizedPoly given = {};
  given.coords = MemoHandle<API_Coord>(kBowTie);
  given.pends = MemoHandle<Int32>({0, 5});
  given.parcs = MemoHandle<API_PolyArc>({});
  given.needVertexAncestry = true;
  Int32 count = 0;
  API_RegularizedPoly** pieces = nullptr;
  ASSERT_EQ(ACAPI_RegularizePolygon(&given, &count, &pieces), NoError);
  // Cut at (5, 5), the bow tie gives the triangles (0, 0) (5, 5) (0, 10) and (5, 5) (10, 0) (10,
  // 10).
  ASSERT_EQ(count, 2);
  for (Int32 i = 0; i < count; ++i) {
    // A reference, not a copy, so that the dispose below clears the handles in the record itself.
    API_RegularizedPoly& piece = (*pieces)[i];
    // Nothing gives the point count directly, so it comes from the handle's size: one unused
    // entry, three corners and the closing point make 5.
    const GSSize n = BMGetHandleSize(reinterpret_cast<GSConstPtr const*>(piece.coords)) / GSSize(sizeof(API_Coord));
    ASSERT_EQ(n, 5) << "a triangle, closed, entry 0 unused";
    EXPECT_EQ(BMGetHandleSize(reinterpret_cast<GSConstPtr const*>(piece.pends)), GSSize(2 * sizeof(Int32)));
    EXPECT_EQ(BMGetHandleSize(reinterpret_cast<GSConstPtr const*>(piece.parcs)), 0);
    int added = 0;
    for (GSSize k = 1; k < n; ++k) {
      const Int32 a = (*piece.vertexAncestry)[k];
      const API_Coord c = (*piece.coords)[k];
      // Ancestry 0 means that no given vertex lies here. It cannot be mistaken for a real index,
      // as entry 0 of the given coords is unused. The corner (10, 10), for example, has ancestry
      // 2.
      if (a == 0) {
        EXPECT_EQ(c.x, 5);
        EXPECT_EQ(c.y, 5);
        ++added;
      } else {
        EXPECT_EQ(c.x, (*given.coords)[a].x);
        EXPECT_EQ(c.y, (*given.coords)[a].y);
      }
    }
    // At least one, not exactly one: a ring that begins at the crossing also ends there and counts
    // it twice.
    EXPECT_GE(added, 1) << "the crossing is the host's own vertex";
    // Counter-clockwise: a positive area.
    double area = 0;
    // The sum is twice the area. The loop stops one short of the end because the closing point
    // completes the last side; for either triangle, 10 wide at its base and 5 high, it comes to
    // 50.
    for (GSSize k = 1; k + 1 < n; ++k)
      area += (*piece.coords)[k].x * (*piece.coords)[k + 1].y - (*piece.coords)[k + 1].x * (*piece.coords)[k].y;
    EXPECT_GT(area, 0);
    ASSERT_EQ(ACAPI_DisposeRegularizedPoly(&piece), NoError);
    EXPECT_EQ(piece.coords, nullptr);
  }
  // The array of records is a handle of its own. It goes last, since the loop above reaches the
  // pieces' handles through it.
  BMKillHandle(reinterpret_cast<GSHandle*>(&pieces));
  BMKillHandle(reinterpret_cast<GSHandle*>(&given.coords));
  BMKillHandle(reinterpret_cast<GSHandle*>(&given.pends));
  BMKillHandle(reinterpret_cast<GSHandle*>(&given.parcs));
}

TEST_F(MeshPolygonTest, PolygonsTheRegularisationCannotTake) {
  API_RegularizedPoly given = {};
  // Neither value means anything; a refused call must leave both the count of 7 and the null
  // pointer as they are.
  Int32 count = 7;
  API_RegularizedPoly** pieces = nullptr;
  EXPECT_EQ(ACAPI_RegularizePolygon(&given, &count, &pieces), APIERR_BADPARS) << "no coordinates";
  given.coords = MemoHandle<API_Coord>(kSquare);
  given.pends = MemoHandle<Int32>({0, 5});
  given.parcs = MemoHandle<API_PolyArc>({{1, 2, 0.5}});
  EXPECT_EQ(ACAPI_RegularizePolygon(&given, &count, &pieces), APIERR_BADPARS) << "arcs";
  EXPECT_EQ(count, 7);
  EXPECT_EQ(pieces, nullptr);
  // The three handles move to a record that is otherwise zeroed, so one dispose frees them and has
  // to accept a missing vertexAncestry. The pointers still in given must not be used after it.
  API_RegularizedPoly none = {};
  none.coords = given.coords;
  none.pends = given.pends;
  none.parcs = given.parcs;
  ASSERT_EQ(ACAPI_DisposeRegularizedPoly(&none), NoError);
}

}  // namespace

namespace {

using Ring = std::vector<API_Coord>;

// Puts rings into the host's layout: an unused entry 0 in both lists, then ring k at entries
// ends[k - 1] + 1 to ends[k]. A square with a square hole gives 11 coords and the ends 0, 5, 10.
// The first ring is the shell, and rings are taken as they come, so the caller has to close them.
sim::PolygonRings RingsOf(const std::vector<Ring>& rings) {
  sim::PolygonRings polygon;
  polygon.coords.push_back({0, 0});
  polygon.ends.push_back(0);
  for (const Ring& ring : rings) {
    polygon.coords.insert(polygon.coords.end(), ring.begin(), ring.end());
    polygon.ends.push_back(Int32(polygon.coords.size() - 1));
  }
  return polygon;
}

// Writes the polygon as text for GEOS. Seventeen significant digits bring every finite double back
// unchanged, so both checks judge the same coordinates.
std::string Wkt(const sim::PolygonRings& polygon) {
  std::string text = "POLYGON(";
  // Room for the longest entry: a comma, two numbers of up to 24 characters with a space between
  // them, and the final zero, 51 in all.
  char number[64];
  for (size_t k = 1; k < polygon.ends.size(); ++k) {
    text += k > 1 ? ",(" : "(";
    for (Int32 i = polygon.ends[k - 1] + 1; i <= polygon.ends[k]; ++i) {
      std::snprintf(number, sizeof number, "%s%.17g %.17g", i > polygon.ends[k - 1] + 1 ? "," : "", polygon.coords[size_t(i)].x,
                    polygon.coords[size_t(i)].y);
      text += number;
    }
    text += ")";
  }
  return text + ")";
}

// GEOS's own answer on the whole polygon: the reference.
bool GeosValid(const sim::PolygonRings& polygon) {
  // Made once at the first call and kept for the rest of the run, as the tests ask for thousands
  // of answers.
  static GEOSContextHandle_t context = GEOS_init_r();
  GEOSWKTReader* reader = GEOSWKTReader_create_r(context);
  GEOSGeometry* g = GEOSWKTReader_read_r(context, reader, Wkt(polygon).c_str());
  GEOSWKTReader_destroy_r(context, reader);
  // A ring the reader cannot build, such as one with too few points, counts as not valid.
  if (g == nullptr) return false;
  // The call answers 2 when GEOS itself fails, so a plain test for non-zero would take a failure
  // for a valid polygon.
  const bool valid = GEOSisValid_r(context, g) == 1;
  GEOSGeom_destroy_r(context, g);
  return valid;
}

// Closed, and counter-clockwise from the lower left corner when the size is positive.
Ring Square(double x, double y, double size) { return {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}, {x, y}}; }
// A closed ring stays closed when reversed, since its first and last points are the same.
Ring Reversed(Ring ring) { return Ring(ring.rbegin(), ring.rend()); }

TEST(MeshOutlineCheckTest, HandMadePolygonsGetGeosAnswer) {
  const Ring shell = Square(0, 0, 10);
  // The point (5, 9) lies inside this ring's extent but outside the ring, so a check by extents
  // alone would accept a hole there.
  const Ring notch = {{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}, {0, 0}};  // a reflex vertex at (5, 5)
  const struct {
    const char* name;
    std::vector<Ring> rings;
    // Rings may touch at single points as long as the inside stays connected. Holes that touch at
    // (0, 5), (5, 5) and (10, 5) cut the shell in two and are refused; with the second one ending
    // at (8, 5) they are accepted. At 1e15 doubles are 0.125 apart, so those squares are still
    // exact, while at 1e300 the product of two coordinates overflows.
    bool valid;
  } cases[] = {
      {"a hole inside", {shell, Square(2, 2, 2)}, true},
      {"holes inside, either direction", {shell, Square(2, 2, 2), Reversed(Square(6, 6, 2))}, true},
      {"a hole outside the shell's extent", {shell, Square(20, 20, 1)}, false},
      {"a hole outside in the shell's notch", {notch, {{4, 8}, {6, 8}, {5, 9}, {4, 8}}}, false},
      {"a hole inside below the notch", {notch, {{4, 2}, {6, 2}, {5, 3}, {4, 2}}}, true},
      {"a hole touching the shell at its first vertex", {shell, {{0, 5}, {2, 6}, {2, 4}, {0, 5}}}, true},
      {"a hole touching the shell, first vertex repeated", {shell, {{0, 5}, {0, 5}, {2, 6}, {2, 4}, {0, 5}}}, true},
      {"a hole outside touching the shell", {shell, {{0, 5}, {-2, 6}, {-2, 4}, {0, 5}}}, false},
      {"a hole touching the shell at its vertex", {shell, {{0, 0}, {2, 1}, {1, 2}, {0, 0}}}, true},
      {"a hole touching the shell twice", {shell, {{0, 5}, {5, 6}, {10, 5}, {5, 4}, {0, 5}}}, false},
      {"a hole meeting the shell at two of its corners", {shell, {{0, 0}, {5, 2}, {10, 0}, {5, 1}, {0, 0}}}, false},
      {"a hole crossing the shell", {shell, Square(8, 8, 4)}, false},
      {"a hole on the shell's line", {shell, Square(0, 0, 5)}, false},
      {"a hole equal to the shell", {shell, Square(0, 0, 10)}, false},
      {"nested holes", {shell, Square(1, 1, 6), Square(2, 2, 2)}, false},
      {"a hole inside another, touching it", {shell, Square(1, 1, 6), {{1, 1}, {3, 2}, {2, 3}, {1, 1}}}, false},
      {"two holes touching", {shell, Square(2, 2, 2), Square(4, 4, 2)}, true},
      {"two holes touching along a side", {shell, Square(2, 2, 2), Square(4, 2, 2)}, false},
      {"holes closing a cycle with the shell", {shell, {{0, 5}, {3, 6}, {5, 5}, {3, 4}, {0, 5}}, {{5, 5}, {7, 6}, {10, 5}, {7, 4}, {5, 5}}},
       false},
      {"touching holes, one touching the shell", {shell, {{0, 5}, {3, 6}, {5, 5}, {3, 4}, {0, 5}}, {{5, 5}, {7, 6}, {8, 5}, {7, 4}, {5, 5}}},
       true},
      {"three holes in a touching cycle", {shell, {{2, 2}, {4, 2}, {3, 3}, {2, 2}}, {{4, 2}, {6, 2}, {5, 4}, {4, 2}}, {{2, 2}, {5, 4}, {3, 5}, {2, 2}}},
       false},
      {"a hole crossing itself", {shell, {{2, 2}, {4, 4}, {4, 2}, {2, 4}, {2, 2}}}, false},
      {"a hole touching itself", {shell, {{2, 2}, {4, 2}, {3, 3}, {4, 4}, {2, 4}, {3, 3}, {2, 2}}}, false},
      {"a shell touching itself around a hole", {{{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 5}, {0, 0}}, Square(1, 4, 1)}, false},
      {"a shell crossing itself", {{{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}, Square(4, 2, 1)}, false},
      {"a spike on the shell", {{{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 15}, {5, 10}, {0, 10}, {0, 0}}, Square(2, 2, 2)}, false},
      {"a spike on a hole", {shell, {{2, 2}, {4, 2}, {4, 4}, {6, 6}, {4, 4}, {2, 4}, {2, 2}}}, false},
      {"a hole of repeated points", {shell, {{2, 2}, {2, 2}, {4, 2}, {4, 2}, {2, 2}}}, false},
      {"a collapsed hole", {shell, {{2, 2}, {4, 2}, {2, 2}, {2, 2}}}, false},
      {"repeated points everywhere", {{{0, 0}, {0, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}, {0, 0}}, {{2, 2}, {3, 2}, {3, 2}, {3, 3}, {2, 2}}},
       true},
      {"a hole at coordinates far from 0", {Square(1e15, 1e15, 10), Square(1e15 + 2, 1e15 + 2, 2)}, true},
      {"coordinates past any margin", {Square(-1e300, -1e300, 1e300), Square(-5e299, -5e299, 1e299)}, true},
      {"a hole in a shell at 1e300", {Square(-1e300, -1e300, 1e300), Square(5e299, 5e299, 1e299)}, false},
  };
  for (const auto& c : cases) {
    const sim::PolygonRings polygon = RingsOf(c.rings);
    // GEOS has to confirm the table first, so that a wrong entry is not blamed on the check under
    // test.
    ASSERT_EQ(GeosValid(polygon), c.valid) << c.name << ": the table's own answer";
    EXPECT_EQ(sim::IsRegularPolygon(polygon), c.valid) << c.name;
  }
}

// A star-shaped shell and small holes on an integer grid, so that rings touch and cross often.
sim::PolygonRings RandomPolygon(std::mt19937& random) {
  // Gives 0 to n - 1. The standard fixes the sequence of mt19937 but not the results of its
  // distributions, so the remainder gives the same picks with any library.
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  std::vector<Ring> rings(1);
  const int corners = 4 + pick(24);
  for (int i = 0; i < corners; ++i) {
    // From 4 to 27 corners at even angles, 8 to 15 from the centre. Rounding to whole numbers puts
    // some on the same spot or in line with others.
    const double angle = 6.283185307179586 * i / corners, radius = 8 + pick(8);
    rings[0].push_back({std::round(radius * std::cos(angle)), std::round(radius * std::sin(angle))});
    // Now and then a corner is repeated, which must not change the answer.
    if (pick(20) == 0) rings[0].push_back(rings[0].back());
  }
  rings[0].push_back(rings[0][0]);
  const int holes = 1 + pick(12);
  for (int h = 0; h < holes; ++h) {
    // Whole coordinates from -12 to 12, so a hole may also start outside the shell.
    API_Coord start = {double(pick(25) - 12), double(pick(25) - 12)};
    // The ring has at least corners + 1 entries by now, so the index is within it even when no
    // corner was repeated.
    if (pick(4) == 0) start = rings[0][size_t(pick(corners))];  // on the shell
    // The signs lead from the start towards the centre, so that a hole begun on the shell often
    // lies inside it. From (6, -4) with a = 2 and b = 3 the next corners are (4, -4) and (4, -1).
    const double a = 1 + pick(3), b = 1 + pick(3), toward = start.x > 0 ? -1 : 1, up = start.y > 0 ? -1 : 1;
    Ring hole = {start, {start.x + toward * a, start.y}, {start.x + toward * a, start.y + up * b}};
    // A fourth corner turns the triangle into a rectangle.
    if (pick(2) == 0) hole.push_back({start.x, start.y + up * b});
    // Puts the start in a second time. In the first two places that is a mere repeated point;
    // further on the ring comes back to its start midway and touches itself or folds up.
    if (pick(15) == 0) hole.insert(hole.begin() + pick(int(hole.size())), hole[0]);
    // Closes the ring, and has to come after the insertion, which works on the open one.
    hole.push_back(start);
    if (pick(2) == 0) hole = Reversed(hole);
    rings.push_back(hole);
  }
  return RingsOf(rings);
}

TEST(MeshOutlineCheckTest, SeededRandomPolygonsGetGeosAnswer) {
  std::mt19937 random(20270102);
  int valid = 0;
  for (int i = 0; i < 20000; ++i) {
    const sim::PolygonRings polygon = RandomPolygon(random);
    const bool expected = GeosValid(polygon);
    valid += expected;
    // Stops at the first difference and prints the polygon, which can be given to GEOS as it
    // stands.
    ASSERT_EQ(sim::IsRegularPolygon(polygon), expected) << Wkt(polygon);
  }
  // With few valid polygons, agreement would say little about the cases the check has to accept.
  EXPECT_GT(valid, 2000) << "enough valid polygons to tell the checks apart";
}

// A ring round a circle whose points jump back now and then: small loops that cross the ring.
sim::PolygonRings LoopingRing(std::mt19937& random, int points) {
  Ring ring;
  for (int i = 0; i < points; ++i) {
    // About one point in five lies 2.5 steps back: point 10 falls at 7.5, so the ring runs 9, 7.5,
    // 11 and passes over its own track.
    const double back = random() % 5 == 0 ? -2.5 : 0, angle = 6.283185307179586 * (i + back) / points;
    // Radii of 100, 101 or 102 keep the forward and backward sides off one another's line, so that
    // they cross rather than overlap.
    const double radius = 100 + double(random() % 3);
    ring.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  // Copies the first point instead of computing it again, since the cosine and sine of a full turn
  // need not give exactly the same numbers.
  ring.push_back(ring[0]);
  return RingsOf({ring});
}

TEST(MeshOutlineCheckTest, PiecesOfSelfCrossingRingsGetGeosAnswer) {
  std::mt19937 random(7);
  int holes = 0;
  for (int i = 0; i < 40; ++i) {
    // Rings of 200 to 2150 points.
    const sim::PolygonRings ring = LoopingRing(random, 200 + 50 * i);
    EXPECT_EQ(sim::IsRegularPolygon(ring), GeosValid(ring));
    for (sim::PolygonPiece& piece : sim::RegularPieces(ring)) {
      // The ends hold the unused entry and the shell's end before any hole's, hence the 2.
      holes += int(piece.rings.ends.size()) - 2;
      ASSERT_EQ(sim::IsRegularPolygon(piece.rings), GeosValid(piece.rings)) << Wkt(piece.rings);
      // The same piece with one hole moved: across the shell, out of it, or onto another hole.
      if (piece.rings.ends.size() > 2) {
        // Ring 2 is the first hole, and its entries run from just after the shell's end to its own
        // end.
        const Int32 from = piece.rings.ends[1] + 1, to = piece.rings.ends[2];
        const double dx = double(random() % 7) - 3, dy = double(random() % 7) - 3;
        // The closing point moves with the rest, so the ring stays closed. The shift is -3 to 3 in
        // whole steps each way and may be zero, which leaves the piece as it was.
        for (Int32 k = from; k <= to; ++k) piece.rings.coords[size_t(k)].x += dx, piece.rings.coords[size_t(k)].y += dy;
        ASSERT_EQ(sim::IsRegularPolygon(piece.rings), GeosValid(piece.rings)) << Wkt(piece.rings);
      }
    }
  }
  // Without holes among the pieces the part that moves one would hardly run, and the test would
  // pass on shells alone.
  EXPECT_GT(holes, 100) << "pieces with holes, which touch the shell where the ring crossed itself";
}

}  // namespace

namespace {

// The regularisation against GEOS's repair of the same polygon: the same region, as pieces GEOS
// takes as valid that do not overlap, each vertex's ancestry its given index.
class RegionTest : public ::testing::Test {
protected:
  static GEOSContextHandle_t Geos() {
    static GEOSContextHandle_t context = GEOS_init_r();
    return context;
  }
  // The caller owns the geometry and has to destroy it; it is null when the text cannot be read.
  static GEOSGeometry* Read(const std::string& wkt) {
    GEOSWKTReader* reader = GEOSWKTReader_create_r(Geos());
    GEOSGeometry* g = GEOSWKTReader_read_r(Geos(), reader, wkt.c_str());
    GEOSWKTReader_destroy_r(Geos(), reader);
    return g;
  }
  static double Area(const GEOSGeometry* g) {
    double area = -1;
    GEOSArea_r(Geos(), g, &area);
    return area;
  }
  // Area of ring k, positive when it runs counter-clockwise. Coordinates are taken relative to the
  // ring's first point, so that a small ring far from the origin does not lose its digits in large
  // products. For Square(0, 0, 10) the sides add 0, 100, 100 and 0, which halves to 100.
  static double SignedArea(const sim::PolygonRings& rings, size_t k) {
    double area = 0;
    const API_Coord& o = rings.coords[size_t(rings.ends[k - 1] + 1)];
    for (Int32 i = rings.ends[k - 1] + 1; i < rings.ends[k]; ++i) {
      const API_Coord &a = rings.coords[size_t(i)], &b = rings.coords[size_t(i) + 1];
      area += (a.x - o.x) * (b.y - o.y) - (b.x - o.x) * (a.y - o.y);
    }
    return area / 2;
  }
  // Orders points by x and then by y, so the lowest point of a ring is its leftmost, and the lower
  // one where two share that x.
  static bool Lower(const API_Coord& a, const API_Coord& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

  // What is wrong with the pieces as the given polygon's region, empty when nothing is.
  static std::string Fault(const sim::PolygonRings& given, const std::vector<sim::PolygonPiece>& pieces, bool ordered) {
    // The extremes start at the infinities so that the first point replaces them, and entry 0 is
    // left out because it is no point of the polygon.
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (size_t i = 1; i < given.coords.size(); ++i)
      x0 = std::min(x0, given.coords[i].x), x1 = std::max(x1, given.coords[i].x), y0 = std::min(y0, given.coords[i].y),
      y1 = std::max(y1, given.coords[i].y);
    // Scales with the area of the polygon's extent: a 10 by 10 square allows 1e-10. A ring
    // collapsed onto a horizontal or vertical line allows 0, so there the areas must agree
    // exactly.
    const double tolerance = 1e-12 * (x1 - x0) * (y1 - y0);
    std::string parts, fault;
    double sum = 0;
    for (size_t p = 0; p < pieces.size(); ++p) {
      const sim::PolygonPiece& piece = pieces[p];
      const sim::PolygonRings& rings = piece.rings;
      // Both validity tests come first, as the area and union steps further down mean little for
      // invalid pieces.
      if (!sim::IsRegularPolygon(rings) || !GeosValid(rings)) return "piece " + std::to_string(p) + " is not valid: " + Wkt(rings);
      for (size_t k = 1; k < rings.ends.size(); ++k) {
        const double area = SignedArea(rings, k);
        // The shell must be positive and holes negative. This also makes the sum the net area of
        // the pieces, with the holes taken off.
        if (k == 1 ? area <= 0 : area >= 0) return "piece " + std::to_string(p) + " ring " + std::to_string(k) + " runs the wrong way";
        sum += area;
      }
      if (piece.ancestry.size() != rings.coords.size()) return "ancestry of another length";
      for (size_t i = 1; i < rings.coords.size(); ++i) {
        Int32 first = 0;
        // The expected ancestry is the first given entry with exactly these coordinates, or 0 if
        // there is none. With (10, 10) given at entries 4, 5 and 6 it is 4, and a closing point
        // gets the index of the ring's first point.
        for (size_t j = 1; j < given.coords.size() && first == 0; ++j)
          if (given.coords[j].x == rings.coords[i].x && given.coords[j].y == rings.coords[i].y) first = Int32(j);
        if (piece.ancestry[i] != first) return "piece " + std::to_string(p) + " point " + std::to_string(i) + ": ancestry " +
                                                 std::to_string(piece.ancestry[i]) + ", not " + std::to_string(first);
      }
      if (ordered) {
        for (size_t k = 1; k < rings.ends.size(); ++k)
          for (Int32 i = rings.ends[k - 1] + 1; i <= rings.ends[k]; ++i)
            if (Lower(rings.coords[size_t(i)], rings.coords[size_t(rings.ends[k - 1] + 1)])) return "a ring not begun at its lowest point";
        // Pieces go by the first point of their shells; two that begin at the same point may stand
        // in either order.
        if (p > 0 && Lower(rings.coords[1], pieces[p - 1].rings.coords[1])) return "pieces out of order";
      }
      // Dropping the 7 letters of POLYGON leaves the bracketed rings, which is how a multipolygon
      // lists its parts.
      parts += (p > 0 ? "," : "") + Wkt(rings).substr(7);
    }
    // A failed step gives null, which the steps after it pass on, so a single test at the end
    // catches them all.
    GEOSGeometry* polygon = Read(Wkt(given));
    GEOSGeometry* reference = polygon == nullptr ? nullptr : GEOSMakeValid_r(Geos(), polygon);
    // An empty list has its own spelling, since empty brackets are not valid text for a
    // multipolygon.
    GEOSGeometry* ours = Read(parts.empty() ? "MULTIPOLYGON EMPTY" : "MULTIPOLYGON(" + parts + ")");
    // The union dissolves sides that pieces share and counts an overlap once. Two 10 by 10 squares
    // overlapping by 25 have a sum of 200 but a union of 175, which the last comparison reports.
    GEOSGeometry* merged = ours == nullptr ? nullptr : GEOSUnaryUnion_r(Geos(), ours);
    GEOSGeometry* apart = merged == nullptr || reference == nullptr ? nullptr : GEOSSymDifference_r(Geos(), merged, reference);
    if (apart == nullptr) fault = "GEOS failed";
    else if (Area(apart) > tolerance) fault = "a region apart from GEOS's by " + std::to_string(Area(apart));
    else if (std::fabs(Area(merged) - sum) > tolerance) fault = "pieces overlapping by " + std::to_string(sum - Area(merged));
    // Runs on failure too, where some of the five are null.
    for (GEOSGeometry* g : {polygon, reference, ours, merged, apart})
      if (g != nullptr) GEOSGeom_destroy_r(Geos(), g);
    return fault;
  }

  // Both the faces' pieces, where they answer, and the regularisation's, which always does.
  static void Check(const sim::PolygonRings& given, bool facesAnswer) {
    std::vector<sim::PolygonPiece> pieces;
    const bool answered = sim::FacePieces(given, pieces);
    // A false here does not demand a refusal: FacePieces may still answer, and its pieces are then
    // checked like the others.
    if (facesAnswer) {
      // A failed ASSERT leaves only this function, so a calling loop goes on to its next polygon.
      ASSERT_TRUE(answered) << Wkt(given);
    }
    if (answered) {
      ASSERT_EQ(Fault(given, pieces, true), "") << Wkt(given);
    }
    // The order of pieces and starting points is asked of RegularPieces just when FacePieces
    // answered; otherwise the region, directions and ancestry have to do.
    ASSERT_EQ(Fault(given, sim::RegularPieces(given), answered), "") << Wkt(given);
  }
};

TEST_F(RegionTest, HandMadeRingsGiveGeosRegion) {
  const Ring shell = Square(0, 0, 10);
  const struct {
    const char* name;
    std::vector<Ring> rings;
    // True where FacePieces must answer by itself; false leaves that open.
    bool facesAnswer;
  } cases[] = {
      {"a square", {shell}, true},
      {"a bow tie", {Ring(kBowTie.begin() + 1, kBowTie.end())}, true},
      {"a figure eight touching at a vertex", {{{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 5}, {0, 0}}}, true},
      {"a loop inside touching the ring: a hole", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}, {5, 6}, {5, 4}, {0, 5}, {0, 0}}}, true},
      {"a loop outside touching the ring", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}, {-5, 4}, {-5, 6}, {0, 5}, {0, 0}}}, true},
      {"a spike outward", {{{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 15}, {5, 10}, {0, 10}, {0, 0}}}, true},
      {"a spike inward", {{{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 5}, {5, 10}, {0, 10}, {0, 0}}}, true},
      {"a spike across, its halves one region", {{{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 0}, {5, 10}, {0, 10}, {0, 0}}}, false},
      {"a spike across and out", {{{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, -5}, {5, 10}, {0, 10}, {0, 0}}}, false},
      {"two squares overlapping, one ring", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}, {0, 0}}},
       false},
      {"a side run twice the same way", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 2}, {-10, 2}, {-10, 8}, {0, 8}, {0, 0}}}, false},
      {"a notch", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 8}, {5, 8}, {5, 2}, {0, 2}, {0, 0}}}, true},
      {"a side of a hole run again by another",
       {{{1, 3}, {0, 4}, {2, 0}, {3, 1}, {1, 3}}, {{2, 2}, {1, 2}, {2, 1}, {2, 2}}, {{2, 1}, {2, 4}, {0, 1}, {2, 1}}},
       false},
      {"a ring run twice", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}}, false},
      {"a square in a square, one ring", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {2, 2}, {2, 8}, {8, 8}, {8, 2}, {2, 2}, {0, 0}}}, true},
      {"repeated points", {{{0, 0}, {0, 0}, {10, 0}, {10, 10}, {10, 10}, {10, 10}, {0, 10}, {0, 0}}}, true},
      {"a collapsed ring", {{{0, 0}, {10, 0}, {5, 0}, {0, 0}}}, true},
      {"a hole apart from the shell", {shell, Square(2, 2, 2)}, false},
      {"a hole touching the shell", {shell, {{0, 5}, {2, 6}, {2, 4}, {0, 5}}}, true},
      {"a hole crossing the shell", {shell, Square(8, 8, 4)}, true},
      {"a hole on the shell's line", {shell, Square(0, 0, 5)}, false},
      {"a hole equal to the shell", {shell, shell}, false},
      {"holes crossing each other and the shell", {shell, Square(-2, 3, 5), Square(1, 1, 5)}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Check(RingsOf(c.rings), c.facesAnswer);
  }
}

TEST_F(RegionTest, SelfCrossingStarsGiveGeosRegion) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> angle(0, 6.283185307179586), radius(1, 50);
  for (int i = 0; i < 400; ++i) {
    Ring ring;
    // From 3 to 32 points at random angles and distances, taken in no order round the centre, so
    // the sides cross many times.
    for (int k = 0, n = 3 + int(random() % 30); k < n; ++k) {
      const double a = angle(random), r = radius(random);
      ring.push_back({r * std::cos(a), r * std::sin(a)});
      // One point in ten or so is repeated, giving sides of no length.
      if (random() % 10 == 0) ring.push_back(ring.back());
    }
    ring.push_back(ring[0]);
    Check(RingsOf({ring}), true);
  }
}

TEST_F(RegionTest, LoopingRingsGiveGeosRegion) {
  std::mt19937 random(7);
  // Rings of 200 to 1650 points, for which FacePieces must always answer.
  for (int i = 0; i < 30; ++i) Check(LoopingRing(random, 200 + 50 * i), true);
}

// Spikes out and back along the same line, some crossing the ring, some in a loop's hole.
TEST_F(RegionTest, RingsWithSpikesGiveGeosRegion) {
  std::mt19937 random(5);
  for (int i = 0; i < 200; ++i) {
    const sim::PolygonRings looping = LoopingRing(random, 100);
    // Leaves out the unused entry 0 and the closing point, so that the loop below meets each
    // corner once.
    Ring ring(looping.coords.begin() + 1, looping.coords.end() - 1), spiked;
    for (const API_Coord& c : ring) {
      spiked.push_back(c);
      if (random() % 8 != 0) continue;
      const double length = double(1 + random() % 20), a = double(random() % 628) / 100;
      // Out to a tip 1 to 20 away in any direction, then back to the very same point, so the spike
      // encloses nothing and must not change the region.
      spiked.push_back({c.x + length * std::cos(a), c.y + length * std::sin(a)});
      spiked.push_back(c);
    }
    // The closing point was left out above, so the ring is closed again here.
    spiked.push_back(spiked[0]);
    Check(RingsOf({spiked}), false);
  }
}

// Rings and holes on a small grid: sides that overlap, run twice, touch and cross at vertices.
TEST_F(RegionTest, GridRingsGiveGeosRegion) {
  std::mt19937 random(3);
  // Only 25 places exist, so points often coincide and sides often share a line. The braces fix
  // the order of the two draws, x before y.
  auto point = [&] { return API_Coord{double(random() % 5), double(random() % 5)}; };
  for (int i = 0; i < 1500; ++i) {
    std::vector<Ring> rings;
    // One to three rings of 3 to 10 random points. Nothing keeps the later ones inside the first,
    // so holes may cross it, cover it or lie outside.
    for (int k = 0, count = 1 + int(random() % 3); k < count; ++k) {
      Ring ring;
      for (int j = 0, n = 3 + int(random() % 8); j < n; ++j) ring.push_back(point());
      ring.push_back(ring[0]);
      rings.push_back(ring);
    }
    Check(RingsOf(rings), false);
  }
  // Goes on with the same generator, so a change to the loop above also changes the polygons drawn
  // here.
  for (int i = 0; i < 1000; ++i) Check(RandomPolygon(random), false);
}

}  // namespace

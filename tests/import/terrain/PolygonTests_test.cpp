// The point tests against a boundary ring: corners and edges under the near-the-edge rule, the
// inside test's crossings, and the same answer on every call.
#include <gtest/gtest.h>

#include "import/terrain/PolygonTests.hpp"
#include "support/CaseNames.hpp"

namespace {

// The diagonal is left open and has a single edge, index 0. The square repeats its first point, so
// its left side is a real edge, index 3.
const PointList kDiagonal = {{0, 0, 0}, {10, 10, 0}};
const PointList kSquare = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};

// The edge is the index of the point the edge starts from, or -1 when the hit is a corner. In rows
// that miss, its value is not compared.
struct OnEdgeCase {
  const char* name;
  API_Coord3D point;
  const PointList* ring;
  bool on;
  Int32 edge;
};

// The limit is a distance of 0.01 measured square to the edge, not along y. On the diagonal an
// offset of 0.01 in y is about 0.007 away and hits, while 0.02 is about 0.014 away and misses.
const OnEdgeCase kOnEdgeCases[] = {
    {"corner within 0.01", {10.005, 9.995, 0}, &kSquare, true, -1},
    {"corner wins over its edges", {0.009, 0.001, 0}, &kSquare, true, -1},
    {"0.02 beside an edge", {10.02, 5, 0}, &kSquare, false, 0},
    {"near a long diagonal", {5, 5.01, 0}, &kDiagonal, true, 0},
    // The slope rule took (5, 5.02) and refused (9.9, 9.902): distance decides now.
    {"0.014 off a diagonal", {5, 5.02, 0}, &kDiagonal, false, 0},
    {"near the diagonal's second end", {9.9, 9.902, 0}, &kDiagonal, true, 0},
    {"0.04 off a diagonal", {5, 5.06, 0}, &kDiagonal, false, 0},
    {"extension beyond the second end", {12, 12, 0}, &kDiagonal, false, 0},
    {"extension before the first end", {-1, -1, 0}, &kDiagonal, false, 0},
    {"bottom edge", {5, 0.009, 0}, &kSquare, true, 0},
    {"right edge", {9.991, 5, 0}, &kSquare, true, 1},
    {"top edge from outside", {5, 10.009, 0}, &kSquare, true, 2},
    {"left edge", {0, 5, 0}, &kSquare, true, 3},
    {"inside, off every edge", {5, 5, 0}, &kSquare, false, 0},
};

class PointOnPolygonEdgeTable : public ::testing::TestWithParam<OnEdgeCase> {};

TEST_P(PointOnPolygonEdgeTable, AnswersAndEdge) {
  const OnEdgeCase& c = GetParam();
  // A start value that no row expects, so a write on a miss would show.
  Int32 edge = 77;
  EXPECT_EQ(PointOnPolygonEdge(c.point, *c.ring, edge), c.on);
  EXPECT_EQ(edge, c.on ? c.edge : 77) << "the index is set only on a hit";
  EXPECT_EQ(IsPointOnPolygonEdge(c.point, *c.ring), c.on);
}

// GoogleTest finds this through the argument's type, so it must stay in the same namespace as the
// struct; without it a case prints as raw bytes.
void PrintTo(const OnEdgeCase& c, std::ostream* out) { *out << c.name; }
INSTANTIATE_TEST_SUITE_P(Cases, PointOnPolygonEdgeTable, ::testing::ValuesIn(kOnEdgeCases), CaseNamed());

// The point (2, 0.001) is within reach of edges 0, 2 and 3, and the lowest index must win. A ring
// whose only edge has next to no length, or an empty ring, gives no hit.
TEST(PointOnPolygonEdge, EdgesWithoutLengthArePassedOverAndTheFirstMatchWins) {
  // Edge 1 has no length; edges 2 and 3 run over the same line.
  const PointList ring = {{0, 0, 0}, {5, 0, 0}, {5, 0.000001, 0}, {0, 0, 0}, {5, 0, 0}};
  Int32 edge = 0;
  ASSERT_TRUE(PointOnPolygonEdge({2, 0.001, 0}, ring, edge));
  EXPECT_EQ(edge, 0);
  const PointList degenerate = {{0, 0, 0}, {0.000001, 0.000002, 0}};
  EXPECT_FALSE(IsPointOnPolygonEdge({0.5, 0.5, 0}, degenerate));
  EXPECT_FALSE(IsPointOnPolygonEdge({1, 1, 0}, {}));
}

struct InsideCase {
  const char* name;
  API_Coord3D point;
  bool inside;
};

// The test counts the crossings of a ray towards greater x. Points on the boundary are inside, but
// a point merely level with an edge or corner is not: from (-3, 10) the ray meets both top corners
// and the answer must still be outside.
const InsideCase kSquareCases[] = {
    {"centre", {5, 5, 0}, true},
    {"right of it", {15, 5, 0}, false},
    {"left of it", {-5, 5, 0}, false},
    {"above it", {5, 15, 0}, false},
    {"level with the bottom edge", {15, 0, 0}, false},
    {"level with a corner, ray through two corners", {-3, 10, 0}, false},
    {"near a corner inside", {0.5, 9.5, 0}, true},
    {"on an edge counts inside", {10, 5, 0}, true},
    {"on a corner counts inside", {0, 10, 0}, true},
};

class PointInSquareTable : public ::testing::TestWithParam<InsideCase> {};

TEST_P(PointInSquareTable, Answers) {
  EXPECT_EQ(PointInPolygon(GetParam().point, kSquare), GetParam().inside) << GetParam().name;
}

void PrintTo(const InsideCase& c, std::ostream* out) { *out << c.name; }
INSTANTIATE_TEST_SUITE_P(Cases, PointInSquareTable, ::testing::ValuesIn(kSquareCases), CaseNamed());

// From (1, 5) the two slanted edges that end at (6, 5) and (9, 5) both lie above the ray, so they
// must count alike. Both or neither, with the side at x = 10, gives an odd count; one alone would
// give an even count and the wrong answer.
TEST(PointInPolygon, RaysThroughRingPointsCountOnce) {
  // A ring with a spike: the ray from (1, 5) runs through the points (6, 5) and (9, 5).
  const PointList ring = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {9, 5, 0}, {6, 5, 0}, {3, 10, 0}, {0, 10, 0}, {0, 0, 0}};
  EXPECT_TRUE(PointInPolygon({1, 5, 0}, ring));
  EXPECT_FALSE(PointInPolygon({7.5, 7, 0}, ring)) << "in the notch";
  EXPECT_TRUE(PointInPolygon({7.5, 3, 0}, ring));
}

// The point asked for is the ring's own point, which on a full ring would count as inside as a
// corner does.
TEST(PointInPolygon, RingsOfFewerThanTwoPointsHoldNothing) {
  EXPECT_FALSE(PointInPolygon({0, 0, 0}, {{0, 0, 0}}));
  EXPECT_FALSE(PointInPolygon({0, 0, 0}, {}));
}

// One point inside, one outside, one on an edge and one level with a corner: no answer may depend
// on the calls before it.
TEST(PointInPolygon, SameAnswerOnEveryCall) {
  const API_Coord3D points[] = {{5, 5, 0}, {15, 5, 0}, {0, 5, 0}, {-3, 10, 0}};
  for (const API_Coord3D& p : points) {
    const bool first = PointInPolygon(p, kSquare);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(PointInPolygon(p, kSquare), first);
  }
}

TEST(IntersectLines, CrossingDiagonals) {
  const API_Coord c = IntersectLines({0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 0, 0});
  EXPECT_DOUBLE_EQ(c.x, 0.5);
  EXPECT_DOUBLE_EQ(c.y, 0.5);
}

// The difference of 0.5 is exact in binary, so the second check meets the tolerance itself, free
// of rounding.
TEST(NearlyEqual, StrictlyBelowTheTolerance) {
  EXPECT_TRUE(NearlyEqual(1, 1.004, 0.005));
  EXPECT_FALSE(NearlyEqual(1, 1.5, 0.5));
}

}  // namespace

// The labelled ring under many insertions into one edge, each halving the same gap of labels
// until they are spread again: the same edges found and the same ring written as a vector that
// shifts on every insertion.
#include <gtest/gtest.h>

#include "import/terrain/BoundaryRing.hpp"

namespace {

TEST(BoundaryRing, InsertionsCrowdedIntoOneEdgeKeepRingOrder) {
  PointList literal = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
  BoundaryRing ring(literal, std::vector<double>(literal.size(), 15));
  // Each point lies on the edge from the one before it to (10, 0): every insertion halves the
  // same gap of labels. Now and then one goes back near the start.
  for (int k = 0; k < 850; ++k) {
    const double x = k % 97 == 0 ? 0.05 + 0.011 * (k / 97) : 0.5 + 0.011 * k;
    const API_Coord3D p = {x, k % 2 == 0 ? 0.001 : -0.001, double(k)};
    Int32 edge = 0;
    const bool literalHit = PointOnPolygonEdge(p, literal, edge) && edge >= 0;
    uint32_t start = 0;
    ASSERT_EQ(ring.EdgeAt(p, start), literalHit) << k;
    if (!literalHit) continue;
    literal.insert(literal.begin() + edge + 1, p);
    ring.InsertAfter(start, p, 15);
  }
  PointList written;
  std::vector<double> radius;
  ring.WriteBack(written, radius);
  ASSERT_EQ(written.size(), literal.size());
  ASSERT_GT(written.size(), 800u) << "more insertions than the 60 halvings a gap of labels takes";
  for (size_t i = 0; i < written.size(); ++i) ASSERT_EQ(written[i].z, literal[i].z) << i;
}

// Points inserted one by one along a long edge, walking away from either end or in from both:
// whichever part of each split is the shorter, every answer is the literal walk's.
TEST(BoundaryRing, InsertionsAlongALongEdgeFindTheLiteralEdges) {
  struct Walk {
    const char* name;
    double (*x)(int k);
  };
  const Walk walks[] = {
      {"from the start", [](int k) { return 1.0 + 2.0 * k; }},
      {"from the end", [](int k) { return 1999.0 - 2.0 * k; }},
      {"from both ends", [](int k) { return k % 2 == 0 ? 1.0 + k : 1999.0 - k; }},
  };
  for (const Walk& walk : walks) {
    SCOPED_TRACE(walk.name);
    PointList literal = {{0, 0, 0}, {2000, 0, 0}, {2000, 50, 0}, {0, 50, 0}, {0, 0, 0}};
    BoundaryRing ring(literal, std::vector<double>(literal.size(), 15));
    for (int k = 0; k < 900; ++k) {
      const API_Coord3D p = {walk.x(k), 0.001, double(k + 1)};
      Int32 edge = 0;
      const bool literalHit = PointOnPolygonEdge(p, literal, edge) && edge >= 0;
      uint32_t start = 0;
      ASSERT_EQ(ring.EdgeAt(p, start), literalHit) << k;
      ASSERT_TRUE(literalHit) << k;
      literal.insert(literal.begin() + edge + 1, p);
      ring.InsertAfter(start, p, 15);
    }
    // A point on the top edge and one on every piece of the bottom one.
    for (const API_Coord3D& q : {API_Coord3D{1000, 50, 0}, API_Coord3D{0.5, 0, 0}, API_Coord3D{1999.5, 0, 0}}) {
      Int32 edge = 0;
      uint32_t start = 0;
      ASSERT_EQ(ring.EdgeAt(q, start), PointOnPolygonEdge(q, literal, edge) && edge >= 0);
    }
    PointList written;
    std::vector<double> radius;
    ring.WriteBack(written, radius);
    ASSERT_EQ(written.size(), literal.size());
    for (size_t i = 0; i < written.size(); ++i) ASSERT_EQ(written[i].z, literal[i].z) << i;
  }
}

}  // namespace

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

}  // namespace

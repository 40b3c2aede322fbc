// The boundary's index and the growing ring over a ring of many long edges, as a hostile area
// file gives it: built in bounded memory, they answer as the whole-ring tests do.
#include <gtest/gtest.h>

#include <cmath>

#include "import/terrain/BoundaryIndex.hpp"
#include "import/terrain/BoundaryRing.hpp"

namespace {

TEST(BoundaryIndex, ARingOfManyLongEdgesAnswersAsTheWholeRing) {
  // 256 points on a circle of 50,000 km radius: every edge some 1,200 km, 600,000 cells of the grid.
  PointList ring;
  const double radius = 5e7;
  for (int i = 0; i < 256; ++i) {
    const double angle = 2 * M_PI * i / 256;
    ring.push_back({radius * std::cos(angle), radius * std::sin(angle), 0});
  }
  ring.push_back(ring.front());
  const BoundaryIndex index(ring);
  const API_Coord3D points[] = {{0, 0, 0},       {radius * 0.99, 0, 0}, {radius * 1.01, 0, 0},
                                {ring[3].x, ring[3].y, 0},             {(ring[7].x + ring[8].x) / 2, (ring[7].y + ring[8].y) / 2, 0},
                                {-radius, -radius, 0}};
  for (const API_Coord3D& p : points) {
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
    EXPECT_EQ(index.Inside(p), PointInPolygon(p, ring));
    EXPECT_EQ(index.OnBoundary(p), IsPointOnPolygonEdge(p, ring));
  }
  BoundaryRing growing(ring, std::vector<double>(ring.size(), 15.0));
  uint32_t edge = 0;
  ASSERT_TRUE(growing.EdgeAt(points[4], edge));
  EXPECT_EQ(edge, 7u);
  EXPECT_FALSE(growing.EdgeAt(points[0], edge));
}

}  // namespace

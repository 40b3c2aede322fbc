// The ring's points by position against a walk over every held point of the range: the same
// nearest point (the first of equal ones) and the same first point within the square.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "import/terrain/RingRangeIndex.hpp"

namespace {

// Half the side of the square around a that just reaches b: offsets of 3 and 4 give 4.
double SquareDistance(const API_Coord3D& a, const API_Coord3D& b) {
  return std::max(std::fabs(a.x - b.x), std::fabs(a.y - b.y));
}

TEST(RingRangeIndex, QueriesGiveTheWalksOverEveryHeldPoint) {
  std::mt19937_64 random(7);
  auto coordinate = [&] { return double(random() % 40) / 4; };  // a coarse grid: many equal distances
  PointList ring;
  for (int i = 0; i < 700; ++i) ring.push_back({coordinate(), coordinate(), 0});
  RingRangeIndex index(ring);
  std::vector<bool> held(ring.size(), false);
  for (int round = 0; round < 4000; ++round) {
    // 500 draws with repeats over 700 points: the queries meet an almost empty index first and
    // never a full one.
    if (round % 8 == 0) {
      const uint32_t k = uint32_t(random() % ring.size());
      index.Hold(k);
      held[k] = true;
    }
    const API_Coord3D p = {coordinate() + 0.1, coordinate(), 0};
    // from can equal the ring's size, and to can lie before from or up to 9 past the end. The walk
    // below clamps to, so the index has to accept such ranges as well.
    uint32_t from = uint32_t(random() % (ring.size() + 1)), to = uint32_t(random() % (ring.size() + 10));
    const double below = double(random() % 50) / 10;
    bool expectNearest = false, expectFirst = false;
    uint32_t nearest = 0, first = 0;
    // Starting at the bound makes it strict: a point at exactly that distance is not found.
    double least = below;
    for (uint32_t k = from; k < std::min<uint32_t>(to, uint32_t(ring.size())); ++k) {
      if (!held[k]) continue;
      const double d = SquareDistance(ring[k], p);
      if (d < least) least = d, nearest = k, expectNearest = true;
      if (d < below && !expectFirst) first = k, expectFirst = true;
    }
    SCOPED_TRACE(testing::Message() << "round " << round << ", positions " << from << " to " << to);
    uint32_t found = 0;
    double distance = 0;
    ASSERT_EQ(index.NearestIn(p, from, to, below, found, distance), expectNearest);
    if (expectNearest) {
      EXPECT_EQ(found, nearest);
      EXPECT_EQ(distance, least);
    }
    ASSERT_EQ(index.FirstIn(p, from, to, below, found), expectFirst);
    if (expectFirst) {
      EXPECT_EQ(found, first);
    }
  }
}

TEST(RingRangeIndex, AnEmptyRingOrRangeHoldsNothing) {
  const PointList none;
  uint32_t k = 0;
  double d = 0;
  EXPECT_FALSE(RingRangeIndex(none).NearestIn({0, 0, 0}, 0, 5, 10, k, d));
  const PointList one = {{1, 1, 0}};
  RingRangeIndex index(one);
  index.Hold(0);
  // Position 0 is held and on the spot, yet the range from 1 to 1 is empty.
  EXPECT_FALSE(index.FirstIn({1, 1, 0}, 1, 1, 10, k));
  EXPECT_FALSE(index.NearestIn({1, 1, 0}, 0, 1, 0, k, d)) << "nothing lies below a distance of 0";
  // A bound just above 0 is enough for a point on the spot, at distance 0.
  ASSERT_TRUE(index.NearestIn({1, 1, 0}, 0, 1, 1e-300, k, d));
  EXPECT_EQ(d, 0);
}

}  // namespace

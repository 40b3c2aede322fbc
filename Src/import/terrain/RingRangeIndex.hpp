// Points of a ring by their position in it, each subtree of positions with the box of the points
// it holds: the nearest held point within a range of positions, in the measure of a square
// (the larger of the distances in x and in y), costs the few subtrees that come that near. The
// tree's leaves are runs of a few points, so that it takes a fraction of the ring's own memory.
#pragma once
#include <cstdint>
#include <vector>

#include "import/terrain/PolygonTests.hpp"

class RingRangeIndex {
public:
  // Holds none of the ring's points yet; the ring must outlive the index and keep its x and y.
  explicit RingRangeIndex(const PointList& ring);

  // Point k is held from now on; its x and y must be finite.
  void Hold(uint32_t k);

  // Among the held points at positions from..to-1 whose square distance to p is below `below`:
  // the one of least square distance, the first in ring order of equal ones.
  bool NearestIn(const API_Coord3D& p, uint32_t from, uint32_t to, double below, uint32_t& index,
                 double& distance) const;
  // The first held point at positions from..to-1 whose square distance to p is below `below`.
  bool FirstIn(const API_Coord3D& p, uint32_t from, uint32_t to, double below, uint32_t& index) const;

private:
  struct Box {
    double minX, maxX, minY, maxY;
  };
  struct Query;
  // No held point of the node's box can lie nearer to p than this.
  static double LowerBound(const Box& box, const API_Coord3D& p);
  void Nearest(Query& q, size_t node, uint32_t lo, uint32_t hi) const;
  bool First(Query& q, size_t node, uint32_t lo, uint32_t hi) const;

  static constexpr uint32_t Run = 8;  // points of a leaf

  const PointList& ring;
  uint32_t leaves = 1;         // a power of two, at least the ring's runs
  std::vector<Box> boxes;      // a heap: node 1 the root, node leaves + j the run j
  std::vector<uint8_t> held;   // by point
};

/*
 * Answers nearest-point and first-point questions over a range of ring positions with a segment
 * tree of bounding boxes. Hold marks a point and widens the boxes from its leaf up to the root.
 * Both searches descend from the root, skip subtrees outside the range or too far by LowerBound,
 * and test single points only in the leaves. Boxes only ever grow, as a held point is never
 * released.
 */
#include "import/terrain/RingRangeIndex.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// Not a squared length: the larger of the x and y differences, so (3, 4) lies 4 from the origin.
double SquareDistance(const API_Coord3D& a, const API_Coord3D& b) {
  return std::max(std::fabs(a.x - b.x), std::fabs(a.y - b.y));
}

}  // namespace

// The state of one search, shared by its recursive calls. NearestIn starts distance at the limit
// and lets it shrink with each better point, while below stays fixed.
struct RingRangeIndex::Query {
  const API_Coord3D& p;
  uint32_t from, to;
  double below;
  bool found;
  uint32_t index;
  double distance;
};

RingRangeIndex::RingRangeIndex(const PointList& ring) : ring(ring), held(ring.size(), 0) {
  while (size_t(leaves) * Run < ring.size()) leaves *= 2;
  // Node 0 is left unused so that the children of node n are 2n and 2n + 1. A ring of 100 points
  // has 16 leaves and 32 boxes.
  boxes.assign(2 * size_t(leaves), Box{Infinity, -Infinity, Infinity, -Infinity});
}

void RingRangeIndex::Hold(uint32_t k) {
  held[k] = 1;
  // With 16 leaves, point 20 is in run 2, node 18, and the loop below refreshes nodes 9, 4, 2 and
  // 1.
  size_t node = leaves + size_t(k / Run);
  Box& run = boxes[node];
  run = {std::min(run.minX, ring[k].x), std::max(run.maxX, ring[k].x), std::min(run.minY, ring[k].y),
         std::max(run.maxY, ring[k].y)};
  for (node /= 2; node >= 1; node /= 2) {
    const Box &a = boxes[2 * node], &b = boxes[2 * node + 1];
    boxes[node] = {std::min(a.minX, b.minX), std::max(a.maxX, b.maxX), std::min(a.minY, b.minY),
                   std::max(a.maxY, b.maxY)};
  }
}

// Rounding keeps the order of differences taken from the same point, so the bound never passes
// a held point's own distance; an empty box lies infinitely far.
double RingRangeIndex::LowerBound(const Box& box, const API_Coord3D& p) {
  // Inverted bounds mark a node that holds no point yet.
  if (box.minX > box.maxX) return Infinity;
  const double gx = p.x < box.minX ? box.minX - p.x : p.x > box.maxX ? p.x - box.maxX : 0;
  const double gy = p.y < box.minY ? box.minY - p.y : p.y > box.maxY ? p.y - box.maxY : 0;
  return std::max(gx, gy);
}

bool RingRangeIndex::NearestIn(const API_Coord3D& p, uint32_t from, uint32_t to, double below, uint32_t& index,
                               double& distance) const {
  Query q{p, from, std::min<uint32_t>(to, uint32_t(ring.size())), below, false, 0, below};
  if (q.from >= q.to) return false;
  Nearest(q, 1, 0, leaves * Run);
  // With nothing found, the caller's index and distance keep their values.
  if (q.found) index = q.index, distance = q.distance;
  return q.found;
}

// Below what is found so far, or level with it at an earlier position.
void RingRangeIndex::Nearest(Query& q, size_t node, uint32_t lo, uint32_t hi) const {
  if (hi <= q.from || lo >= q.to) return;
  const double bound = LowerBound(boxes[node], q.p);
  // Until a point is found the bound must be strictly under the limit. After that an equal bound
  // still counts if the subtree starts earlier: with point 20 found at distance 3, a subtree from
  // 8 with bound 3 is searched, one from 24 is not. Without this, ties would depend on the order
  // of the visits.
  if (q.found ? (bound > q.distance || (bound == q.distance && lo > q.index)) : !(bound < q.distance)) return;
  if (node >= leaves) {
    for (uint32_t k = std::max(lo, q.from); k < std::min(hi, q.to); ++k) {
      if (!held[k]) continue;
      const double d = SquareDistance(ring[k], q.p);
      if (q.found ? (d < q.distance || (d == q.distance && k < q.index)) : d < q.distance) {
        q.found = true;
        q.index = k;
        q.distance = d;
      }
    }
    return;
  }
  const uint32_t mid = lo + (hi - lo) / 2;
  // The nearer half first, so that the other is mostly passed over.
  if (LowerBound(boxes[2 * node + 1], q.p) < LowerBound(boxes[2 * node], q.p)) {
    Nearest(q, 2 * node + 1, mid, hi);
    Nearest(q, 2 * node, lo, mid);
  } else {
    // Equal bounds take the earlier half first, where the winner of a tie would be.
    Nearest(q, 2 * node, lo, mid);
    Nearest(q, 2 * node + 1, mid, hi);
  }
}

bool RingRangeIndex::FirstIn(const API_Coord3D& p, uint32_t from, uint32_t to, double below,
                             uint32_t& index) const {
  Query q{p, from, std::min<uint32_t>(to, uint32_t(ring.size())), below, false, 0, below};
  if (q.from >= q.to || !First(q, 1, 0, leaves * Run)) return false;
  index = q.index;
  return true;
}

bool RingRangeIndex::First(Query& q, size_t node, uint32_t lo, uint32_t hi) const {
  // A bound under the limit promises no hit, as the near side of a box may be far from its points;
  // the search then goes on to the next subtree.
  if (hi <= q.from || lo >= q.to || !(LowerBound(boxes[node], q.p) < q.below)) return false;
  if (node >= leaves) {
    for (uint32_t k = std::max(lo, q.from); k < std::min(hi, q.to); ++k) {
      if (held[k] && SquareDistance(ring[k], q.p) < q.below) {
        q.index = k;
        return true;
      }
    }
    return false;
  }
  const uint32_t mid = lo + (hi - lo) / 2;
  // The lower positions are searched first and a hit there ends the search, which makes the answer
  // the first in ring order.
  return First(q, 2 * node, lo, mid) || First(q, 2 * node + 1, mid, hi);
}

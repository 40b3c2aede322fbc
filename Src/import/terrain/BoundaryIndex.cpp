/*
 * Sorts the points and edges of a fixed ring into grid cells, so that a query tests just the
 * candidates near it with the exact functions. Edges join consecutive points only, so a closed
 * ring repeats its first point at the end. Inside changes the shared `seen` marks although it is
 * const, so calls on one index must not overlap.
 */
#include "import/terrain/BoundaryIndex.hpp"

#include <algorithm>

BoundaryIndex::BoundaryIndex(const PointList& ring) : ring(ring), points(BoundaryCell), edges(BoundaryCell) {
  for (size_t i = 0; i < ring.size(); ++i) points.AddPoint(uint32_t(i), ring[i].x, ring[i].y);
  for (size_t i = 0; i + 1 < ring.size(); ++i) {
    const uint32_t edge = uint32_t(i);
    // A ring of many long edges (an area file's coordinates are not to be trusted) would fill
    // the grid without end: past the budget, edges are asked every time instead.
    if (double(rows.size()) + SegmentCellsAtMost(ring[i], ring[i + 1]) > RingCellBudget(ring.size())) {
      longEdges.push_back(edge);
      continue;
    }
    const bool registered = edges.ForEachSegmentCell(ring[i], ring[i + 1], EdgeMargin, [&](int64_t cx, int64_t cy) {
      edges.AddToCell(cx, cy, edge);
      rows.push_back({cy, cx, edge});
    });
    if (!registered) longEdges.push_back(edge);
  }
  std::sort(rows.begin(), rows.end());
}

bool BoundaryIndex::OnBoundary(const API_Coord3D& p) const {
  bool on = false;
  points.ForEachNear(p.x, p.y, CornerTolerance, [&](uint32_t i) { on = on || OnRingPoint(p, ring[i]); });
  if (on) return true;
  auto test = [&](uint32_t e) { on = on || OnEdge(p, ring[e], ring[e + 1]); };
  // One cell is enough, since each edge was entered with a margin around its line.
  edges.ForEachInCell(edges.CellOf(p.x), edges.CellOf(p.y), test);
  for (uint32_t e : longEdges) test(e);
  return on;
}

bool BoundaryIndex::Inside(const API_Coord3D& p) const {
  if (ring.size() < 2) return false;
  if (OnBoundary(p)) return true;
  seen.NewQuery();
  bool inside = false;
  auto cross = [&](uint32_t e) {
    // An edge lies in several cells of a row; counted twice, it would flip the result back.
    if (seen.First(e) && RayCrossesEdge(p, ring[e], ring[e + 1])) inside = !inside;
  };
  const int64_t row = edges.CellOf(p.y);
  // Starts at the point's own column, because cells to its left hold nothing the ray can meet
  // there.
  for (auto it = std::lower_bound(rows.begin(), rows.end(), RowEntry{row, edges.CellOf(p.x), 0});
       it != rows.end() && it->row == row; ++it)
    cross(it->edge);
  for (uint32_t e : longEdges) cross(e);
  return inside;
}

bool BoundaryIndex::AnyPointWithin(const API_Coord3D& p, double r) const {
  bool any = false;
  points.ForEachNear(p.x, p.y, r, [&](uint32_t i) {
    any = any || (NearlyEqual(ring[i].x, p.x, r) && NearlyEqual(ring[i].y, p.y, r));
  });
  return any;
}

void BoundaryIndex::PointsWithin(const API_Coord3D& p, double r, std::vector<uint32_t>& out) const {
  out.clear();
  // A radius the grid cannot walk is answered by scanning the ring, which is already in ascending
  // order; the grid's order is not, hence the sort below.
  if (!points.Walkable(r)) {
    for (size_t i = 0; i < ring.size(); ++i) {
      if (NearlyEqual(ring[i].x, p.x, r) && NearlyEqual(ring[i].y, p.y, r)) out.push_back(uint32_t(i));
    }
    return;
  }
  points.ForEachNear(p.x, p.y, r, [&](uint32_t i) {
    if (NearlyEqual(ring[i].x, p.x, r) && NearlyEqual(ring[i].y, p.y, r)) out.push_back(i);
  });
  std::sort(out.begin(), out.end());
}

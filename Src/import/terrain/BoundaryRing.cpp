/*
 * Holds the ring as a linked list that can take new points while it is being searched. Nodes keep
 * their index for good, so order along the ring is read from labels that rise from head to end.
 * The grid stores edge handles, and edgeStart leads from a handle to the node where its edge now
 * begins. EdgeAt finds the edge under a point, InsertAfter splits it there, and WriteBack returns
 * the ring in order.
 */
#include "import/terrain/BoundaryRing.hpp"

#include "import/terrain/BoundaryIndex.hpp"

BoundaryRing::BoundaryRing(const PointList& ring, const std::vector<double>& radius)
    : points(BoundaryCell), edges(BoundaryCell) {
  nodes.reserve(ring.size());
  // Wide gaps let many points go in before labels run out: three points stand at about a quarter,
  // a half and three quarters of the range.
  const uint64_t spacing = ring.empty() ? 0 : (UINT64_MAX / (ring.size() + 1));
  for (size_t i = 0; i < ring.size(); ++i) {
    const uint32_t id = uint32_t(i);
    nodes.push_back({ring[i], i < radius.size() ? radius[i] : 0, spacing * (i + 1), i == 0 ? None : id - 1,
                     i + 1 == ring.size() ? None : id + 1, None});
    points.AddPoint(id, ring[i].x, ring[i].y);
  }
  if (!ring.empty()) head = 0;
  for (uint32_t i = 0; i + 1 < nodes.size(); ++i) AddEdge(i);
}

// The node after `start` must exist and be linked already, since the edge runs to it.
void BoundaryRing::AddEdge(uint32_t start) {
  const uint32_t handle = uint32_t(edgeStart.size());
  edgeStart.push_back(start);
  nodes[start].handle = handle;
  const API_Coord3D &a = nodes[start].p, &b = nodes[nodes[start].next].p;
  const double cells = SegmentCellsAtMost(a, b);
  // Past the budget an edge is asked every time, as in the boundary's index.
  if (double(registeredCells) + cells > RingCellBudget(nodes.size()) || !edges.AddSegment(handle, a, b, EdgeMargin)) {
    longEdges.push_back(handle);
    return;
  }
  registeredCells += size_t(cells);
}

// The edges are asked first: most model vertices lie on none, and then no corner needs asking.
bool BoundaryRing::EdgeAt(const API_Coord3D& p, uint32_t& start) {
  seen.NewQuery();
  uint32_t best = None;
  auto test = [&](uint32_t handle) {
    if (!seen.First(handle)) return;
    const uint32_t u = edgeStart[handle];
    // Of several edges under the point, the first along the ring wins. Indices cannot decide this,
    // as inserted nodes have the highest ones wherever they stand.
    if (best != None && nodes[u].label > nodes[best].label) return;
    if (OnEdge(p, nodes[u].p, nodes[nodes[u].next].p)) best = u;
  };
  edges.ForEachInCell(edges.CellOf(p.x), edges.CellOf(p.y), test);
  for (uint32_t handle : longEdges) test(handle);
  if (best == None) return false;
  bool corner = false;
  points.ForEachNear(p.x, p.y, CornerTolerance, [&](uint32_t i) { corner = corner || OnRingPoint(p, nodes[i].p); });
  // A point on a corner is already in the ring, so it is not reported as splitting an edge.
  if (corner) return false;
  start = best;
  return true;
}

bool BoundaryRing::AnyPointWithin(const API_Coord3D& p, double r) const {
  bool any = false;
  points.ForEachNear(p.x, p.y, r, [&](uint32_t i) {
    any = any || (NearlyEqual(nodes[i].p.x, p.x, r) && NearlyEqual(nodes[i].p.y, p.y, r));
  });
  return any;
}

void BoundaryRing::InsertAfter(uint32_t start, const API_Coord3D& p, double radius) {
  const uint32_t after = nodes[start].next;
  // A gap of 2 is the least that has a whole number strictly inside. Between 10 and 13 the new
  // label is 10 + 3 / 2 = 11. The labels are read again below because Relabel may change both.
  if (nodes[after].label - nodes[start].label < 2) Relabel(start);
  const uint64_t low = nodes[start].label, high = nodes[after].label;
  const uint32_t id = uint32_t(nodes.size());
  const uint32_t handle = nodes[start].handle;
  nodes.push_back({p, radius, low + (high - low) / 2, start, after, None});
  nodes[start].next = id;
  nodes[after].prev = id;
  points.AddPoint(id, p.x, p.y);
  // The whole edge's handle goes with its longer part, whose cells it already holds.
  if (SegmentCellsAtMost(nodes[start].p, p) > SegmentCellsAtMost(p, nodes[after].p)) {
    AddEdge(id);
  } else {
    // If edge 2 to 3 has handle 7 and node 9 is inserted close to 2, handle 7 now begins at 9 and
    // the short edge 2 to 9 gets a new handle. Cells that handle 7 no longer reaches only cost a
    // test that fails.
    edgeStart[handle] = id;
    nodes[id].handle = handle;
    AddEdge(start);
  }
}

// Spreads the labels of a window around `around` evenly, the window doubled until its label
// range leaves a gap of at least its own size between neighbours.
void BoundaryRing::Relabel(uint32_t around) {
  uint32_t first = around, last = around;
  uint64_t count = 1;
  for (uint64_t want = 2;; want *= 2) {
    while (count < want && (nodes[first].prev != None || nodes[last].next != None)) {
      if (nodes[first].prev != None) {
        first = nodes[first].prev;
        ++count;
      }
      if (nodes[last].next != None && count < want) {
        last = nodes[last].next;
        ++count;
      }
    }
    // The labels just outside the window bound the new ones, so order towards the rest of the ring
    // is kept.
    const uint64_t low = nodes[first].prev == None ? 0 : nodes[nodes[first].prev].label;
    const uint64_t high = nodes[last].next == None ? UINT64_MAX : nodes[nodes[last].next].label;
    const uint64_t step = (high - low) / (count + 1);
    const bool whole = nodes[first].prev == None && nodes[last].next == None;
    // Two nodes between labels 100 and 112 give a step of 12 / 3 = 4, which is enough, and get 104
    // and 108. The whole ring is accepted with whatever step it has, as it cannot be widened, and
    // this ends the loop.
    if (step >= count + 2 || whole) {
      uint64_t label = low;
      for (uint32_t u = first;; u = nodes[u].next) {
        label += step;
        nodes[u].label = label;
        if (u == last) break;
      }
      return;
    }
  }
}

void BoundaryRing::WriteBack(PointList& ring, std::vector<double>& radius) const {
  ring.clear();
  radius.clear();
  // Follows the links, since inserted nodes stand at the end of `nodes` and not in their place
  // along the ring.
  for (uint32_t u = head; u != None; u = nodes[u].next) {
    ring.push_back(nodes[u].p);
    radius.push_back(nodes[u].radius);
  }
}

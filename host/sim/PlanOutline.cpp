#include "sim/PlanOutline.hpp"

#include <algorithm>
#include <cmath>

namespace sim {
namespace {

using Corner = std::array<double, 3>;

// An edge of a triangle by its corners, the lesser first, and where it came in the body.
struct Edge {
  Corner from, to;
  size_t order;
  bool reversed;  // from and to swapped against the triangle's own direction
};

Edge EdgeOf(const Corner& a, const Corner& b, size_t order) {
  return b < a ? Edge{b, a, order, true} : Edge{a, b, order, false};
}

bool SameCorners(const Edge& a, const Edge& b) { return a.from == b.from && a.to == b.to; }
bool ByCorners(const Edge& a, const Edge& b) {
  return a.from != b.from ? a.from < b.from : a.to != b.to ? a.to < b.to : a.order < b.order;
}
bool ByOrder(const Edge& a, const Edge& b) { return a.order < b.order; }

bool Finite(const GdlTriangle& t) {
  for (const Corner& c : t.corners)
    if (!std::isfinite(c[0]) || !std::isfinite(c[1]) || !std::isfinite(c[2])) return false;
  return true;
}

bool FacesUp(const GdlTriangle& t) {
  const Corner &a = t.corners[0], &b = t.corners[1], &c = t.corners[2];
  return (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]) > 0;
}

// The edges of the triangles chosen that no other chosen triangle shares, in the body's order.
std::vector<Edge> UnsharedEdges(const std::vector<GdlTriangle>& body, bool upOnly) {
  std::vector<Edge> edges;
  for (const GdlTriangle& t : body) {
    if (!Finite(t) || (upOnly && !FacesUp(t))) continue;
    for (size_t i = 0; i < 3; ++i)
      if (t.corners[i] != t.corners[(i + 1) % 3]) edges.push_back(EdgeOf(t.corners[i], t.corners[(i + 1) % 3], edges.size()));
  }
  std::sort(edges.begin(), edges.end(), ByCorners);
  std::vector<Edge> unshared;
  for (size_t i = 0; i < edges.size();) {
    size_t j = i + 1;
    while (j < edges.size() && SameCorners(edges[i], edges[j])) ++j;
    if (j == i + 1) unshared.push_back(edges[i]);
    i = j;
  }
  std::sort(unshared.begin(), unshared.end(), ByOrder);
  return unshared;
}

}  // namespace

std::vector<PlanSegment> OutlineFromAbove(const std::vector<GdlTriangle>& body) {
  std::vector<Edge> edges = UnsharedEdges(body, false);
  if (edges.empty()) edges = UnsharedEdges(body, true);
  // Seen from above: each edge as its plan's segment, those that fall together once.
  std::vector<Edge> flat;
  for (const Edge& e : edges) {
    const Corner a = {e.from[0], e.from[1], 0}, b = {e.to[0], e.to[1], 0};
    if (a == b) continue;
    Edge f = EdgeOf(a, b, e.order);
    f.reversed = f.reversed != e.reversed;
    flat.push_back(f);
  }
  std::sort(flat.begin(), flat.end(), ByCorners);
  flat.erase(std::unique(flat.begin(), flat.end(), SameCorners), flat.end());
  std::sort(flat.begin(), flat.end(), ByOrder);
  std::vector<PlanSegment> outline;
  outline.reserve(flat.size());
  for (const Edge& e : flat) {
    const API_Coord from = {e.from[0], e.from[1]}, to = {e.to[0], e.to[1]};
    outline.push_back(e.reversed ? PlanSegment{to, from} : PlanSegment{from, to});
  }
  return outline;
}

}  // namespace sim

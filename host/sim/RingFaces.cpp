#include "sim/RingFaces.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace sim {
namespace {

constexpr size_t None = std::numeric_limits<size_t>::max();

bool Before(const API_Coord& a, const API_Coord& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }
bool Same(const API_Coord& a, const API_Coord& b) { return a.x == b.x && a.y == b.y; }
double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

struct Sets {
  std::vector<size_t> parent;
  explicit Sets(size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), size_t(0)); }
  size_t Find(size_t a) {
    while (parent[a] != a) a = parent[a] = parent[parent[a]];
    return a;
  }
  void Join(size_t a, size_t b) { parent[Find(a)] = Find(b); }
};

// Edge e joins ends[e].first < ends[e].second; half-edge 2e runs from the first, 2e + 1 back.
struct Graph {
  std::vector<API_Coord> vertices;  // sorted
  std::vector<std::pair<size_t, size_t>> ends;
  std::vector<size_t> runs;  // times the given rings run along each edge
  std::vector<size_t> first, around, slot;  // each vertex's outgoing half-edges counter-clockwise from +x
  std::vector<size_t> face;  // the face left of each half-edge
  std::vector<Int32> origin;  // the first given index of each vertex, 0 for a node the noding added

  size_t From(size_t h) const { return h % 2 == 0 ? ends[h / 2].first : ends[h / 2].second; }
  size_t To(size_t h) const { return From(h ^ 1); }
  size_t Vertex(const API_Coord& c) const {
    return size_t(std::lower_bound(vertices.begin(), vertices.end(), c, Before) - vertices.begin());
  }
  // The half-edge after h on its face: the one next clockwise from h's return at h's end.
  size_t Next(size_t h) const {
    const size_t v = To(h), start = first[v], count = first[v + 1] - start;
    return around[start + (slot[h ^ 1] - start + count - 1) % count];
  }
  double SignedArea2(const std::vector<size_t>& loop) const {
    double area = 0;
    const API_Coord& o = vertices[loop[0]];
    for (size_t i = 1; i + 1 < loop.size(); ++i) {
      const API_Coord &a = vertices[loop[i]], &b = vertices[loop[i + 1]];
      area += Cross(a.x - o.x, a.y - o.y, b.x - o.x, b.y - o.y);
    }
    return area;
  }
};

bool Build(const PolygonRings& given, const std::vector<Polyline>& noded, Graph& g) {
  g.vertices.assign(given.coords.begin() + 1, given.coords.end());
  for (const Polyline& line : noded) g.vertices.insert(g.vertices.end(), line.begin(), line.end());
  std::sort(g.vertices.begin(), g.vertices.end(), Before);
  g.vertices.erase(std::unique(g.vertices.begin(), g.vertices.end(), Same), g.vertices.end());
  for (const Polyline& line : noded) {
    for (size_t i = 1; i < line.size(); ++i) {
      const size_t a = g.Vertex(line[i - 1]), b = g.Vertex(line[i]);
      if (a != b) g.ends.push_back(std::minmax(a, b));
    }
  }
  std::sort(g.ends.begin(), g.ends.end());
  g.ends.erase(std::unique(g.ends.begin(), g.ends.end()), g.ends.end());
  g.runs.assign(g.ends.size(), 0);
  g.origin.assign(g.vertices.size(), 0);
  for (size_t i = given.coords.size(); i-- > 1;) g.origin[g.Vertex(given.coords[i])] = Int32(i);
  g.first.assign(g.vertices.size() + 1, 0);
  for (const auto& e : g.ends) ++g.first[e.first + 1], ++g.first[e.second + 1];
  std::partial_sum(g.first.begin(), g.first.end(), g.first.begin());
  g.around.resize(2 * g.ends.size());
  std::vector<size_t> fill(g.first.begin(), g.first.end() - 1);
  for (size_t h = 0; h < g.around.size(); ++h) g.around[fill[g.From(h)]++] = h;
  for (size_t v = 0; v < g.vertices.size(); ++v) {
    const API_Coord& o = g.vertices[v];
    auto upper = [&](const API_Coord& c) { return c.y > o.y || (c.y == o.y && c.x > o.x); };
    // Negative before the half-plane of a turn, 0 where two edges leave in one direction.
    auto order = [&](size_t a, size_t b) {
      const API_Coord &ca = g.vertices[g.To(a)], &cb = g.vertices[g.To(b)];
      const bool ua = upper(ca), ub = upper(cb);
      return ua != ub ? (ua ? -1.0 : 1.0) : -Cross(ca.x - o.x, ca.y - o.y, cb.x - o.x, cb.y - o.y);
    };
    const auto from = g.around.begin() + std::ptrdiff_t(g.first[v]), to = g.around.begin() + std::ptrdiff_t(g.first[v + 1]);
    std::sort(from, to, [&](size_t a, size_t b) { return order(a, b) < 0; });
    // Overlapping edges the noding left unsplit have no order around their vertex.
    for (auto h = from; h + 1 < to; ++h)
      if (order(*h, *(h + 1)) == 0) return false;
  }
  g.slot.resize(g.around.size());
  for (size_t i = 0; i < g.around.size(); ++i) g.slot[g.around[i]] = i;
  return true;
}

bool Connected(const Graph& g) {
  Sets parts(g.vertices.size());
  for (const auto& e : g.ends) parts.Join(e.first, e.second);
  for (size_t v = 0; v < g.vertices.size(); ++v)
    if (parts.Find(v) != parts.Find(0)) return false;
  return !g.ends.empty();
}

// Follows each given segment through the nodes on it, counting the edges it runs along. A node
// the noding computed lies within a rounding of the segment; false where none leads on.
bool CountRuns(const PolygonRings& given, Graph& g) {
  double scale = 0;
  for (const API_Coord& c : g.vertices) scale = std::max({scale, std::fabs(c.x), std::fabs(c.y)});
  const double tolerance = 1e-12 * scale;
  for (size_t k = 1; k < given.ends.size(); ++k) {
    for (Int32 i = given.ends[k - 1] + 1; i < given.ends[k]; ++i) {
      const API_Coord& q = given.coords[size_t(i) + 1];
      const size_t target = g.Vertex(q);
      for (size_t v = g.Vertex(given.coords[size_t(i)]); v != target;) {
        const API_Coord& p = g.vertices[v];
        const double dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
        size_t best = None;
        double bestOff = tolerance;
        for (size_t s = g.first[v]; s < g.first[v + 1]; ++s) {
          const size_t h = g.around[s];
          const API_Coord& w = g.vertices[g.To(h)];
          if (g.To(h) == target) {
            best = h;
            break;
          }
          const double ex = w.x - p.x, ey = w.y - p.y, off = std::fabs(Cross(dx, dy, ex, ey)) / length;
          const double rest = (q.x - w.x) * (q.x - w.x) + (q.y - w.y) * (q.y - w.y);
          if (ex * dx + ey * dy > 0 && rest < dx * dx + dy * dy && off <= bestOff) best = h, bestOff = off;
        }
        if (best == None) return false;
        ++g.runs[best / 2];
        v = g.To(best);
      }
    }
  }
  return std::find(g.runs.begin(), g.runs.end(), 0) == g.runs.end();
}

// Each face's signed area, doubled, and a half-edge of it.
void TraceFaces(Graph& g, std::vector<double>& areas, std::vector<size_t>& starts) {
  g.face.assign(g.around.size(), None);
  for (size_t start = 0; start < g.around.size(); ++start) {
    if (g.face[start] != None) continue;
    const API_Coord& o = g.vertices[g.From(start)];
    double area = 0;
    for (size_t h = start; g.face[h] == None; h = g.Next(h)) {
      g.face[h] = areas.size();
      const API_Coord &a = g.vertices[g.From(h)], &b = g.vertices[g.To(h)];
      area += Cross(a.x - o.x, a.y - o.y, b.x - o.x, b.y - o.y);
    }
    areas.push_back(area);
    starts.push_back(start);
  }
}

// Each face's parity, by a walk across edges from the unbounded face; false where two walks disagree.
bool FaceParity(const Graph& g, const std::vector<double>& areas, const std::vector<size_t>& starts, std::vector<int>& parity) {
  parity.assign(areas.size(), -1);
  // A connected graph has one unbounded face, traced clockwise round all the others.
  const size_t outer = size_t(std::min_element(areas.begin(), areas.end()) - areas.begin());
  parity[outer] = 0;
  std::vector<size_t> pending = {outer};
  while (!pending.empty()) {
    const size_t f = pending.back();
    pending.pop_back();
    size_t h = starts[f];
    do {
      const size_t other = g.face[h ^ 1];
      const int p = parity[f] ^ int(g.runs[h / 2] % 2);
      if (parity[other] == -1) {
        parity[other] = p;
        pending.push_back(other);
      } else if (parity[other] != p) {
        return false;
      }
      h = g.Next(h);
    } while (h != starts[f]);
  }
  return true;
}

// The closed walk split at each vertex it comes back to, into simple loops.
void SplitLoops(const std::vector<size_t>& walk, std::vector<size_t>& onStack, std::vector<std::vector<size_t>>& loops) {
  std::vector<size_t> stack;
  for (size_t v : walk) {
    if (onStack[v] == None) {
      onStack[v] = stack.size();
      stack.push_back(v);
      continue;
    }
    const size_t at = onStack[v];
    loops.emplace_back(stack.begin() + std::ptrdiff_t(at), stack.end());
    for (size_t i = at + 1; i < stack.size(); ++i) onStack[stack[i]] = None;
    stack.resize(at + 1);
  }
  for (size_t v : stack) onStack[v] = None;
  loops.push_back(std::move(stack));
}

void AppendLoop(const Graph& g, std::vector<size_t> loop, PolygonPiece& into) {
  std::rotate(loop.begin(), std::min_element(loop.begin(), loop.end()), loop.end());
  loop.push_back(loop[0]);
  for (size_t v : loop) into.rings.coords.push_back(g.vertices[v]), into.ancestry.push_back(g.origin[v]);
  into.rings.ends.push_back(Int32(into.rings.coords.size() - 1));
}

}  // namespace

bool EvenOddPieces(const PolygonRings& given, const std::vector<Polyline>& noded, std::vector<PolygonPiece>& pieces) {
  Graph g;
  if (!Build(given, noded, g) || !Connected(g) || !CountRuns(given, g)) return false;
  std::vector<double> areas;
  std::vector<size_t> starts;
  TraceFaces(g, areas, starts);
  std::vector<int> parity;
  if (!FaceParity(g, areas, starts, parity)) return false;
  // An edge run an even number of times is no boundary by parity, but GEOS's noding keeps one run
  // of it, and its repair then tells the faces on either side otherwise: only a spike or a bridge,
  // with one face on both sides, is the same region either way.
  for (size_t e = 0; e < g.ends.size(); ++e)
    if (g.runs[e] % 2 == 0 && g.face[2 * e] != g.face[2 * e + 1]) return false;
  auto bounds = [&](size_t h) { return g.runs[h / 2] % 2 == 1 && parity[g.face[h]] == 1; };
  // Each odd face is a region; its boundary walks have it on their left and pass its spikes by.
  std::vector<std::vector<size_t>> loops;
  std::vector<size_t> loopFace;
  std::vector<bool> walked(g.around.size(), false);
  std::vector<size_t> onStack(g.vertices.size(), None), walk;
  for (size_t start = 0; start < g.around.size(); ++start) {
    if (walked[start] || !bounds(start)) continue;
    walk.clear();
    for (size_t h = start; !walked[h];) {
      walked[h] = true;
      walk.push_back(g.From(h));
      h = g.Next(h);
      while (g.runs[h / 2] % 2 == 0) h = g.Next(h ^ 1);
    }
    SplitLoops(walk, onStack, loops);
    loopFace.resize(loops.size(), g.face[start]);
  }
  std::vector<size_t> byFace(loops.size());
  std::iota(byFace.begin(), byFace.end(), size_t(0));
  std::stable_sort(byFace.begin(), byFace.end(), [&](size_t a, size_t b) { return loopFace[a] < loopFace[b]; });
  std::vector<PolygonPiece> found;
  for (size_t i = 0, next = 0; i < byFace.size(); i = next) {
    while (next < byFace.size() && loopFace[byFace[next]] == loopFace[byFace[i]]) ++next;
    std::vector<const std::vector<size_t>*> shells, holes;
    for (size_t k = i; k < next; ++k) {
      const std::vector<size_t>& loop = loops[byFace[k]];
      const double area = g.SignedArea2(loop);
      if (area == 0) return false;
      (area > 0 ? shells : holes).push_back(&loop);
    }
    if (shells.size() != 1) return false;
    auto lowest = [](const std::vector<size_t>* loop) { return *std::min_element(loop->begin(), loop->end()); };
    std::sort(holes.begin(), holes.end(), [&](auto* a, auto* b) { return lowest(a) < lowest(b); });
    PolygonPiece piece;
    piece.rings.coords.push_back({0, 0});
    piece.rings.ends.push_back(0);
    piece.ancestry.push_back(0);
    AppendLoop(g, *shells[0], piece);
    for (const auto* hole : holes) AppendLoop(g, *hole, piece);
    found.push_back(std::move(piece));
  }
  // Pieces may begin at one point where they touch; the second points then differ.
  std::sort(found.begin(), found.end(), [](const PolygonPiece& a, const PolygonPiece& b) {
    const std::vector<API_Coord> &p = a.rings.coords, &q = b.rings.coords;
    return Before(p[1], q[1]) || (Same(p[1], q[1]) && Before(p[2], q[2]));
  });
  pieces = std::move(found);
  return true;
}

}  // namespace sim

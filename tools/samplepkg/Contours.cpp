/*
 * Finds contour lines by marching squares: it samples heights on a square grid, cuts every cell at
 * the levels between its lowest and highest corner, and then joins the resulting segments level by
 * level into chains. A crossing is named by the grid edge it lies on, so two neighbouring cells
 * give it the same integer id. The joining compares those ids and does not depend on rounded
 * coordinates.
 */
#include <cmath>
#include <map>
#include <unordered_map>

#include "BaseMap.hpp"

namespace samplepkg {
namespace {

// One crossing of a level with a grid edge, named by the edge: 2 * node + 0 along x, + 1 along y.
using EdgeId = int64_t;

struct Segment {
  EdgeId a, b;
};

struct LevelSegments {
  std::vector<Segment> segments;
  std::unordered_map<EdgeId, Point2> points;
};

}  // namespace

std::vector<Contour> Contours(const Site& site, double spacing) {
  const double interval = site.detail.contourInterval;
  // Nodes per side, one more than the cells: a side of 100 with spacing 10 gives 11 nodes.
  const int n = int(site.side / spacing) + 1;
  std::vector<double> h(size_t(n) * n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) h[size_t(j) * n + i] = site.Height(i * spacing, j * spacing);
  auto node = [&](int i, int j) { return int64_t(j) * n + i; };

  std::map<int, LevelSegments> levels;
  for (int j = 0; j + 1 < n; ++j) {
    for (int i = 0; i + 1 < n; ++i) {
      // Corners counter-clockwise from the south-west, and the edges after each corner.
      const double v[4] = {h[node(i, j)], h[node(i + 1, j)], h[node(i + 1, j + 1)], h[node(i, j + 1)]};
      // Edge e runs from corner e to the next: south, east, north, west. North and east borrow the
      // id from the node above or to the right, so the neighbour's south or west edge is the same
      // number. With n = 11, cell (0, 0) has north edge 22, as cell (0, 1) has for its south.
      const EdgeId edges[4] = {2 * node(i, j), 2 * node(i + 1, j) + 1, 2 * node(i, j + 1), 2 * node(i, j) + 1};
      const double cx[4] = {double(i), double(i + 1), double(i + 1), double(i)};
      const double cy[4] = {double(j), double(j), double(j + 1), double(j + 1)};
      const double low = std::min(std::min(v[0], v[1]), std::min(v[2], v[3]));
      const double high = std::max(std::max(v[0], v[1]), std::max(v[2], v[3]));
      // Whole steps serve as exact map keys. With interval 1 and corners from 10.2 to 12.7 the
      // levels are 11 and 12.
      for (int step = int(std::ceil(low / interval)); step <= int(std::floor(high / interval)); ++step) {
        const double level = step * interval;
        std::vector<int> crossed;
        for (int e = 0; e < 4; ++e) {
          const int f = (e + 1) % 4;
          // A corner exactly at the level counts as above it. Going round the cell therefore gives
          // 0, 2 or 4 crossings, and the two ends of a crossed edge differ, so the division for t
          // is never by zero.
          if ((v[e] >= level) != (v[f] >= level)) crossed.push_back(e);
        }
        if (crossed.size() < 2) continue;
        LevelSegments& out = levels[step];
        for (int e : crossed) {
          const int f = (e + 1) % 4;
          const double t = (level - v[e]) / (v[f] - v[e]);
          // The neighbouring cell meets the same crossing again; emplace keeps the first position.
          out.points.emplace(edges[e], Point2{(cx[e] + t * (cx[f] - cx[e])) * spacing, (cy[e] + t * (cy[f] - cy[e])) * spacing});
        }
        // A saddle pairs the crossings by the height at the centre.
        if (crossed.size() == 4 && (((v[0] + v[1] + v[2] + v[3]) / 4 >= level) == (v[0] >= level))) {
          // The centre sides with corner 0, so corners 0 and 2 stay joined and the lines cut off
          // corners 1 and 3.
          out.segments.push_back({edges[crossed[0]], edges[crossed[1]]});
          out.segments.push_back({edges[crossed[2]], edges[crossed[3]]});
        } else if (crossed.size() == 4) {
          // Here the centre sides with corners 1 and 3, and the lines cut off 0 and 2.
          out.segments.push_back({edges[crossed[0]], edges[crossed[3]]});
          out.segments.push_back({edges[crossed[1]], edges[crossed[2]]});
        } else {
          out.segments.push_back({edges[crossed[0]], edges[crossed[1]]});
        }
      }
    }
  }

  std::vector<Contour> contours;
  for (auto& [step, found] : levels) {
    // Every edge is shared by at most two cells, so by at most two segments.
    std::unordered_map<EdgeId, std::vector<size_t>> byEdge;
    for (size_t s = 0; s < found.segments.size(); ++s) {
      byEdge[found.segments[s].a].push_back(s);
      byEdge[found.segments[s].b].push_back(s);
    }
    std::vector<bool> used(found.segments.size(), false);
    auto other = [&](size_t s, EdgeId edge) { return found.segments[s].a == edge ? found.segments[s].b : found.segments[s].a; };
    // From `edge`, along unused segments, until the chain ends or comes back.
    auto walk = [&](EdgeId edge, std::vector<EdgeId>& chain) {
      for (;;) {
        size_t next = SIZE_MAX;
        for (size_t s : byEdge[edge]) {
          if (!used[s]) next = s;
        }
        if (next == SIZE_MAX) return;
        used[next] = true;
        edge = other(next, edge);
        chain.push_back(edge);
      }
    };
    for (size_t s = 0; s < found.segments.size(); ++s) {
      if (used[s]) continue;
      used[s] = true;
      std::vector<EdgeId> forward{found.segments[s].a, found.segments[s].b}, backward;
      // The forward walk must come first: on a loop it uses up the segments back to the start,
      // which leaves the backward walk nothing. On an open chain the second walk adds what lies
      // before the first segment.
      walk(forward.back(), forward);
      walk(forward.front(), backward);
      Contour contour{step * interval, forward.size() > 2 && forward.front() == forward.back(), {}};
      // A loop ends on the edge it began with, so the repeat is dropped.
      if (contour.closed) forward.pop_back();
      // The backward edges were collected moving away from the start, so they are read in reverse.
      for (auto it = backward.rbegin(); it != backward.rend(); ++it) contour.points.push_back(found.points[*it]);
      for (EdgeId edge : forward) contour.points.push_back(found.points[edge]);
      contours.push_back(std::move(contour));
    }
  }
  return contours;
}

}  // namespace samplepkg

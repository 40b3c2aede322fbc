// A mesh's surface as a host shows it: the outline's rings and the level lines as constraints of
// a constrained Delaunay triangulation (CGAL), the triangles inside the outline kept. Crossing
// constraints cost an intersection each, so a tangle of level lines would cost the square of
// their count: a level line's stretch goes in as a constraint only while a budget lasts and where
// it crosses no stretch let in before; the others are drawn as lines over the surface.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/property_map.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>

#include "sim/Checker.hpp"
#include "view/DelaunayInStrips.hpp"
#include "view/ElementShapes.hpp"
#include "view/JoinedSets.hpp"
#include "view/MeshConstraint.hpp"
#include "view/ReservedStores.hpp"
#include "view/SetAside.hpp"
#include "view/SpatialSort.hpp"
#include "sim/Workers.hpp"

namespace view {
namespace {

struct VertexInfo {
  double z = std::numeric_limits<double>::quiet_NaN();  // none yet where two constraints cross
  UInt32 index = 0;
};
struct FaceInfo {
  int nesting = -1;  // how many outline rings lie between the face and the outside
  std::array<bool, 3> outline = {false, false, false};  // the edge opposite each corner is the outline's
  UInt32 slot = 0;  // the face's place in the triangulation's store of faces
};

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Vb = CGAL::Triangulation_vertex_base_with_info_2<VertexInfo, Kernel>;
using Fb = CGAL::Constrained_triangulation_face_base_2<Kernel, CGAL::Triangulation_face_base_with_info_2<FaceInfo, Kernel>>;
using Tds = CGAL::Triangulation_data_structure_2<Vb, Fb>;
// Constraints that cross (the outline and a level line that leaves it) are split where they cross.
// Only the edges' marks are needed, not which input each piece came from, so no constraint
// hierarchy is kept: it cost more than the triangulation itself.
using Triangulation = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag>;
using Vertex = Triangulation::Vertex_handle;
using Point = Kernel::Point_2;

bool Finite(double x, double y, double z) { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

// Which level-line stretches go in as constraints: while the budget lasts, those that cross no
// stretch let in before (touching, meeting at an end or running along one needs no intersection).
// The stretches let in are kept in a grid over the level lines' extent; the work of looking
// through it is bounded too, so that every check together stays linear in the stretches.
class CrossingFilter {
public:
  CrossingFilter(const CGAL::Bbox_2& extent, size_t stretches, size_t budget)
      : extent(extent), budget(budget), work(WorkPerStretch * stretches + WorkAtLeast) {
    const size_t cells = std::clamp<size_t>(stretches, 1, MaxCells);
    const double width = std::max(extent.xmax() - extent.xmin(), 0.0), height = std::max(extent.ymax() - extent.ymin(), 0.0);
    const double side = std::max(std::sqrt(width * height / double(cells)), std::max(width, height) / double(cells));
    cell = side > 0 && std::isfinite(side) ? side : 1;
    columns = std::min<size_t>(size_t(width / cell) + 1, cells);
    rows = std::min<size_t>(size_t(height / cell) + 1, cells / columns + 1);
    grid.resize(columns * rows);
  }

  bool Admit(const Point& a, const Point& b) {
    if (admitted.size() >= budget) return false;
    const size_t x0 = std::min(Column(a.x()), Column(b.x())), x1 = std::max(Column(a.x()), Column(b.x()));
    const size_t y0 = std::min(Row(a.y()), Row(b.y())), y1 = std::max(Row(a.y()), Row(b.y()));
    for (size_t y = y0; y <= y1; ++y)
      for (size_t x = x0; x <= x1; ++x) {
        if (work == 0) return false;
        --work;
        for (UInt32 other : grid[y * columns + x]) {
          if (work == 0) return false;
          --work;
          if (Cross(a, b, admitted[other].first, admitted[other].second)) return false;
        }
      }
    for (size_t y = y0; y <= y1; ++y)
      for (size_t x = x0; x <= x1; ++x) grid[y * columns + x].push_back(UInt32(admitted.size()));
    admitted.push_back({a, b});
    return true;
  }

private:
  static constexpr size_t WorkPerStretch = 32;
  static constexpr size_t WorkAtLeast = 1 << 20;
  static constexpr size_t MaxCells = 1 << 18;

  // Each crosses the other's line strictly between its ends.
  static bool Cross(const Point& a, const Point& b, const Point& c, const Point& d) {
    const auto opposite = [](CGAL::Orientation p, CGAL::Orientation q) {
      return (p == CGAL::LEFT_TURN && q == CGAL::RIGHT_TURN) || (p == CGAL::RIGHT_TURN && q == CGAL::LEFT_TURN);
    };
    return opposite(CGAL::orientation(a, b, c), CGAL::orientation(a, b, d)) &&
           opposite(CGAL::orientation(c, d, a), CGAL::orientation(c, d, b));
  }
  size_t Column(double x) const { return std::min(size_t(std::max((x - extent.xmin()) / cell, 0.0)), columns - 1); }
  size_t Row(double y) const { return std::min(size_t(std::max((y - extent.ymin()) / cell, 0.0)), rows - 1); }

  CGAL::Bbox_2 extent;
  size_t budget, work;
  double cell = 1;
  size_t columns = 1, rows = 1;
  std::vector<std::vector<UInt32>> grid;
  std::vector<std::pair<Point, Point>> admitted;
};

// One ring or level line: its finite points, each once in a row.
class Polyline {
public:
  void Add(double x, double y, double z) {
    if (!Finite(x, y, z)) return;
    if (!points.empty() && points.back().first == Point(x, y)) return;
    points.push_back({Point(x, y), z});
  }
  // A ring given closed ends where it began.
  void Open() {
    if (points.size() > 1 && points.front().first == points.back().first) points.pop_back();
  }
  std::vector<std::pair<Point, double>> points;
};

// Whether the filter lets each stretch of the level lines in, line by line.
std::vector<bool> AdmittedStretches(const std::vector<Polyline>& lines, CrossingFilter& filter) {
  std::vector<bool> admitted;
  for (const Polyline& line : lines)
    for (size_t i = 0; i + 1 < line.points.size(); ++i) admitted.push_back(filter.Admit(line.points[i].first, line.points[i + 1].first));
  return admitted;
}

class MeshTriangulation {
public:
  MeshTriangulation(std::vector<Polyline> ringsGiven, std::vector<Polyline> linesGiven)
      : ringLines(std::move(ringsGiven)), levelLines(std::move(linesGiven)) {
    ringLines.erase(std::remove_if(ringLines.begin(), ringLines.end(), [](const Polyline& r) { return r.points.size() < 3; }),
                    ringLines.end());
  }

  const std::vector<Polyline>& LevelLines() const { return levelLines; }

  // Every point of the rings (of three points or more) and the level lines goes in before any
  // constraint, in an order that keeps each near the one before (CGAL's spatial sort), so that
  // each finds its place in a step or two; its height is that of the first point at its place,
  // rings first, each in its own order.
  void InsertPoints() {
    // Each point beside its place in the input: sorting them by value keeps the sort's reads near.
    std::vector<const Polyline*> all;
    size_t count = 0;
    for (const std::vector<Polyline>* group : {&ringLines, &levelLines})
      for (const Polyline& line : *group) {
        firsts.push_back(count);
        all.push_back(&line);
        count += line.points.size();
      }
    std::vector<std::pair<Point, size_t>> points(count);
    std::vector<double> heights(count);
    // Each point and its height put at placeOf(its place in the input), the lines on the workers.
    const auto gather = [&](const auto& placeOf) {
      sim::ForEachIndex(all.size(), [&](size_t k) {
        size_t i = firsts[k];
        for (const auto& [point, z] : all[k]->points) points[placeOf(i)] = {point, i}, heights[i] = z, ++i;
      });
    };
    // Until the shape numbers the vertices, index names the input point the height is from.
    const auto height = [&](size_t i, Vertex v) {
      if (std::isnan(v->info().z) || i < v->info().index) v->info() = {heights[i], UInt32(i)};
    };
    // A large mesh's points are triangulated in strips side by side: the same faces in their own order.
    if (const size_t strips = std::min(count / PointsPerStrip, MostStrips); strips >= FewestStrips) {
      gather([](size_t i) { return i; });
      vertices.resize(count);
      if (DelaunayInStrips<Kernel, Tds>::Make(points, strips, &t, &vertices, height)) return;
    }
    // Before any constraint, the constrained triangulation inserts a point as the plain Delaunay
    // one does (locating it, then flipping each edge whose circle holds it), only carrying each
    // flip's constraint marks besides: the plain one makes the same faces for less. Its faces and
    // vertices are then handed over whole, so the handles stay good.
    CGAL::Delaunay_triangulation_2<Kernel, Tds> plain;
    // Room for the vertices and faces the points make (at most twice as many faces as points) is
    // had from the system while the points are sorted.
    sim::RunTogether({[&] {
                        const std::vector<std::uint32_t> places = ShuffledPlaces(count);
                        gather([&](size_t i) { return places[i]; });
                        using ByPoint = CGAL::Spatial_sort_traits_adapter_2<Kernel, CGAL::First_of_pair_property_map<std::pair<Point, size_t>>>;
                        SortShuffled(points.begin(), points.end(), ByPoint());
                      },
                      [&] { ReserveStores(plain, count + 1, 2 * count); },
                      [&] { vertices.resize(count); }});
    Triangulation::Face_handle hint;
    for (const auto& [point, i] : points) {
      const Vertex v = vertices[i] = plain.insert(point, hint);
      hint = v->face();
      height(i, v);
    }
    static_cast<CGAL::Triangulation_2<Kernel, Tds>&>(t).swap(plain);
  }

  void AddRings() {
    for (size_t k = 0; k < ringLines.size(); ++k) {
      std::vector<Vertex>& ring = rings.emplace_back(&vertices[firsts[k]], &vertices[firsts[k]] + ringLines[k].points.size());
      for (size_t i = 0; i < ring.size(); ++i) InsertConstraint(t, ring[i], ring[(i + 1) % ring.size()]);
    }
  }
  // Each level line's stretches as constraints where the filter let them (`admitted` in the
  // lines' order), the others to be drawn over the surface.
  void AddLevelLines(const std::vector<bool>& admitted, LevelLineWork* work) {
    std::vector<size_t> lineStretches = {0};  // where each line's stretches begin
    for (const Polyline& line : levelLines) lineStretches.push_back(lineStretches.back() + std::max<size_t>(line.points.size(), 1) - 1);
    // A stretch let in that is an edge already (most are) is marked on the workers. Stretches let
    // in cross none of each other, so the others, which go in one by one after, split or flip
    // none of those edges, and the triangulation is the one of them all in the lines' order.
    std::vector<char> marked(admitted.size());
    if (t.dimension() == 2) {
      ForEachFacePart([](size_t, UInt32 slot, Triangulation::Face_handle f) { f->info().slot = slot; });
      // Two stretches can run along one edge: its marks are set through atomics, then on the faces.
      std::vector<std::atomic<unsigned char>> marks(3 * t.tds().faces().capacity());
      const auto mark = [&](Triangulation::Face_handle f, int i) { marks[3 * size_t(f->info().slot) + size_t(i)].store(1, std::memory_order_relaxed); };
      sim::ForEachIndex(levelLines.size(), [&](size_t k) {
        const Vertex* own = &vertices[firsts[ringLines.size() + k]];
        for (size_t i = 0, stretch = lineStretches[k]; i + 1 < levelLines[k].points.size(); ++i, ++stretch) {
          Triangulation::Face_handle f;
          int edge = 0;
          if (!admitted[stretch] || own[i] == own[i + 1] || !t.is_edge(own[i], own[i + 1], f, edge)) continue;
          mark(f, edge);
          mark(f->neighbor(edge), t.mirror_index(f, edge));
          marked[stretch] = 1;
        }
      });
      ForEachFacePart([&](size_t, UInt32 slot, Triangulation::Face_handle f) {
        for (int i = 0; i < 3; ++i)
          if (marks[3 * size_t(slot) + size_t(i)].load(std::memory_order_relaxed)) f->set_constraint(i, true);
      });
    }
    size_t stretch = 0;
    for (size_t k = 0; k < levelLines.size(); ++k) {
      const Polyline& line = levelLines[k];
      const Vertex* own = &vertices[firsts[ringLines.size() + k]];
      for (size_t i = 0; i + 1 < line.points.size(); ++i, ++stretch) {
        if (admitted[stretch]) {
          if (!marked[stretch]) InsertConstraint(t, own[i], own[i + 1]);
          ++work->constrained;
        } else {
          overlaid.push_back({own[i], own[i + 1]});
          ++work->overlaid;
        }
      }
    }
    // Only the triangulation is needed from here on; the surface's shape is made beside it.
    std::vector<Polyline>().swap(levelLines);
    std::vector<Vertex>().swap(vertices);
  }

  // The triangles inside the outline, their heights raised by base, and the level lines and
  // outline where they border them.
  void Fill(double base, Shape* shape) {
    if (t.dimension() < 2) return;
    // The faces' marks and the vertices' heights and places are apart: made side by side.
    // Room for every finite face's triangle is had beside them too, given back once the count is known.
    sim::RunTogether({[&] { MarkDomains(); },
                 [&] {
                   HeightsWhereConstraintsCross();
                   shape->vertices.reserve(t.number_of_vertices());
                   for (auto v = t.finite_vertices_begin(); v != t.finite_vertices_end(); ++v) {
                     v->info().index = UInt32(shape->vertices.size());
                     shape->vertices.push_back({v->point().x(), v->point().y(), base + v->info().z});
                   }
                 },
                 [&] { shape->triangles.resize(t.tds().number_of_faces()); }});
    // Each part's triangles and edges on the workers, and beside them whether each overlaid
    // stretch lies on the surface, a part of them on each worker; then each part put at its place.
    std::vector<Shape> made(FaceParts());
    const size_t stretchParts = (overlaid.size() + StretchesPerPart - 1) / StretchesPerPart;
    std::vector<char> shown(overlaid.size());
    std::vector<size_t> shownCounts(stretchParts);
    sim::RunTogether({[&] {
                        for (Shape& part : made) part.triangles.reserve(FacesPerPart);
                        ForEachFacePart([&](size_t k, UInt32, Triangulation::Face_handle f) {
                          if (!t.is_infinite(f)) FillFace(f, &made[k]);
                        });
                      },
                      [&] {
                        sim::ForEachIndex(stretchParts, [&](size_t k) {
                          for (size_t i = k * StretchesPerPart; i < std::min(overlaid.size(), (k + 1) * StretchesPerPart); ++i)
                            shownCounts[k] += shown[i] = OnSurface(overlaid[i].first) && OnSurface(overlaid[i].second);
                        });
                      }});
    std::vector<size_t> triangleAt = {0}, edgeAt = {0};  // where each part's begin
    for (const Shape& part : made)
      triangleAt.push_back(triangleAt.back() + part.triangles.size()), edgeAt.push_back(edgeAt.back() + part.edges.size());
    shape->triangles.resize(triangleAt.back());
    for (size_t count : shownCounts) edgeAt.push_back(edgeAt.back() + count);
    shape->edges.resize(edgeAt.back());
    sim::ForEachIndex(made.size() + stretchParts, [&](size_t k) {
      if (k < made.size()) {
        std::copy(made[k].triangles.begin(), made[k].triangles.end(), shape->triangles.begin() + std::ptrdiff_t(triangleAt[k]));
        std::copy(made[k].edges.begin(), made[k].edges.end(), shape->edges.begin() + std::ptrdiff_t(edgeAt[k]));
        return;
      }
      const size_t part = k - made.size();
      auto at = shape->edges.begin() + std::ptrdiff_t(edgeAt[k]);
      for (size_t i = part * StretchesPerPart; i < std::min(overlaid.size(), (part + 1) * StretchesPerPart); ++i)
        if (shown[i]) *at++ = {overlaid[i].first->info().index, overlaid[i].second->info().index};
    });
  }

private:
  static constexpr size_t FacesPerPart = 1 << 15;  // faces a worker takes at a time
  // A large mesh's points are triangulated in strips on threads, one of about so many points.
  static constexpr size_t PointsPerStrip = 1 << 13, FewestStrips = 4, MostStrips = 12;
  static constexpr size_t StretchesPerPart = 1 << 14;

  // The face's triangle if it is inside, and each constrained edge of it once: named by the face
  // where it runs up the corners' order and drawn west to east (south to north where it runs
  // north). Which face the triangulation would name it by depends on where the faces lie in
  // memory, and the picture must not; a line's last pixel is left out, so a level line that keeps
  // its direction is drawn without gaps at its corners.
  void FillFace(Triangulation::Face_handle f, Shape* part) const {
    if (Inside(f))
      part->triangles.push_back({f->vertex(0)->info().index, f->vertex(1)->info().index, f->vertex(2)->info().index});
    for (int i = 0; i < 3; ++i) {
      Vertex from = f->vertex(t.cw(i)), to = f->vertex(t.ccw(i));
      const auto other = f->neighbor(i);
      if (!f->is_constrained(i) || (from->info().index > to->info().index && !t.is_infinite(other)) ||
          !(Inside(f) || Inside(other)))
        continue;
      if (to->point() < from->point()) std::swap(from, to);
      part->edges.push_back({from->info().index, to->info().index});
    }
  }

  static bool Inside(Triangulation::Face_handle f) { return f->info().nesting % 2 == 1; }

  // A corner of a triangle inside the outline.
  bool OnSurface(Vertex v) const {
    auto f = t.incident_faces(v), end = f;
    do {
      if (!t.is_infinite(f) && Inside(f)) return true;
    } while (++f != end);
    return false;
  }

  bool IsOutline(Triangulation::Face_handle f, int i) const { return f->info().outline[size_t(i)]; }

  // The rings' edges, split wherever a level line crossed them, marked on the faces either side.
  void MarkOutline() {
    for (const std::vector<Vertex>& ring : rings)
      for (size_t i = 0; i < ring.size(); ++i) MarkStretch(ring[i], ring[(i + 1) % ring.size()]);
  }

  // The pieces of the stretch from a to b: from each end, the constrained edge whose far end lies
  // nearest the stretch's line while getting closer to b (a point made where a level line crossed
  // it lies on it up to rounding).
  void MarkStretch(Vertex a, Vertex b) {
    const Point &pa = a->point(), &pb = b->point();
    const double dx = pb.x() - pa.x(), dy = pb.y() - pa.y();
    const auto along = [&](const Point& p) { return (p.x() - pa.x()) * dx + (p.y() - pa.y()) * dy; };
    const auto off = [&](const Point& p) { return std::abs((p.x() - pa.x()) * dy - (p.y() - pa.y()) * dx); };
    Vertex v = a;
    for (size_t steps = 0; v != b && steps < t.number_of_vertices(); ++steps) {
      Triangulation::Face_handle best;
      int bestIndex = 0;
      Vertex next;
      double nearest = std::numeric_limits<double>::infinity();
      auto e = t.incident_edges(v), end = e;
      do {
        const auto [f, i] = *e;
        if (t.is_infinite(*e) || !t.is_constrained(*e)) continue;
        const Vertex w = f->vertex(t.cw(i)) == v ? f->vertex(t.ccw(i)) : f->vertex(t.cw(i));
        if (along(w->point()) <= along(v->point()) || off(w->point()) >= nearest) continue;
        nearest = off(w->point());
        best = f, bestIndex = i, next = w;
      } while (++e != end);
      if (next == Vertex()) return;
      best->info().outline[size_t(bestIndex)] = true;
      best->neighbor(bestIndex)->info().outline[size_t(t.mirror_index(best, bestIndex))] = true;
      v = next;
    }
  }

  // How many parts ForEachFacePart shares the faces in.
  size_t FaceParts() const { return (t.tds().faces().capacity() + FacesPerPart - 1) / FacesPerPart; }

  // each(k, slot, f) for every face f (the infinite ones too) in the k-th part of the
  // triangulation's store of faces, slot its place there: in the faces' order, the parts on the
  // workers.
  template <class Each>
  void ForEachFacePart(const Each& each) {
    auto& faces = t.tds().faces();
    const size_t slots = faces.capacity();
    sim::ForEachIndex(FaceParts(), [&](size_t k) {
      for (size_t slot = k * FacesPerPart; slot < std::min(slots, (k + 1) * FacesPerPart); ++slot)
        if (faces.is_used(slot)) each(k, UInt32(slot), faces.iterator_to(faces[slot]));
    });
  }

  // A face's nesting is the fewest outline edges crossed on the way to it from the outside. Faces
  // joined without the outline between them are one region (joined on the workers); the regions'
  // nesting is found from the outside inwards, a ring of regions at a time, and handed to their faces.
  void MarkDomains() {
    MarkOutline();
    if (t.tds().faces().capacity() > std::numeric_limits<UInt32>::max()) throw std::length_error("too many faces");
    JoinedSets regions(t.tds().faces().capacity());
    ForEachFacePart([](size_t, UInt32 slot, Triangulation::Face_handle f) { f->info().slot = slot; });
    std::vector<std::vector<std::pair<UInt32, UInt32>>> outlineParts(FaceParts());  // the faces either side
    ForEachFacePart([&](size_t k, UInt32 slot, Triangulation::Face_handle f) {
      for (int i = 0; i < 3; ++i) {
        const UInt32 other = f->neighbor(i)->info().slot;
        if (IsOutline(f, i))
          outlineParts[k].push_back({slot, other});
        else if (other < slot)
          regions.Join(slot, other);
      }
    });
    std::unordered_map<UInt32, std::vector<UInt32>> beside;
    for (const auto& part : outlineParts)
      for (const auto& [a, b] : part) beside[regions.Find(a)].push_back(regions.Find(b));
    const UInt32 outside = regions.Find(t.infinite_face()->info().slot);
    std::unordered_map<UInt32, int> nesting = {{outside, 0}};
    std::vector<UInt32> order = {outside};
    for (size_t q = 0; q < order.size(); ++q)
      for (UInt32 next : beside[order[q]])
        if (nesting.emplace(next, nesting[order[q]] + 1).second) order.push_back(next);
    ForEachFacePart([&](size_t, UInt32 slot, Triangulation::Face_handle f) {
      const auto found = nesting.find(regions.Find(slot));
      f->info().nesting = found == nesting.end() ? -1 : found->second;
    });
  }

  // A point made where two constraints cross takes the mean height of its neighbours that have one.
  void HeightsWhereConstraintsCross() {
    for (auto v = t.finite_vertices_begin(); v != t.finite_vertices_end(); ++v) {
      if (!std::isnan(v->info().z)) continue;
      double sum = 0;
      int count = 0;
      auto n = t.incident_vertices(v), end = n;
      do {
        if (!t.is_infinite(n) && !std::isnan(n->info().z)) {
          sum += n->info().z;
          ++count;
        }
      } while (++n != end);
      v->info().z = count > 0 ? sum / count : 0;
    }
  }

  std::vector<Polyline> ringLines, levelLines;
  std::vector<size_t> firsts;  // where each ring's and then each line's points begin in vertices
  std::vector<Vertex> vertices;
  Triangulation t;
  std::vector<std::vector<Vertex>> rings;  // each ring's corners, in order
  std::vector<std::pair<Vertex, Vertex>> overlaid;
};

}  // namespace

LevelLineWork AddMeshTriangles(const sim::StoredElement& mesh, Shape* shape, size_t constraintBudget, SetAside* aside) {
  auto height = [&](size_t i) { return i < mesh.polyZ.size() ? mesh.polyZ[i] : 0.0; };
  LevelLineWork work;
  try {
    // Ring k holds coordinates ends[k-1] + 1 to ends[k]; without ends, all are one ring.
    const size_t last = mesh.coords.empty() ? 0 : mesh.coords.size() - 1;
    std::vector<size_t> ends = {0};
    for (size_t k = 1; k < mesh.ends.size(); ++k) ends.push_back(std::min(size_t(std::max(mesh.ends[k], 0)), last));
    if (ends.size() == 1) ends.push_back(last);
    std::vector<Polyline> rings, lines;
    for (size_t k = 1; k < ends.size(); ++k) {
      Polyline& ring = rings.emplace_back();
      for (size_t i = ends[k - 1] + 1; i <= ends[k]; ++i) ring.Add(mesh.coords[i].x, mesh.coords[i].y, height(i));
      ring.Open();
    }
    // Where each level line's coordinates begin and end; its points and extent made on the workers.
    std::vector<std::pair<size_t, size_t>> spans;
    size_t from = 0;
    for (Int32 end : mesh.levelEnds) {
      spans.push_back({from, std::min(size_t(std::max(end, 0)), mesh.levelCoords.size())});
      from = std::max(from, size_t(std::max(end, 0)));
    }
    lines.resize(spans.size());
    std::vector<CGAL::Bbox_2> extents(spans.size());
    sim::ForEachIndex(spans.size(), [&](size_t k) {
      for (size_t i = spans[k].first; i < spans[k].second; ++i) {
        const API_Coord3D& c = mesh.levelCoords[i].c;
        lines[k].Add(c.x, c.y, c.z);
        if (Finite(c.x, c.y, c.z)) extents[k] += CGAL::Bbox_2(c.x, c.y, c.x, c.y);
      }
    });
    CGAL::Bbox_2 extent;
    for (const CGAL::Bbox_2& part : extents) extent += part;
    auto owned = std::make_unique<MeshTriangulation>(std::move(rings), std::move(lines));
    MeshTriangulation& triangulation = *owned;
    CrossingFilter filter(extent, mesh.levelCoords.size(), constraintBudget);
    std::vector<bool> admitted;
    // Which stretches go in depends on their places alone: it is decided while the points go in.
    sim::RunTogether({[&] { triangulation.InsertPoints(); },
                 [&] { admitted = AdmittedStretches(triangulation.LevelLines(), filter); }});
    triangulation.AddRings();
    triangulation.AddLevelLines(admitted, &work);
    triangulation.Fill(StoryLevel(mesh.element.header.floorInd) + mesh.element.mesh.level, shape);
    if (aside != nullptr) aside->FreeAtEnd([made = std::shared_ptr<MeshTriangulation>(std::move(owned))]() mutable { made.reset(); });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hostsim: mesh %s left out of the 3D picture: %s\n",
                 sim::GuidText(mesh.element.header.guid).c_str(), e.what());
    shape->vertices.clear();
    shape->triangles.clear();
    shape->edges.clear();
  }
  return work;
}

}  // namespace view

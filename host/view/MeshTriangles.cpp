// A mesh's surface as a host shows it: the outline's rings and the level lines as constraints of
// a constrained Delaunay triangulation (CGAL), the triangles inside the outline kept.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <limits>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Constrained_triangulation_plus_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include "sim/Checker.hpp"
#include "view/ElementShapes.hpp"

namespace view {
namespace {

struct VertexInfo {
  double z = std::numeric_limits<double>::quiet_NaN();  // none yet where two constraints cross
  UInt32 index = 0;
};
struct FaceInfo {
  int nesting = -1;  // how many outline rings lie between the face and the outside
};

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Vb = CGAL::Triangulation_vertex_base_with_info_2<VertexInfo, Kernel>;
using Fb = CGAL::Constrained_triangulation_face_base_2<Kernel, CGAL::Triangulation_face_base_with_info_2<FaceInfo, Kernel>>;
using Tds = CGAL::Triangulation_data_structure_2<Vb, Fb>;
// Crossing level lines are split where they cross.
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag>;
using Triangulation = CGAL::Constrained_triangulation_plus_2<Cdt>;
using Point = Kernel::Point_2;

bool Finite(double x, double y, double z) { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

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

class MeshTriangulation {
public:
  void AddRing(const Polyline& ring) {
    if (ring.points.size() < 3) return;
    InsertPoints(ring);
    const std::vector<Point> locations = Locations(ring);
    rings.push_back(t.insert_constraint(locations.begin(), locations.end(), true));
  }
  void AddLevelLine(const Polyline& line) {
    InsertPoints(line);
    if (line.points.size() < 2) return;
    const std::vector<Point> locations = Locations(line);
    t.insert_constraint(locations.begin(), locations.end(), false);
  }

  // The triangles inside the outline, their heights raised by base, and the level lines and
  // outline where they border them.
  void Fill(double base, Shape* shape) {
    if (t.dimension() < 2) return;
    MarkDomains();
    HeightsWhereConstraintsCross();
    for (auto v = t.finite_vertices_begin(); v != t.finite_vertices_end(); ++v) {
      v->info().index = UInt32(shape->vertices.size());
      shape->vertices.push_back({v->point().x(), v->point().y(), base + v->info().z});
    }
    for (auto f = t.finite_faces_begin(); f != t.finite_faces_end(); ++f)
      if (Inside(f))
        shape->triangles.push_back({f->vertex(0)->info().index, f->vertex(1)->info().index, f->vertex(2)->info().index});
    for (auto e = t.finite_edges_begin(); e != t.finite_edges_end(); ++e) {
      const auto [f, i] = *e;
      if (t.is_constrained(*e) && (Inside(f) || Inside(f->neighbor(i))))
        shape->edges.push_back({f->vertex(t.cw(i))->info().index, f->vertex(t.ccw(i))->info().index});
    }
  }

private:
  static std::vector<Point> Locations(const Polyline& line) {
    std::vector<Point> locations;
    for (const auto& p : line.points) locations.push_back(p.first);
    return locations;
  }

  // Each point located from the one before; a vertex's face stays valid where constraints since
  // inserted have remade the faces around it.
  void InsertPoints(const Polyline& line) {
    for (const auto& [point, z] : line.points) {
      Triangulation::Vertex_handle v = t.insert(point, last == Triangulation::Vertex_handle() ? Triangulation::Face_handle() : last->face());
      if (std::isnan(v->info().z)) v->info().z = z;
      last = v;
    }
  }

  static bool Inside(Triangulation::Face_handle f) { return f->info().nesting % 2 == 1; }

  bool IsOutline(Triangulation::Face_handle f, int i) const {
    if (!t.is_constrained({f, i})) return false;
    const auto a = f->vertex(t.cw(i)), b = f->vertex(t.ccw(i));
    for (auto c = t.contexts_begin(a, b); c != t.contexts_end(a, b); ++c)
      if (std::find(rings.begin(), rings.end(), c->id()) != rings.end()) return true;
    return false;
  }

  // Faces reached from `start` without crossing the outline get `nesting`; the outline's edges
  // met on the way are kept for the next ring inwards.
  void Flood(Triangulation::Face_handle start, int nesting,
             std::deque<std::pair<Triangulation::Face_handle, int>>& outline) {
    std::deque<Triangulation::Face_handle> queue = {start};
    while (!queue.empty()) {
      Triangulation::Face_handle f = queue.front();
      queue.pop_front();
      if (f->info().nesting != -1) continue;
      f->info().nesting = nesting;
      for (int i = 0; i < 3; ++i) {
        if (f->neighbor(i)->info().nesting != -1) continue;
        if (IsOutline(f, i))
          outline.push_back({f, i});
        else
          queue.push_back(f->neighbor(i));
      }
    }
  }

  void MarkDomains() {
    std::deque<std::pair<Triangulation::Face_handle, int>> outline;
    Flood(t.infinite_face(), 0, outline);
    while (!outline.empty()) {
      auto [f, i] = outline.front();
      outline.pop_front();
      if (f->neighbor(i)->info().nesting == -1) Flood(f->neighbor(i), f->info().nesting + 1, outline);
    }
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

  Triangulation t;
  Triangulation::Vertex_handle last;
  std::vector<Triangulation::Constraint_id> rings;
};

}  // namespace

void AddMeshTriangles(const sim::StoredElement& mesh, Shape* shape) {
  auto height = [&](size_t i) { return i < mesh.polyZ.size() ? mesh.polyZ[i] : 0.0; };
  try {
    MeshTriangulation triangulation;
    // Ring k holds coordinates ends[k-1] + 1 to ends[k]; without ends, all are one ring.
    const size_t last = mesh.coords.empty() ? 0 : mesh.coords.size() - 1;
    std::vector<size_t> ends = {0};
    for (size_t k = 1; k < mesh.ends.size(); ++k) ends.push_back(std::min(size_t(std::max(mesh.ends[k], 0)), last));
    if (ends.size() == 1) ends.push_back(last);
    for (size_t k = 1; k < ends.size(); ++k) {
      Polyline ring;
      for (size_t i = ends[k - 1] + 1; i <= ends[k]; ++i) ring.Add(mesh.coords[i].x, mesh.coords[i].y, height(i));
      ring.Open();
      triangulation.AddRing(ring);
    }
    size_t from = 0;
    for (Int32 end : mesh.levelEnds) {
      Polyline line;
      for (size_t i = from; i < std::min(size_t(std::max(end, 0)), mesh.levelCoords.size()); ++i)
        line.Add(mesh.levelCoords[i].c.x, mesh.levelCoords[i].c.y, mesh.levelCoords[i].c.z);
      triangulation.AddLevelLine(line);
      from = std::max(from, size_t(std::max(end, 0)));
    }
    triangulation.Fill(StoryLevel(mesh.element.header.floorInd) + mesh.element.mesh.level, shape);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hostsim: mesh %s left out of the 3D picture: %s\n",
                 sim::GuidText(mesh.element.header.guid).c_str(), e.what());
    shape->vertices.clear();
    shape->triangles.clear();
    shape->edges.clear();
  }
}

}  // namespace view

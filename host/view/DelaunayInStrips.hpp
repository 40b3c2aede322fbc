// A Delaunay triangulation of many points, made a strip of them at a time on threads. CGAL breaks
// the ties of four points on one circle by the points' order (its symbolic perturbation), so the
// triangulation of a set of points is one and the same whatever order they go in. A strip's face
// whose circle stays inside the strip has no other strip's point in it: it is a face of the
// whole. The other faces' corners (the seam) are triangulated together, and that triangulation's
// faces beyond the strips' kept ones are the rest of the whole.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>
#include <CGAL/property_map.h>

#include "view/ReservedStores.hpp"
#include "view/SpatialSort.hpp"

namespace view {

// Tds's vertices' info has an `index` and its faces' info a `slot` (UInt32 or wider), which the
// strips and the seam use as scratch; the whole's are left as made.
template <class Kernel, class Tds>
class DelaunayInStrips {
public:
  using Point = typename Kernel::Point_2;
  using Input = std::pair<Point, size_t>;  // a point and its place in the input
  using Vertex = typename Tds::Vertex_handle;
  using Face = typename Tds::Face_handle;
  using Whole = CGAL::Triangulation_2<Kernel, Tds>;

  // The triangulation of the points (their places below vertexOf's size) in `strips` strips of
  // about as many points each, swapped into *out; vertexOf[i] is the vertex at the point of place
  // i, and each(i, vertex) is called for every point, those of one strip on one thread (points at
  // one place are in one strip). False, with *out as it was, where the strips' faces and the
  // seam's do not make one triangulation (too few points, all in a line, or rounding), vertexOf
  // then naming none.
  template <class Each>
  static bool Make(const std::vector<Input>& points, size_t strips, Whole* out, std::vector<Vertex>* vertexOf,
                   const Each& each) {
    DelaunayInStrips made(points, strips);
    Whole whole;
    // Room for the whole's vertices and faces (at most twice as many as the points) is had
    // while the strips are made.
    std::vector<std::function<void()>> tasks = made.StripTasks([&](Strip& strip) { made.Triangulate(strip, vertexOf); });
    tasks.push_back([&] { ReserveStores(whole, points.size() + 1, 2 * points.size()); });
    sim::RunTogether(tasks);
    // The seam is triangulated while the kept faces and every vertex are copied into the whole.
    bool seamed = false;
    const bool numbered = made.Number();
    if (numbered) sim::RunTogether({[&] { seamed = made.Seam(); }, [&] { made.CopyKept(&whole); }});
    const bool joined = seamed && made.Join(&whole);
    // Each strip's points handed their vertices in the whole, then what the strip holds freed, on
    // the strips' threads.
    sim::RunTogether(made.StripTasks([&](Strip& strip) {
      if (joined)
        for (const auto& [point, i] : strip.points) {
          Vertex& v = (*vertexOf)[i];
          v = made.copies[strip.firstVertex + v->info().index];
          each(i, v);
        }
      strip.dt.clear();
      std::vector<Input>().swap(strip.points);
    }));
    if (!joined) return false;
    out->swap(whole);
    return true;
  }

private:
  using Dt = CGAL::Delaunay_triangulation_2<Kernel, Tds>;
  using ByPoint = CGAL::Spatial_sort_traits_adapter_2<Kernel, CGAL::First_of_pair_property_map<Input>>;
  using Slot = std::uint32_t;
  static constexpr Slot None = std::numeric_limits<Slot>::max();
  static constexpr size_t SamplesPerStrip = 1024;

  struct Strip {
    double low = 0, high = 0;  // its points' x: low <= x < high
    std::vector<Input> points;  // in the order they go in
    Dt dt;
    std::vector<Slot> kept;   // by face slot: the whole's face the strip's is, or None
    std::vector<char> seam;   // by vertex index: a corner of a face not kept
    size_t firstVertex = 0;   // in the whole's numbering of vertices, strip by strip
    size_t firstKept = 0, keptCount = 0;
    std::vector<std::pair<std::uint64_t, std::pair<Slot, int>>> borders;  // a kept face's edges to faces not kept
  };

  DelaunayInStrips(const std::vector<Input>& points, size_t count) : all(points) {
    const std::vector<double> bounds = Bounds(points, std::max<size_t>(count, 1));
    parts.resize(bounds.size() + 1);
    for (size_t k = 0; k < parts.size(); ++k) {
      parts[k].low = k == 0 ? -std::numeric_limits<double>::infinity() : bounds[k - 1];
      parts[k].high = k == bounds.size() ? std::numeric_limits<double>::infinity() : bounds[k];
    }
  }

  template <class Work>
  std::vector<std::function<void()>> StripTasks(const Work& work) {
    std::vector<std::function<void()>> tasks;
    for (Strip& strip : parts) tasks.push_back([work, &strip] { work(strip); });
    return tasks;
  }

  // Where the strips part, at the quantiles of a sample of the points' x, each bound once.
  static std::vector<double> Bounds(const std::vector<Input>& points, size_t count) {
    const size_t step = std::max<size_t>(1, points.size() / (count * SamplesPerStrip));
    std::vector<double> xs;
    for (size_t i = 0; i < points.size(); i += step) xs.push_back(points[i].first.x());
    std::sort(xs.begin(), xs.end());
    std::vector<double> bounds;
    for (size_t k = 1; k < count && !xs.empty(); ++k) {
      const double bound = xs[k * xs.size() / count];
      if (bounds.empty() || bound > bounds.back()) bounds.push_back(bound);
    }
    return bounds;
  }

  static std::uint64_t Key(size_t from, size_t to) { return std::uint64_t(from) << 32 | std::uint64_t(to); }

  // Whether the face's circle lies inside the strip by more than rounding could move it: its
  // centre is off by at most a few roundings of the terms over the face's doubled area, d.
  static bool CircleInside(Face f, double low, double high) {
    const Point &p = f->vertex(0)->point(), &q = f->vertex(1)->point(), &r = f->vertex(2)->point();
    const double bx = q.x() - p.x(), by = q.y() - p.y(), cx = r.x() - p.x(), cy = r.y() - p.y();
    const double d = 2 * (bx * cy - by * cx);
    if (!(std::abs(d) > 0)) return false;
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
    const double terms = (std::abs(cy) * b2 + std::abs(by) * c2 + std::abs(bx) * c2 + std::abs(cx) * b2) / std::abs(d);
    const double radius = std::sqrt(ux * ux + uy * uy), centre = p.x() + ux;
    const double room = 1e-10 * terms + 1e-7 * (radius + std::abs(p.x()) + std::abs(p.y()));
    return std::isfinite(centre) && std::isfinite(room) && centre - radius - room > low && centre + radius + room < high;
  }

  // The strip's points triangulated, its vertices and faces numbered in its stores' order, its
  // faces kept or not and the corners of those not kept marked.
  void Triangulate(Strip& strip, std::vector<Vertex>* vertexOf) const {
    for (const Input& input : all)
      if (strip.low <= input.first.x() && input.first.x() < strip.high) strip.points.push_back(input);
    // Each strip sorted on its own thread alone: the strips already keep the cores busy.
    CGAL::spatial_sort(strip.points.begin(), strip.points.end(), ByPoint());
    Dt& dt = strip.dt;
    Face hint;
    for (const auto& [point, i] : strip.points) {
      const Vertex v = (*vertexOf)[i] = dt.insert(point, hint);
      hint = v->face();
    }
    Slot index = 0;
    for (auto v = dt.finite_vertices_begin(); v != dt.finite_vertices_end(); ++v) v->info().index = index++;
    strip.seam.assign(index, dt.dimension() < 2);
    if (dt.dimension() < 2) return;
    Slot slot = 0;
    for (auto f = dt.all_faces_begin(); f != dt.all_faces_end(); ++f) f->info().slot = slot++;
    strip.kept.assign(slot, None);
    for (auto f = dt.all_faces_begin(); f != dt.all_faces_end(); ++f) {
      if (!dt.is_infinite(f) && CircleInside(f, strip.low, strip.high)) {
        strip.kept[f->info().slot] = Slot(strip.keptCount++);
        continue;
      }
      for (int k = 0; k < 3; ++k)
        if (!dt.is_infinite(f->vertex(k))) strip.seam[f->vertex(k)->info().index] = 1;
    }
  }

  size_t Id(const Strip& strip, Vertex v) const { return strip.firstVertex + v->info().index; }

  // Each strip's first vertex and kept face in the whole's numbering; false where they are too
  // many to number.
  bool Number() {
    for (Strip& strip : parts) {
      strip.firstVertex = vertexCount, strip.firstKept = keptCount;
      vertexCount += strip.dt.number_of_vertices(), keptCount += strip.keptCount;
    }
    return vertexCount < None && keptCount < None;
  }

  // The seam's points triangulated, and its faces beyond the strips' kept ones found: from every
  // edge of a kept face to one not kept, and from the hull, without crossing such an edge.
  bool Seam() {
    std::vector<Input> seamPoints;
    for (const Strip& strip : parts) {
      if (strip.seam.empty()) continue;
      for (auto v = strip.dt.finite_vertices_begin(); v != strip.dt.finite_vertices_end(); ++v)
        if (strip.seam[v->info().index]) seamPoints.push_back({v->point(), Id(strip, v)});
    }
    sim::RunTogether(StripTasks([&](Strip& strip) {
      if (strip.kept.empty()) return;
      for (auto f = strip.dt.finite_faces_begin(); f != strip.dt.finite_faces_end(); ++f) {
        const Slot at = strip.kept[f->info().slot];
        if (at == None) continue;
        for (int k = 0; k < 3; ++k)
          if (strip.kept[f->neighbor(k)->info().slot] == None)
            strip.borders.push_back({Key(Id(strip, f->vertex(Dt::ccw(k))), Id(strip, f->vertex(Dt::cw(k)))),
                                     {Slot(strip.firstKept + at), k}});
      }
    }));
    for (const Strip& strip : parts) borders.insert(strip.borders.begin(), strip.borders.end());
    SpatialSort(seamPoints.begin(), seamPoints.end(), ByPoint());
    seamOf.assign(vertexCount, Vertex());
    Face hint;
    for (const auto& [point, id] : seamPoints) {
      const Vertex v = seam.insert(point, hint);
      hint = v->face();
      v->info().index = decltype(v->info().index)(id);
      seamOf[id] = v;
    }
    if (seam.dimension() < 2 || seam.number_of_vertices() != seamPoints.size()) return false;
    // The seam's hull is the whole's: every point on the whole's hull is on its strip's.
    std::vector<Face> queue;
    const auto take = [&](Face f) {
      if (f->info().slot != None) return;
      f->info().slot = Slot(taken.size());
      taken.push_back(f);
      if (!seam.is_infinite(f)) queue.push_back(f);
    };
    std::vector<Face> hull;
    for (auto f = seam.all_faces_begin(); f != seam.all_faces_end(); ++f) {
      f->info().slot = None;
      if (seam.is_infinite(f)) hull.push_back(f);
    }
    for (const Face& f : hull) take(f);
    for (const Face& f : hull) {
      const int k = f->index(seam.infinite_vertex());
      if (!Bordering(f, k)) take(f->neighbor(k));
    }
    for (const Strip& strip : parts)
      for (const auto& [key, face] : strip.borders) {
        const Vertex from = seamOf[key >> 32], to = seamOf[key & 0xffffffffu];
        Face f;
        int k = 0;
        if (from == Vertex() || to == Vertex() || !seam.is_edge(from, to, f, k)) return false;
        // The kept face runs from `from` to `to`; the seam's face beyond runs back.
        take(f->vertex(Dt::ccw(k)) == to ? f : f->neighbor(k));
      }
    for (size_t q = 0; q < queue.size(); ++q)
      for (int k = 0; k < 3; ++k)
        if (!Bordering(queue[q], k)) take(queue[q]->neighbor(k));
    // A triangulation of n points, h of them on its hull, has 2n - 2 - h finite faces and h
    // infinite ones.
    return keptCount + taken.size() + 2 == 2 * vertexCount;
  }

  // The whole's kept face across the seam face's k-th edge, if there is one.
  const std::pair<Slot, int>* BorderAt(Face f, int k) const {
    const Vertex from = f->vertex(Dt::ccw(k)), to = f->vertex(Dt::cw(k));
    if (seam.is_infinite(from) || seam.is_infinite(to)) return nullptr;
    const auto found = borders.find(Key(size_t(to->info().index), size_t(from->info().index)));
    return found == borders.end() ? nullptr : &found->second;
  }
  bool Bordering(Face f, int k) const { return BorderAt(f, k) != nullptr; }

  // Every vertex and a face for each kept one made in the whole, its stores reserved.
  void CopyKept(Whole* whole) {
    Tds& tds = whole->tds();
    // The face the first vertex came with, of no dimension: none of the whole's.
    tds.delete_face(whole->infinite_vertex()->face());
    copies.resize(vertexCount);
    for (const Strip& strip : parts)
      for (auto v = strip.dt.finite_vertices_begin(); v != strip.dt.finite_vertices_end(); ++v) {
        const Vertex copy = copies[Id(strip, v)] = tds.create_vertex();
        copy->set_point(v->point());
      }
    faces.resize(keptCount);
    for (Face& f : faces) f = tds.create_face();
  }

  // The seam's taken faces made after the kept ones, then the kept faces' corners and neighbours
  // set strip by strip beside the taken faces'. A vertex of the seam takes a taken face as its
  // own, any other a kept one: no two threads set one vertex's.
  bool Join(Whole* whole) {
    Tds& tds = whole->tds();
    for (size_t n = 0; n < taken.size(); ++n) faces.push_back(tds.create_face());
    std::vector<std::function<void()>> tasks = StripTasks([&](Strip& strip) {
      if (strip.kept.empty()) return;
      for (auto f = strip.dt.finite_faces_begin(); f != strip.dt.finite_faces_end(); ++f) {
        const Slot at = strip.kept[f->info().slot];
        if (at == None) continue;
        const Face copy = faces[strip.firstKept + at];
        copy->set_vertices(copies[Id(strip, f->vertex(0))], copies[Id(strip, f->vertex(1))], copies[Id(strip, f->vertex(2))]);
        for (int k = 0; k < 3; ++k) {
          if (!strip.seam[f->vertex(k)->info().index]) copy->vertex(k)->set_face(copy);
          const Slot next = strip.kept[f->neighbor(k)->info().slot];
          if (next != None) copy->set_neighbor(k, faces[strip.firstKept + next]);
        }
      }
    });
    bool joined = true;
    tasks.push_back([&] { joined = JoinTaken(whole); });
    sim::RunTogether(tasks);
    if (!joined) return false;
    tds.set_dimension(2);
    return true;
  }

  // The seam's taken faces' corners and neighbours, and those of the kept faces across from them.
  bool JoinTaken(Whole* whole) {
    const auto copyOf = [&](Vertex v) { return seam.is_infinite(v) ? whole->infinite_vertex() : copies[v->info().index]; };
    size_t borderings = 0;
    for (size_t n = 0; n < taken.size(); ++n) {
      const Face f = taken[n], copy = faces[keptCount + n];
      copy->set_vertices(copyOf(f->vertex(0)), copyOf(f->vertex(1)), copyOf(f->vertex(2)));
      for (int k = 0; k < 3; ++k) {
        copy->vertex(k)->set_face(copy);
        if (const std::pair<Slot, int>* kept = BorderAt(f, k)) {
          copy->set_neighbor(k, faces[kept->first]);
          faces[kept->first]->set_neighbor(kept->second, copy);
          ++borderings;
        } else if (f->neighbor(k)->info().slot == None) {
          return false;  // a seam face beyond the kept ones next to one that is neither
        } else {
          copy->set_neighbor(k, faces[keptCount + f->neighbor(k)->info().slot]);
        }
      }
    }
    return borderings == borders.size();
  }

  const std::vector<Input>& all;
  std::vector<Strip> parts;
  size_t vertexCount = 0, keptCount = 0;
  std::unordered_map<std::uint64_t, std::pair<Slot, int>> borders;  // by a kept face's edge, its way round
  std::vector<Vertex> seamOf;  // by the whole's vertex numbering
  Dt seam;
  std::vector<Face> taken;  // the seam's faces that are the whole's, in the order they were found
  std::vector<Vertex> copies;  // the whole's vertices, strip by strip
  std::vector<Face> faces;     // the whole's faces: the kept ones strip by strip, then the taken ones
};

}  // namespace view

// A constraint between two vertices against CGAL's own insert_constraint: the same triangulation,
// face by face in the same order, with the same edges marked.
#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <gtest/gtest.h>

#include "view/MeshConstraint.hpp"

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Triangulation = CGAL::Constrained_Delaunay_triangulation_2<Kernel, CGAL::Default, CGAL::Exact_predicates_tag>;
using Point = Kernel::Point_2;
using Stretch = std::pair<size_t, size_t>;  // from one input point to another

struct Case {
  std::string name;
  std::vector<Point> points;
  std::vector<Stretch> stretches;
};

// Each face's corners and marks in the faces' order, the vertices' places in theirs.
std::vector<std::string> Layout(const Triangulation& t) {
  const auto place = [&](Triangulation::Vertex_handle v) {
    return t.is_infinite(v) ? std::string("inf") : std::to_string(v->point().x()) + "," + std::to_string(v->point().y());
  };
  std::vector<std::string> layout = {"dimension " + std::to_string(t.dimension())};
  for (auto v = t.finite_vertices_begin(); v != t.finite_vertices_end(); ++v) layout.push_back("vertex " + place(v));
  for (auto f = t.all_faces_begin(); f != t.all_faces_end(); ++f) {
    std::string face = "face";
    for (int i = 0; i <= t.dimension(); ++i) face += " " + place(f->vertex(i)) + (f->is_constrained(i) ? " marked" : "");
    layout.push_back(face);
  }
  return layout;
}

// The stretches made by `constrain` in a triangulation of the points.
template <class Constrain>
std::vector<std::string> Constrained(const Case& c, Constrain constrain) {
  Triangulation t;
  std::vector<Triangulation::Vertex_handle> vertices;
  for (const Point& p : c.points) vertices.push_back(t.insert(p));
  std::vector<std::pair<Triangulation::Vertex_handle, Triangulation::Vertex_handle>> stretches;
  for (const auto& [a, b] : c.stretches) stretches.push_back({vertices[a], vertices[b]});
  constrain(t, stretches);
  EXPECT_TRUE(t.is_valid());
  return Layout(t);
}

// Each stretch in turn, by `insert`.
template <class Insert>
auto InTurn(Insert insert) {
  return [insert](Triangulation& t, const auto& stretches) {
    for (const auto& [a, b] : stretches) insert(t, a, b);
  };
}

// A grid of jittered points with zigzag stretches along its rows and, where `across`, some across
// them, as level lines crossing each other.
Case Zigzags(bool across = true) {
  Case c{"zigzag level lines over a jittered grid", {}, {}};
  std::mt19937 random(7);
  std::uniform_real_distribution<double> jitter(-0.3, 0.3);
  const size_t side = 30;
  for (size_t y = 0; y < side; ++y)
    for (size_t x = 0; x < side; ++x) c.points.push_back(Point(double(x) + jitter(random), double(y) + jitter(random)));
  for (size_t y = 0; y + 1 < side; y += 3)
    for (size_t x = 0; x + 1 < side; ++x) c.stretches.push_back({y * side + x, (y + (x % 2)) * side + x + 1});
  for (size_t x = 2; across && x < side; x += 7)
    for (size_t y = 0; y + 2 < side; y += 2) c.stretches.push_back({y * side + x, (y + 2) * side + x - 1});
  return c;
}

// Marking an edge the stretch runs along, while constraints before it may have split, flipped or
// dropped it, gives what CGAL's own insertion gives.
TEST(MeshConstraintTest, MarksWhatCgalWouldInsert) {
  const std::vector<Case> cases = {
      {"square with its diagonal and sides",
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 4}},
       {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 4}, {4, 2}}},
      {"points all in a row", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {{0, 1}, {1, 3}, {3, 2}}},
      {"collinear level points beside others",
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {2, 3}, {2, -3}},
       {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {0, 4}, {5, 6}}},
      {"stretch through a vertex", {{0, 0}, {4, 4}, {2, 2}, {0, 4}, {4, 0}}, {{0, 1}, {3, 4}}},
      {"crossing stretches", {{0, 0}, {4, 4}, {0, 4}, {4, 0}, {2, 6}}, {{0, 1}, {2, 3}, {2, 4}, {3, 1}}},
      {"one stretch twice, both ways and at one place",
       {{0, 0}, {3, 0}, {1, 2}, {3, 0}, {2, -2}},
       {{0, 1}, {1, 0}, {0, 3}, {1, 3}, {2, 4}}},
      {"stretches along the hull and the convex outline",
       {{0, 0}, {2, 0}, {4, 0}, {4, 3}, {2, 3}, {0, 3}, {2, 1.5}},
       {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {6, 2}}},
      Zigzags(),
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto cgal = Constrained(c, InTurn([](Triangulation& t, auto a, auto b) {
      if (a != b) t.insert_constraint(a, b);
    }));
    const auto found = Constrained(c, InTurn([](Triangulation& t, auto a, auto b) { view::InsertConstraint(t, a, b); }));
    EXPECT_EQ(found, cgal);
  }
}

// Where no two stretches cross, marking first every stretch that is an edge and then inserting
// the others in turn gives the faces and marks of inserting them all in turn, in another order.
TEST(MeshConstraintTest, EdgesMarkedFirstGiveTheSameTriangulation) {
  const std::vector<Case> cases = {
      {"a fan of stretches, some edges and some not",
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 1}, {6, 5}, {4, 8}, {1, 5}, {9, 6}},
       {{4, 5}, {5, 6}, {6, 7}, {0, 2}, {1, 8}, {7, 3}}},
      {"stretch through a vertex", {{0, 0}, {4, 4}, {2, 2}, {0, 4}, {4, 0}}, {{0, 1}, {2, 3}}},
      {"one stretch twice, both ways and at one place",
       {{0, 0}, {3, 0}, {1, 2}, {3, 0}, {2, -2}},
       {{0, 1}, {1, 0}, {0, 3}, {1, 3}, {2, 4}}},
      Zigzags(false),
  };
  const auto sorted = [](std::vector<std::string> layout) {
    std::sort(layout.begin(), layout.end());
    return layout;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto inTurn = Constrained(c, InTurn([](Triangulation& t, auto a, auto b) { view::InsertConstraint(t, a, b); }));
    const auto edgesFirst = Constrained(c, [](Triangulation& t, const auto& stretches) {
      std::vector<bool> edge;
      for (const auto& [a, b] : stretches) edge.push_back(a == b || t.is_edge(a, b));
      for (size_t i = 0; i < stretches.size(); ++i)
        if (edge[i]) view::InsertConstraint(t, stretches[i].first, stretches[i].second);
      for (size_t i = 0; i < stretches.size(); ++i)
        if (!edge[i]) view::InsertConstraint(t, stretches[i].first, stretches[i].second);
    });
    EXPECT_EQ(sorted(edgesFirst), sorted(inTurn));
  }
}

}  // namespace

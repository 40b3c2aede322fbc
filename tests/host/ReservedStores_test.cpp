// A triangulation whose stores were reserved ahead holds its vertices and faces in the order of
// one that grew them: the order its faces are read in, and so a picture's, does not change.
#include <random>
#include <string>
#include <vector>

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <gtest/gtest.h>

#include "view/ReservedStores.hpp"

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Triangulation = CGAL::Delaunay_triangulation_2<Kernel>;
using Point = Kernel::Point_2;

// Each vertex's place and each face's corners, in the stores' order.
std::vector<std::string> Layout(const Triangulation& t) {
  const auto place = [&](Triangulation::Vertex_handle v) {
    return t.is_infinite(v) ? std::string("inf") : std::to_string(v->point().x()) + "," + std::to_string(v->point().y());
  };
  std::vector<std::string> layout;
  for (auto v = t.all_vertices_begin(); v != t.all_vertices_end(); ++v) layout.push_back("vertex " + place(v));
  for (auto f = t.all_faces_begin(); f != t.all_faces_end(); ++f)
    layout.push_back("face " + place(f->vertex(0)) + " " + place(f->vertex(1)) + " " + place(f->vertex(2)));
  return layout;
}

TEST(ReservedStoresTest, FacesAndVerticesKeepTheOrderOfGrownStores) {
  // Points in a row first, so that faces are made and dropped as the triangulation rises from a
  // line to the plane, then scattered ones, some at one place twice.
  std::vector<Point> points = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
  std::mt19937 random(5);
  std::uniform_int_distribution<int> at(0, 60);
  for (int i = 0; i < 3000; ++i) points.push_back(Point(at(random), at(random)));
  for (size_t room : {size_t(0), size_t(10), points.size() / 2, points.size(), 3 * points.size()}) {
    SCOPED_TRACE("room for " + std::to_string(room));
    Triangulation grown, reserved;
    view::ReserveStores(reserved, room, 2 * room);
    for (const Point& p : points) grown.insert(p), reserved.insert(p);
    EXPECT_TRUE(reserved.is_valid());
    EXPECT_EQ(Layout(reserved), Layout(grown));
  }
}

}  // namespace

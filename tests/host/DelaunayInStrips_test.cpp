// A triangulation made in strips has the faces of one made of all the points at once, ties of
// points on one circle included, and names every input point's vertex.
#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <gtest/gtest.h>

#include "view/DelaunayInStrips.hpp"

namespace {

struct VertexInfo {
  std::uint32_t index = 0;
};
struct FaceInfo {
  std::uint32_t slot = 0;
};
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Vb = CGAL::Triangulation_vertex_base_with_info_2<VertexInfo, Kernel>;
using Fb = CGAL::Triangulation_face_base_with_info_2<FaceInfo, Kernel>;
using Tds = CGAL::Triangulation_data_structure_2<Vb, Fb>;
using Strips = view::DelaunayInStrips<Kernel, Tds>;
using Point = Kernel::Point_2;
using Whole = Strips::Whole;

// Each face as its corners' places, the infinite vertex as "inf", turned to start at the least.
template <class Triangulation>
std::multiset<std::array<std::string, 3>> Faces(const Triangulation& t) {
  const auto place = [&](auto v) {
    return t.is_infinite(v) ? std::string("inf") : std::to_string(v->point().x()) + "," + std::to_string(v->point().y());
  };
  std::multiset<std::array<std::string, 3>> faces;
  for (auto f = t.all_faces_begin(); f != t.all_faces_end(); ++f) {
    std::array<std::string, 3> corners = {place(f->vertex(0)), place(f->vertex(1)), place(f->vertex(2))};
    std::rotate(corners.begin(), std::min_element(corners.begin(), corners.end()), corners.end());
    faces.insert(corners);
  }
  return faces;
}

std::vector<Strips::Input> Inputs(const std::vector<Point>& points) {
  std::vector<Strips::Input> inputs;
  for (size_t i = 0; i < points.size(); ++i) inputs.push_back({points[i], i});
  return inputs;
}

std::vector<Point> Grid(int side, double step) {
  std::vector<Point> points;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) points.push_back(Point(x * step, y * step));
  return points;
}

std::vector<Point> Scattered(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> at(-500, 500);
  std::vector<Point> points;
  for (size_t i = 0; i < count; ++i) points.push_back(Point(at(random), at(random)));
  return points;
}

struct Case {
  std::string name;
  std::vector<Point> points;
  size_t strips;
};

std::vector<Case> Cases() {
  std::vector<Case> cases = {
      {"scattered", Scattered(20000, 3), 6},
      // Every four neighbours on one circle, and whole columns on the strips' bounds.
      {"grid", Grid(140, 0.2), 5},
      {"grid in many strips", Grid(60, 1), 16},
      {"one strip", Scattered(3000, 4), 1},
  };
  // Every place twice, and a grid beside scattered points far off.
  std::vector<Point> twice = Grid(50, 1);
  twice.insert(twice.end(), twice.begin(), twice.end());
  cases.push_back({"each place twice", twice, 4});
  std::vector<Point> mixed = Grid(80, 0.5);
  for (const Point& p : Scattered(2000, 5)) mixed.push_back(Point(p.x() * 10, p.y()));
  cases.push_back({"grid beside scattered points", mixed, 8});
  // Long columns close together: most faces are slivers across a strip's bound.
  std::vector<Point> columns;
  for (int x = 0; x < 12; ++x)
    for (int y = 0; y < 400; ++y) columns.push_back(Point(x * 1e-3, y + 0.5 * (x % 2)));
  cases.push_back({"close columns", columns, 6});
  // Long rows close together across every strip: slivers whose circles reach far.
  std::vector<Point> rows;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 2000; ++x) rows.push_back(Point(x + 0.37 * (y % 2), y * 1e-4 + 1e-7 * ((x * 7919) % 13)));
  cases.push_back({"close rows", rows, 7});
  return cases;
}

TEST(DelaunayInStrips, FacesAreThoseOfAllThePointsAtOnce) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    CGAL::Delaunay_triangulation_2<Kernel, Tds> once(c.points.begin(), c.points.end());
    Whole whole;
    std::vector<Strips::Vertex> vertexOf(c.points.size());
    std::vector<int> called(c.points.size());
    ASSERT_TRUE(Strips::Make(Inputs(c.points), c.strips, &whole, &vertexOf, [&](size_t i, Strips::Vertex v) {
      ++called[i];
      EXPECT_EQ(v, vertexOf[i]);
    }));
    EXPECT_TRUE(whole.is_valid());
    EXPECT_EQ(whole.number_of_vertices(), once.number_of_vertices());
    EXPECT_EQ(Faces(whole), Faces(once));
    for (size_t i = 0; i < c.points.size(); ++i) {
      ASSERT_EQ(called[i], 1) << "point " << i;
      EXPECT_EQ(vertexOf[i]->point(), c.points[i]) << "point " << i;
    }
  }
}

// Small sets of every kind, cut into more strips than they fill: on a grid, in a few columns or
// rows, at one place many times. Where the strips' faces make one triangulation it is the one of
// all the points; where not, nothing was made.
TEST(DelaunayInStrips, SmallAndDegenerateSetsGiveTheWholeOrNothing) {
  std::mt19937 random(11);
  size_t made = 0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int kind = round % 4, count = 3 + int(random() % 200);
    std::uniform_int_distribution<int> small(0, kind == 0 ? 6 : 40), tiny(0, 2);
    std::vector<Point> points;
    for (int i = 0; i < count; ++i) {
      if (kind == 1)
        points.push_back(Point(tiny(random), small(random)));  // a few columns
      else if (kind == 2)
        points.push_back(Point(small(random), tiny(random)));  // a few rows
      else
        points.push_back(Point(small(random), small(random)));
    }
    CGAL::Delaunay_triangulation_2<Kernel, Tds> once(points.begin(), points.end());
    Whole whole;
    std::vector<Strips::Vertex> vertexOf(points.size());
    if (!Strips::Make(Inputs(points), 1 + random() % 9, &whole, &vertexOf, [](size_t, Strips::Vertex) {})) {
      EXPECT_EQ(whole.number_of_vertices(), 0u);
      continue;
    }
    ++made;
    EXPECT_TRUE(whole.is_valid());
    EXPECT_EQ(Faces(whole), Faces(once));
    for (size_t i = 0; i < points.size(); ++i) ASSERT_EQ(vertexOf[i]->point(), points[i]);
  }
  EXPECT_GT(made, 150u) << "most sets span the plane";
}

TEST(DelaunayInStrips, PointsThatMakeNoPlaneLeaveTheTriangulationAsItWas) {
  const std::vector<std::vector<Point>> cases = {{}, {Point(0, 0)}, {Point(0, 0), Point(1, 1), Point(2, 2), Point(3, 3)}};
  for (const std::vector<Point>& points : cases) {
    Whole whole;
    const Point kept[] = {Point(0, 0), Point(1, 0), Point(0, 1)};
    whole.insert(std::begin(kept), std::end(kept));
    std::vector<Strips::Vertex> vertexOf(points.size());
    EXPECT_FALSE(Strips::Make(Inputs(points), 3, &whole, &vertexOf, [](size_t, Strips::Vertex) {}));
    EXPECT_EQ(whole.number_of_faces(), 1u);
  }
}

}  // namespace

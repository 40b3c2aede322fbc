// The mesh picture's spatial order of points, its quarters sorted on threads, against CGAL's own.
#include <random>
#include <utility>
#include <vector>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>
#include <CGAL/property_map.h>
#include <gtest/gtest.h>

#include "view/SpatialSort.hpp"

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = Kernel::Point_2;
using Indexed = std::pair<Point, size_t>;
using ByPoint = CGAL::Spatial_sort_traits_adapter_2<Kernel, CGAL::First_of_pair_property_map<Indexed>>;

// Scattered points, points on a coarse grid (many at one place and in one row), and level lines.
std::vector<Indexed> Points(int kind, size_t count) {
  // The seed depends on the kind alone, so each run sorts the same points and a failing case can
  // be repeated.
  std::mt19937 random(unsigned(kind) + 3);
  std::uniform_real_distribution<double> along(0, 1000);
  std::uniform_int_distribution<int> cell(0, 30);
  std::vector<Indexed> points;
  for (size_t i = 0; i < count; ++i) {
    if (kind == 0) points.push_back({Point(along(random), along(random)), i});
    // The grid has 31 by 31 places, 961 in all, so 20000 points must share them, and the sorts
    // meet many equal coordinates.
    if (kind == 1) points.push_back({Point(cell(random), cell(random)), i});
    // The division i / 500 is between integers and gives the row: point 500 has x = 0 and y = 0.2
    // + 3 * 0.001 = 0.203, as 500 % 7 is 3.
    if (kind == 2) points.push_back({Point(double(i % 500), double(i / 500) * 0.2 + (i % 7) * 1e-3), i});
  }
  return points;
}

TEST(SpatialSortTest, TheOrderIsCgalsOwn) {
  for (int kind : {0, 1, 2})
    for (size_t count : {size_t(10), size_t(20000), size_t(150000)}) {
      SCOPED_TRACE("kind " + std::to_string(kind) + ", " + std::to_string(count) + " points");
      std::vector<Indexed> cgal = Points(kind, count), ours = cgal;
      CGAL::spatial_sort(cgal.begin(), cgal.end(), ByPoint(), CGAL::Hilbert_sort_median_policy());
      view::SpatialSort(ours.begin(), ours.end(), ByPoint());
      // The indices are compared, not the points: two points at one place look alike, and a swap
      // of them would otherwise go unseen.
      std::vector<size_t> cgalOrder, ourOrder;
      for (const Indexed& p : cgal) cgalOrder.push_back(p.second);
      for (const Indexed& p : ours) ourOrder.push_back(p.second);
      EXPECT_EQ(ourOrder, cgalOrder);
    }
}

}  // namespace

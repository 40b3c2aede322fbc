// The level lines by their boxes against a walk over every line's box, and the budget past which
// the pieces of an outline take only the lines over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "import/terrain/LevelLineIndex.hpp"

namespace {

// Level lines in a memo's two arrays.
struct LevelLines {
  std::vector<API_MeshLevelCoord> coords;
  std::vector<Int32> ends;
  void Add(const std::vector<API_Coord>& line) {
    for (const API_Coord& c : line) coords.push_back({{c.x, c.y, 0}, Int32(coords.size() + 1)});
    ends.push_back(Int32(coords.size()));
  }
  LevelLineIndex Index() const { return LevelLineIndex(coords.data(), ends.data(), Int32(ends.size())); }
  std::vector<Int32> Meeting(const PlaneBox& box) const {
    LevelLineIndex index = Index();
    std::vector<Int32> lines = {99};  // what the query finds replaces what was there
    index.LinesMeeting(box, lines);
    return lines;
  }
};

TEST(LevelLineIndex, QueriesGiveTheWalkOverEveryLinesBox) {
  std::mt19937_64 random(11);
  auto coordinate = [&] { return double(random() % 400) / 4; };  // a coarse grid: boxes that touch
  LevelLines lines;
  std::vector<PlaneBox> boxes;
  for (int j = 0; j < 5000; ++j) {
    // Level points, short lines and a few long ones across the whole field.
    const size_t points = j % 3 == 0 ? 1 : 2 + random() % 6;
    const double reach = j % 97 == 0 ? 100 : 3;
    const API_Coord start = {coordinate(), coordinate()};
    std::vector<API_Coord> line;
    PlaneBox box = PlaneBox::Empty();
    for (size_t k = 0; k < points; ++k) {
      const API_Coord c = {start.x + reach * double(random() % 9) / 8 - reach / 2,
                           start.y + reach * double(random() % 9) / 8 - reach / 2};
      line.push_back(c);
      box.Add(c.x, c.y);
    }
    lines.Add(line);
    boxes.push_back(box);
  }
  const LevelLineIndex index = lines.Index();
  std::vector<Int32> found;
  size_t met = 0;
  for (int q = 0; q < 2000; ++q) {
    // Boxes from a point to a quarter of the field, their edges on the lines' grid.
    const double x = coordinate(), y = coordinate(), w = q % 4 == 0 ? 0 : coordinate() / 4, h = coordinate() / 4;
    const PlaneBox box = {x, y, x + w, y + h};
    std::vector<Int32> expected;
    for (size_t j = 0; j < boxes.size(); ++j) {
      if (boxes[j].minX <= box.maxX && box.minX <= boxes[j].maxX && boxes[j].minY <= box.maxY &&
          box.minY <= boxes[j].maxY)
        expected.push_back(Int32(j));
    }
    index.LinesMeeting(box, found);
    ASSERT_EQ(found, expected) << "query " << q;
    met += expected.size();
  }
  EXPECT_GT(met, 2000u) << "the queries must find lines";
}

TEST(LevelLineIndex, ABoxMeetsWhatItsEdgeOrCornerTouches) {
  LevelLines lines;
  lines.Add({{0, 0}, {1, 1}});
  lines.Add({{2, 0}});
  lines.Add({{1.5, 1.5}, {3, 3}});
  EXPECT_EQ(lines.Meeting({1, 1, 2, 1.2}), (std::vector<Int32>{0})) << "a corner";
  EXPECT_EQ(lines.Meeting({2, -1, 2, 0}), (std::vector<Int32>{1})) << "a level point on an edge";
  EXPECT_EQ(lines.Meeting({1.2, 1.2, 1.4, 1.4}), (std::vector<Int32>{})) << "between the boxes";
  EXPECT_EQ(lines.Meeting({0.5, 0, 2, 2}), (std::vector<Int32>{0, 1, 2}));
}

TEST(LevelLineIndex, CoordinatesThatAreNotFiniteMeetNothing) {
  constexpr double NaN = std::numeric_limits<double>::quiet_NaN(), Inf = std::numeric_limits<double>::infinity();
  LevelLines lines;
  lines.Add({});                        // a line without coordinates
  lines.Add({{NaN, 0}, {0, Inf}});      // no coordinate finite
  lines.Add({{NaN, 5}, {1, 1}, {2, 2}});  // the box of its finite coordinates
  lines.Add({{-Inf, 0}});
  EXPECT_EQ(lines.Meeting({-1e300, -1e300, 1e300, 1e300}), (std::vector<Int32>{2}));
  EXPECT_EQ(lines.Meeting({-1, 4, 3, 6}), (std::vector<Int32>{})) << "the coordinate that is not a number is left out";
  EXPECT_EQ(LevelLines().Meeting({-1, -1, 1, 1}), (std::vector<Int32>{})) << "no lines";
}

struct BudgetCase {
  Int64 pieces, levelCoords;
  bool passes;
};

TEST(PiecesPassLevelBudget, PastFourWholeCopiesAndTenMillionCoordinates) {
  const BudgetCase cases[] = {
      {5, 2'000'000, false},   // 10^7 coordinates in all: not past it
      {5, 2'000'001, true},
      {4, 3'000'000, false},   // 1.2x10^7, but four whole copies
      {5, 3'000'000, true},
      {100'000, 100, false},   // 10^7
      {100'001, 100, true},
      {205'558, 15'376, true},
      {3'000'000, 0, false},   // no level data
      {1, 1'000'000'000, false},
      {0, 1'000'000'000, false},
  };
  for (const BudgetCase& c : cases) {
    EXPECT_EQ(PiecesPassLevelBudget(c.pieces, c.levelCoords), c.passes) << c.pieces << " x " << c.levelCoords;
  }
}

}  // namespace

/*
 * Packs the boxes of level lines bottom-up into a tree held as flat arrays, and answers which
 * lines a box meets. The constructor sorts the lines so that neighbours in the plane stand
 * together, then folds runs of boxes into parents level by level. LinesMeeting walks down from the
 * top level, dropping a subtree as soon as its box misses. No child links are stored: both sides
 * rely on node i covering nodes i * Fanout onwards in the level below.
 */
#include "import/terrain/LevelLineIndex.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// Both limits must be passed: 11 copies of 1,000,000 pass, 10 do not, and 3 copies of 5,000,000 do
// not either, being under four whole copies.
bool PiecesPassLevelBudget(Int64 pieces, Int64 levelCoords) {
  const Int64 copies = pieces * levelCoords;
  return copies > 4 * levelCoords && copies > PiecesLevelCoordBudget;
}

PlaneBox PlaneBox::Empty() {
  // Inverted bounds, so that the first finite point added sets all four sides.
  constexpr double Infinity = std::numeric_limits<double>::infinity();
  return {Infinity, Infinity, -Infinity, -Infinity};
}

void PlaneBox::Add(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  minX = std::min(minX, x), maxX = std::max(maxX, x);
  minY = std::min(minY, y), maxY = std::max(maxY, y);
}

void PlaneBox::Add(const PlaneBox& box) {
  minX = std::min(minX, box.minX), maxX = std::max(maxX, box.maxX);
  minY = std::min(minY, box.minY), maxY = std::max(maxY, box.maxY);
}

LevelLineIndex::LevelLineIndex(const API_MeshLevelCoord* coords, const Int32* ends, Int32 lineCount) {
  std::vector<PlaneBox> boxes(size_t(std::max<Int32>(lineCount, 0)), PlaneBox::Empty());
  // A 1-based last entry is also the 0-based position just past the line: ends of 3 and 5 give
  // coordinates 0 to 2 and 3 to 4.
  for (Int32 j = 0, from = 0; j < lineCount; from = ends[j], ++j) {
    for (Int32 c = from; c < ends[j]; ++c) boxes[size_t(j)].Add(coords[c].c.x, coords[c].c.y);
    // A line without a coordinate meets nothing and is left out.
    if (boxes[size_t(j)].minX <= boxes[size_t(j)].maxX) order.push_back(j);
  }
  if (order.empty()) return;
  // Sort-tile packing: slices by x, each slice's lines by y, then runs of the fanout to a leaf.
  auto centreX = [&](Int32 j) { return boxes[size_t(j)].minX / 2 + boxes[size_t(j)].maxX / 2; };
  // Halved before the sum, so that large finite bounds cannot overflow.
  auto centreY = [&](Int32 j) { return boxes[size_t(j)].minY / 2 + boxes[size_t(j)].maxY / 2; };
  std::sort(order.begin(), order.end(), [&](Int32 a, Int32 b) { return centreX(a) < centreX(b); });
  // A slice is a whole number of leaf runs, so no run straddles two slices: 1000 lines make 63
  // runs, 8 slices and 128 lines to a slice.
  const size_t leaves = (order.size() + Fanout - 1) / Fanout;
  const size_t slices = size_t(std::ceil(std::sqrt(double(leaves))));
  const size_t sliceSize = Fanout * ((leaves + slices - 1) / slices);
  for (size_t from = 0; from < order.size(); from += sliceSize) {
    const auto to = order.begin() + Int64(std::min(order.size(), from + sliceSize));
    std::sort(order.begin() + Int64(from), to, [&](Int32 a, Int32 b) { return centreY(a) < centreY(b); });
  }
  std::vector<PlaneBox> level;
  level.reserve(order.size());
  for (Int32 j : order) level.push_back(boxes[size_t(j)]);
  std::vector<PlaneBox>().swap(boxes);
  levels.push_back(std::move(level));
  // 1000 lines give levels of 1000, 63 and 4 boxes; the loop ends there because 4 fit under one
  // root, which is not stored.
  while (levels.back().size() > Fanout) {
    const std::vector<PlaneBox>& below = levels.back();
    std::vector<PlaneBox> above((below.size() + Fanout - 1) / Fanout, PlaneBox::Empty());
    for (size_t i = 0; i < below.size(); ++i) above[i / Fanout].Add(below[i]);
    levels.push_back(std::move(above));
  }
}

void LevelLineIndex::LinesMeeting(const PlaneBox& box, std::vector<Int32>& lines) const {
  lines.clear();
  if (levels.empty()) return;
  std::vector<std::pair<size_t, size_t>> open;  // (level, node)
  const size_t top = levels.size() - 1;
  for (size_t i = 0; i < levels[top].size(); ++i) open.emplace_back(top, i);
  while (!open.empty()) {
    const auto [level, node] = open.back();
    open.pop_back();
    if (!levels[level][node].Meets(box)) continue;
    if (level == 0) {
      lines.push_back(order[node]);
      continue;
    }
    const size_t last = std::min(levels[level - 1].size(), (node + 1) * Fanout);
    for (size_t child = node * Fanout; child < last; ++child) open.emplace_back(level - 1, child);
  }
  // The walk meets lines in packed order, so the promised increasing order has to be restored.
  std::sort(lines.begin(), lines.end());
}

// A uniform grid of square cells over the plane, each cell holding the ids put into it, for the
// terrain generator's near-point and near-edge questions. Cells are found by hashing, so only
// the cells in use cost memory. An id may sit in several cells (an edge) and a query may see it
// more than once; callers that need each id once mark what they have seen.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ACAPI/Elements.hpp"

class CellGrid {
public:
  explicit CellGrid(double cellSize) : cellSize(cellSize) {}

  int64_t CellOf(double v) const;
  void AddToCell(int64_t cx, int64_t cy, uint32_t id);
  void AddPoint(uint32_t id, double x, double y) { AddToCell(CellOf(x), CellOf(y), id); }
  // Every cell that the segment, widened by `margin`, touches. False (and nothing added) for a
  // segment too long or not finite: the caller keeps it aside and asks it every time.
  bool AddSegment(uint32_t id, const API_Coord3D& a, const API_Coord3D& b, double margin) {
    return ForEachSegmentCell(a, b, margin, [&](int64_t cx, int64_t cy) { AddToCell(cx, cy, id); });
  }
  template <class F>
  bool ForEachSegmentCell(const API_Coord3D& a, const API_Coord3D& b, double margin, F&& f) const;

  template <class F>
  void ForEachInCell(int64_t cx, int64_t cy, F&& f) const {
    if (heads.empty()) return;
    const size_t slot = Find(Key(cx, cy));
    if (heads[slot] == None) return;
    for (uint32_t e = heads[slot]; e != None; e = entries[e].next) f(entries[e].id);
  }
  // The ids of every cell that the box of half-width r around (x, y) touches.
  template <class F>
  void ForEachNear(double x, double y, double r, F&& f) const {
    const int64_t x0 = CellOf(x - r), x1 = CellOf(x + r), y0 = CellOf(y - r), y1 = CellOf(y + r);
    for (int64_t cy = y0; cy <= y1; ++cy) {
      for (int64_t cx = x0; cx <= x1; ++cx) ForEachInCell(cx, cy, f);
    }
  }
  // Whether a box of half-width r spans few enough cells to be asked cell by cell.
  bool Walkable(double r) const { return r / cellSize < 64; }

  // A segment over more cells than this is kept aside rather than registered.
  static constexpr double MaxSegmentCells = double(1 << 20);

private:
  static constexpr uint32_t None = UINT32_MAX;
  struct Entry {
    uint32_t id;
    uint32_t next;
  };
  static uint64_t Key(int64_t cx, int64_t cy) {
    return (uint64_t(uint32_t(cx)) << 32) | uint64_t(uint32_t(cy));
  }
  size_t Find(uint64_t key) const;
  void Grow();

  double cellSize;
  std::vector<uint64_t> keys;
  std::vector<uint32_t> heads;  // None where the slot is free
  size_t used = 0;
  std::vector<Entry> entries;
};

template <class F>
bool CellGrid::ForEachSegmentCell(const API_Coord3D& a, const API_Coord3D& b, double margin, F&& f) const {
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return false;
  const double dx = b.x - a.x, dy = b.y - a.y;
  if ((std::fabs(dx) + std::fabs(dy)) / cellSize > MaxSegmentCells) return false;
  const int64_t row0 = CellOf(std::min(a.y, b.y) - margin), row1 = CellOf(std::max(a.y, b.y) + margin);
  for (int64_t row = row0; row <= row1; ++row) {
    // The part of the segment within the row, widened by the margin.
    double t0 = 0, t1 = 1;
    if (dy != 0) {
      t0 = (double(row) * cellSize - margin - a.y) / dy;
      t1 = (double(row + 1) * cellSize + margin - a.y) / dy;
      if (t0 > t1) std::swap(t0, t1);
      t0 = std::clamp(t0, 0.0, 1.0);
      t1 = std::clamp(t1, 0.0, 1.0);
    }
    const double xa = a.x + t0 * dx, xb = a.x + t1 * dx;
    const int64_t col0 = CellOf(std::min(xa, xb) - margin), col1 = CellOf(std::max(xa, xb) + margin);
    for (int64_t col = col0; col <= col1; ++col) f(col, row);
  }
  return true;
}

// Ids seen in the current query, each once: a stamp per id, renewed per query.
class SeenMarks {
public:
  void NewQuery() { ++stamp; }
  // True the first time an id is seen in the query.
  bool First(uint32_t id) {
    if (id >= marks.size()) marks.resize(size_t(id) + 1 + marks.size() / 2, 0);
    if (marks[id] == stamp) return false;
    marks[id] = stamp;
    return true;
  }

private:
  std::vector<uint32_t> marks;
  uint32_t stamp = 0;
};

// The point tests against a boundary ring that no longer changes, answered from grids: the same
// answers as the whole-ring tests, each in time that does not grow with the ring.
#pragma once
#include <cmath>
#include <vector>

#include "import/terrain/CellGrid.hpp"
#include "import/terrain/PolygonTests.hpp"

class BoundaryIndex {
public:
  // The ring must outlive the index and keep its x and y.
  explicit BoundaryIndex(const PointList& ring);

  // IsPointOnPolygonEdge.
  bool OnBoundary(const API_Coord3D& p) const;
  // PointInPolygon.
  bool Inside(const API_Coord3D& p) const;
  // Some ring point lies within r of p in x and in y.
  bool AnyPointWithin(const API_Coord3D& p, double r) const;
  // The indices of the ring points within r of p in x and in y, ascending.
  void PointsWithin(const API_Coord3D& p, double r, std::vector<uint32_t>& out) const;

private:
  struct RowEntry {
    int64_t row;
    int64_t col;
    uint32_t edge;
    bool operator<(const RowEntry& other) const {
      return row != other.row ? row < other.row : col != other.col ? col < other.col : edge < other.edge;
    }
  };

  const PointList& ring;
  CellGrid points;
  CellGrid edges;
  std::vector<uint32_t> longEdges;  // too long for the grid: asked every time
  std::vector<RowEntry> rows;       // the edges' cells by row, for the crossings of a ray towards +x
  mutable SeenMarks seen;
};

// Grid cells of the boundary's indexes, and how far an edge reaches beyond its line into them:
// well beyond the edge tolerance, so that rounding never hides an edge from a query.
constexpr double BoundaryCell = 2.0;
constexpr double EdgeMargin = 0.05;
// The edge cells of one ring's index in all: the whole outline of a site up to some 100 km across,
// and a few more for each of its points, so that a ring of many short edges keeps every one in
// the grid while the memory still follows the ring's own size.
constexpr size_t MaxRingCells = size_t(1) << 18;
constexpr size_t CellsPerRingPoint = 16;
inline double RingCellBudget(size_t points) {
  return double(MaxRingCells) + double(CellsPerRingPoint) * double(points);
}

// At most the cells of the grid that a segment's walk visits: each row it crosses and the
// columns along it; not a number for a segment that is not finite.
inline double SegmentCellsAtMost(const API_Coord3D& a, const API_Coord3D& b) {
  return 3 * (std::fabs(b.x - a.x) + std::fabs(b.y - a.y)) / BoundaryCell + 8;
}

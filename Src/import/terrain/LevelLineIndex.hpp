// The level lines of a mesh memo by their boxes, for the pieces of an irregular outline: when every
// piece taking all of the level data would cost too much, each piece takes the lines over it.
#pragma once
#include <cstdint>
#include <vector>

#include "ACAPI/Elements.hpp"

// The level coordinates that the pieces of an outline may carry between them when each takes the
// whole mesh's: four whole copies, or 10^7 coordinates (some 320 MB in the host's copies) when that
// is more. A dense outline the host regularises into 10^5 pieces would otherwise hold 10^5 copies.
constexpr Int64 PiecesLevelCoordBudget = 10'000'000;

// Whether `pieces` whole copies of `levelCoords` level coordinates pass the budget.
bool PiecesPassLevelBudget(Int64 pieces, Int64 levelCoords);

// A closed box in the plane; an empty one (nothing added) meets nothing.
struct PlaneBox {
  double minX, minY, maxX, maxY;
  static PlaneBox Empty();
  // A coordinate that is not finite is passed over.
  void Add(double x, double y);
  void Add(const PlaneBox& box);
  bool Meets(const PlaneBox& box) const {
    return minX <= box.maxX && box.minX <= maxX && minY <= box.maxY && box.minY <= maxY;
  }
};

// The boxes of the level lines packed into a tree of boxes, sixteen to a node, leaves near one
// another in the plane sharing a node: a query costs the nodes whose box meets it.
class LevelLineIndex {
public:
  // The `lineCount` level lines of coords, each ending at its 1-based entry of ends, as in a memo.
  LevelLineIndex(const API_MeshLevelCoord* coords, const Int32* ends, Int32 lineCount);

  // The 0-based lines whose box meets `box`, edges included, in increasing order.
  void LinesMeeting(const PlaneBox& box, std::vector<Int32>& lines) const;

private:
  static constexpr size_t Fanout = 16;

  std::vector<Int32> order;                 // the lines in leaf order
  std::vector<std::vector<PlaneBox>> levels;  // levels[0] the lines in leaf order, the last the root's children
};

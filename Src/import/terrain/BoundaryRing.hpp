// The boundary ring while model vertices are inserted into it: a linked ring whose points carry
// labels that grow in ring order (relabelled locally when two neighbours run out of room), so
// that "the first edge in ring order" is the matching edge of smallest label, and an insertion
// costs no shift of the points after it. The edge grid holds handles, not points: a split edge's
// longer part keeps the handle, and with it the cells of the whole edge, so only the shorter
// part is registered anew and points inserted one by one along an edge cost no more than the
// edge's own cells over again per halving.
#pragma once
#include <vector>

#include "import/terrain/CellGrid.hpp"
#include "import/terrain/PolygonTests.hpp"

class BoundaryRing {
public:
  BoundaryRing(const PointList& ring, const std::vector<double>& radius);

  // PointOnPolygonEdge giving an edge: true with the point that begins the first edge in ring
  // order that p lies on; false when p lies on a ring point or on no edge.
  bool EdgeAt(const API_Coord3D& p, uint32_t& start);
  // Some ring point lies within r of p in x and in y.
  bool AnyPointWithin(const API_Coord3D& p, double r) const;
  // p between start and the point after it.
  void InsertAfter(uint32_t start, const API_Coord3D& p, double radius);
  // The ring in order, with each point's radius.
  void WriteBack(PointList& ring, std::vector<double>& radius) const;

private:
  static constexpr uint32_t None = UINT32_MAX;
  struct Node {
    API_Coord3D p;
    double radius;
    uint64_t label;
    uint32_t prev;
    uint32_t next;
    uint32_t handle;  // of the edge it begins, None for the last point
  };

  // A new handle for the edge that begins at `start`, registered in the grid or kept aside.
  void AddEdge(uint32_t start);
  void Relabel(uint32_t around);

  std::vector<Node> nodes;
  uint32_t head = None;
  CellGrid points;
  CellGrid edges;                 // handles
  std::vector<uint32_t> edgeStart;  // by handle, the point that begins its edge now
  std::vector<uint32_t> longEdges;  // handles
  size_t registeredCells = 0;  // at most, over the edges in the grid
  SeenMarks seen;
};

// The boundary ring while model vertices are inserted into it: a linked ring whose points carry
// labels that grow in ring order (relabelled locally when two neighbours run out of room), so
// that "the first edge in ring order" is the matching edge of smallest label, and an insertion
// costs no shift of the points after it.
#pragma once
#include <vector>

#include "import/terrain/CellGrid.hpp"
#include "import/terrain/PolygonTests.hpp"

class BoundaryRing {
public:
  BoundaryRing(const PointList& ring, const std::vector<double>& radius);

  // PointOnPolygonEdge giving an edge: true with the point that begins the first edge in ring
  // order that p lies on; false when p lies on a ring point or on no edge.
  bool EdgeAt(const API_Coord3D& p, uint32_t& edgeStart);
  // Some ring point lies within r of p in x and in y.
  bool AnyPointWithin(const API_Coord3D& p, double r) const;
  // p between edgeStart and the point after it.
  void InsertAfter(uint32_t edgeStart, const API_Coord3D& p, double radius);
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
  };

  void AddEdge(uint32_t start);
  void Relabel(uint32_t around);

  std::vector<Node> nodes;
  uint32_t head = None;
  CellGrid points;
  CellGrid edges;
  std::vector<uint32_t> longEdges;
  size_t registeredCells = 0;  // at most, over the edges in the grid
  SeenMarks seen;
};

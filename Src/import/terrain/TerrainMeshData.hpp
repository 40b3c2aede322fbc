// What one terrain mesh run works on: the boundary with its search radii, the level data, and
// the lowest model height that the heights are finally measured from.
#pragma once
#include <vector>

#include "import/terrain/PolygonTests.hpp"

class TerrainMeshData {
public:
  PointList boundary;                 // a closed ring
  std::vector<double> boundaryRadius; // one per boundary point
  PointList insertedVertices;         // model vertices put into the boundary, in order
  double minZ = 0;
  PointList levelPoints;
  std::vector<PointList> breaklines;
};

// Every boundary point starts with this radius for its height search.
constexpr double InitialBoundaryRadius = 15.0;

// Terrains made from a seed for comparing the generator with its literal reference: an area
// ring with points on and near its edges, a grid of terrain vertices with scattered ones, road
// and water strips that cross the boundary, and sometimes a contour drawing.
#pragma once
#include <cstdint>
#include <string>

#include "import/terrain/TerrainMeshParams.hpp"
#include "readers/Model3ds.hpp"

struct SeededTerrain {
  TerrainMeshParams params;  // the area, the origin and the angle
  Model3ds terrain;
  Model3ds road;
  Model3ds water;
  std::string contourDxf;  // empty when the terrain has no drawing
};

// About side x side grid vertices plus as many scattered ones.
SeededTerrain MakeSeededTerrain(uint64_t seed, int side);

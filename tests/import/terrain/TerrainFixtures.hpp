// Small hand-made inputs of the terrain generator: models in memory and rings.
#pragma once
#include <array>
#include <vector>

#include "import/terrain/PolygonTests.hpp"
#include "readers/Model3ds.hpp"

// One mesh of the given vertices and faces.
inline Model3ds MeshModel(std::vector<Vec3f> vertices, std::vector<std::array<UInt16, 3>> faces = {}) {
  Model3ds model;
  Mesh3ds mesh;
  mesh.vertices = std::move(vertices);
  for (const auto& f : faces) mesh.faces.push_back(Face3ds{f[0], f[1], f[2], 0, 0});
  model.meshes.push_back(std::move(mesh));
  return model;
}

// The closed square ring from (0, 0) to (side, side), counter-clockwise, at height z.
inline PointList SquareRing(double side, double z = 0) {
  return {{0, 0, z}, {side, 0, z}, {side, side, z}, {0, side, z}, {0, 0, z}};
}

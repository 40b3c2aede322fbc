// Small hand-made inputs of the terrain generator: models in memory and rings.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "import/terrain/PolygonTests.hpp"
#include "readers/Model3ds.hpp"
#include "writer3ds/Writer3ds.hpp"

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

inline std::string Bytes(const std::vector<char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A 0..20 square grid of 2 m cells rising to the east, and a road strip from its west edge.
inline writer3ds::ModelSpec Grid() {
  writer3ds::ModelSpec model;
  writer3ds::MeshSpec mesh;
  mesh.name = "Terreng";
  for (int j = 0; j <= 10; ++j) {
    for (int i = 0; i <= 10; ++i) mesh.vertices.push_back({float(2 * i), float(2 * j), float(50 + i)});
  }
  for (uint16_t j = 0; j < 10; ++j) {
    for (uint16_t i = 0; i < 10; ++i) {
      const uint16_t a = uint16_t(j * 11 + i);
      mesh.faces.push_back({a, uint16_t(a + 1), uint16_t(a + 12), 7});
    }
  }
  model.meshes.push_back(mesh);
  return model;
}

inline writer3ds::ModelSpec Road() {
  writer3ds::ModelSpec model;
  writer3ds::MeshSpec mesh;
  mesh.name = "Veg";
  mesh.vertices = {{0, 9, 55}, {10, 9, 55}, {10, 11, 55}, {0, 11, 55}};
  mesh.faces = {{0, 1, 2, 7}, {0, 2, 3, 7}};
  model.meshes.push_back(mesh);
  return model;
}

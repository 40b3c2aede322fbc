// Small 3DS models for the mesh conversion and part writer tests, written by the fixture writer
// into the test's folder.
#pragma once
#include <string>

#include "InputOutput/Location.hpp"
#include "support/Files.hpp"
#include "writer3ds/Writer3ds.hpp"

inline IO::Location WriteModelFile(const std::string& path, const writer3ds::ModelSpec& model) {
  const std::vector<char> bytes = writer3ds::WriteModel(model);
  WriteFile(path, std::string(bytes.begin(), bytes.end()));
  return IO::Location(GS::UniString(path.c_str(), GS::CC_UTF8));
}

// One mesh of those vertices and faces (flags 0), its faces all of one material when `material`
// is given.
inline writer3ds::ModelSpec OneMesh(const std::vector<std::array<float, 3>>& vertices,
                                    const std::vector<std::array<uint16_t, 3>>& faces, const char* material = "M") {
  writer3ds::ModelSpec model;
  writer3ds::MeshSpec mesh;
  mesh.name = "mesh";
  mesh.vertices = vertices;
  for (const auto& f : faces) mesh.faces.push_back({f[0], f[1], f[2], 0});
  if (material != nullptr) {
    model.materials.push_back({material});
    writer3ds::GroupSpec group{material, {}};
    for (size_t i = 0; i < faces.size(); ++i) group.faces.push_back(uint16_t(i));
    mesh.groups.push_back(group);
  }
  model.meshes.push_back(mesh);
  return model;
}

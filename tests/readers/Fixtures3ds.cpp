/*
 * Loads 3DS bytes for the tests and gives back the result, the model and the trace text in one
 * Loaded. The two traced loaders differ only in the function they hand to LoadTraced, which lets
 * it write to a temporary file and reads that back.
 */
#include "Fixtures3ds.hpp"

#include <cstdio>

namespace {

using TracedLoad = bool (*)(Model3ds&, const FileBytes&, std::FILE*);

Loaded LoadTraced(const FileBytes& bytes, TracedLoad load) {
  Loaded loaded;
  std::FILE* file = std::tmpfile();
  loaded.result = load(loaded.model, bytes, file);
  // The load leaves the position at the end, so reading without this would give an empty trace.
  std::rewind(file);
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) != 0;) loaded.trace.append(buffer, n);
  std::fclose(file);
  return loaded;
}

}  // namespace

Loaded LoadWithTrace(const FileBytes& bytes) { return LoadTraced(bytes, Load3ds); }

Loaded LoadVerticesWithTrace(const FileBytes& bytes) { return LoadTraced(bytes, Load3dsVertices); }

Loaded Load(const FileBytes& bytes) {
  Loaded loaded;
  loaded.result = Load3ds(loaded.model, bytes, nullptr);
  return loaded;
}

writer3ds::MeshSpec StripMesh(const std::string& name, int vertices) {
  writer3ds::MeshSpec mesh;
  mesh.name = name;
  for (int i = 0; i < vertices; ++i) {
    mesh.vertices.push_back({float(i), float(i % 2), 0.5f * i});
    mesh.texCoords.push_back({float(i) / vertices, 1});
  }
  // Five vertices give three faces, and fewer than three give none.
  for (int i = 0; i + 2 < vertices; ++i)
    mesh.faces.push_back({uint16_t(i), uint16_t(i + 1), uint16_t(i + 2), uint16_t(i % 8)});
  return mesh;
}

// libFuzzer target: any bytes given to the 3DS reader, whose model must hold only faces and
// texture coordinates within its own lists, and whose vertices-only read must give the same
// answer, trace and vertices. The reader alone, at its own speed; the conversion and the part
// writer have a target of their own.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "readers/Load3ds.hpp"

namespace {

void CheckModel(const Model3ds& model) {
  for (const Mesh3ds& mesh : model.meshes) {
    for (const Face3ds& face : mesh.faces) {
      if (face.a >= mesh.vertices.size() || face.b >= mesh.vertices.size() || face.c >= mesh.vertices.size())
        __builtin_trap();
      if (!model.materials.empty() && face.material >= model.materials.size()) __builtin_trap();
    }
    if (!mesh.texCoords.empty() && mesh.texCoords.size() < mesh.vertices.size()) __builtin_trap();
  }
}

struct Traced {
  bool result = false;
  Model3ds model;
  std::string trace;
};

template <typename Load>
Traced LoadTraced(const FileBytes& bytes, Load load) {
  Traced traced;
  char* text = nullptr;
  size_t size = 0;
  std::FILE* trace = open_memstream(&text, &size);
  traced.result = load(traced.model, bytes, trace);
  std::fclose(trace);
  traced.trace.assign(text, size);
  std::free(text);
  return traced;
}

void CheckSameVertices(const Traced& whole, const Traced& measured) {
  if (measured.result != whole.result || measured.trace != whole.trace) __builtin_trap();
  if (measured.model.materials.size() != whole.model.materials.size()) __builtin_trap();
  if (measured.model.meshes.size() != whole.model.meshes.size()) __builtin_trap();
  for (size_t m = 0; m < whole.model.meshes.size(); ++m) {
    const auto& w = whole.model.meshes[m].vertices;
    const auto& v = measured.model.meshes[m].vertices;
    if (v.size() != w.size() || (!w.empty() && std::memcmp(v.data(), w.data(), w.size() * sizeof(Vec3f)) != 0))
      __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The trace is formatted as for standard output, and kept to be compared.
  const FileBytes bytes(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
  const Traced whole = LoadTraced(bytes, [](Model3ds& m, const FileBytes& b, std::FILE* t) { return Load3ds(m, b, t); });
  CheckModel(whole.model);
  CheckSameVertices(whole, LoadTraced(bytes, [](Model3ds& m, const FileBytes& b, std::FILE* t) {
                      return Load3dsVertices(m, b, t);
                    }));
  return 0;
}

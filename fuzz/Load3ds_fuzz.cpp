// libFuzzer target: any bytes given to the 3DS reader, whose model must hold only faces and
// texture coordinates within its own lists. The reader alone, at its own speed; the conversion
// and the part writer have a target of their own.
#include <cstdio>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The trace is formatted as for standard output, but thrown away.
  static std::FILE* sink = std::fopen("/dev/null", "w");
  const FileBytes bytes(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
  Model3ds model;
  Load3ds(model, bytes, sink);
  CheckModel(model);
  return 0;
}

// libFuzzer target: any bytes as a category's 3DS model, through the mesh conversion and the part
// writer, which write a library part into a fresh stand-in host; the bodies must be what the
// host's GDL compiler takes, and the host must be left as a careful add-on leaves it.
#include <cstdio>
#include <cstring>
#include <string>

#include "StandInHost.hpp"
#include "import/gdl/GdlMeshConverter.hpp"
#include "import/gdl/GdlObjectGenerator.hpp"
#include "sim/Host.hpp"

namespace {

// What the host's GDL compiler would refuse in a body: a number out of its list, or a polygon
// whose edges are no closed loop.
void CheckBodies(const GS::Array<GS::Array<kimro::GdlMeshMaterialData>>& meshes) {
  for (const auto& entries : meshes) {
    for (const kimro::GdlMeshMaterialData& entry : entries) {
      const Int32 vertices = Int32(entry.vertices.GetSize()), edges = Int32(entry.edges.GetSize());
      for (const kimro::GdlEdge& edge : entry.edges) {
        if (edge.vertex1 < 1 || edge.vertex1 > vertices || edge.vertex2 < 1 || edge.vertex2 > vertices)
          __builtin_trap();
      }
      for (const kimro::GdlFace& face : entry.faces) {
        if (face.normal < 0 || face.normal > Int32(entry.normals.GetSize()) || face.edges.IsEmpty()) __builtin_trap();
        auto from = [&](int k) { return k > 0 ? entry.edges[k - 1].vertex1 : entry.edges[-k - 1].vertex2; };
        auto to = [&](int k) { return k > 0 ? entry.edges[k - 1].vertex2 : entry.edges[-k - 1].vertex1; };
        for (int k : face.edges) {
          if (k == 0 || k > edges || -k > edges) __builtin_trap();
        }
        for (UIndex i = 0; i < face.edges.GetSize(); ++i) {
          if (to(face.edges[i]) != from(face.edges[(i + 1) % face.edges.GetSize()])) __builtin_trap();
        }
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FreshStandInHost();
  const std::string path = sim::Settings().home + "/model.3ds";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || std::fwrite(data, 1, size, file) != size) __builtin_trap();
  std::fclose(file);
  const IO::Location location(GS::UniString(path.c_str(), GS::CC_UTF8));

  GdlMeshConverter converter(location);
  if (converter.Convert() == 0) CheckBodies(converter.GetResult());

  // Roads and water are written as slabs; the last byte chooses.
  API_LibPart part;
  BNZeroMemory(&part, sizeof(part));
  std::memcpy(part.docu_UName, u"F_Veg", sizeof(u"F_Veg"));
  BoundingBox3D box;
  box.maxX = box.maxY = 200;
  box.maxZ = 30;
  GdlObjectGenerator generator(location, 3, 4, 5, 6, 7, size > 0 && (data[size - 1] & 1) != 0, -0.1);
  generator.CreateLibPart(part, box);
  CheckStandInHost();
  return 0;
}

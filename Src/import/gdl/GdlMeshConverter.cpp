/*
 * Reads a 3DS file into memory, parses it into a model, and builds mesh entries from each mesh
 * after scaling its vertices in place. The stages run in this order, and the first two can end the
 * run with a nonzero code before a result is stored.
 */
#include "import/gdl/GdlMeshConverter.hpp"

#include <limits>
#include <string>

#include "import/gdl/FaceGeometry.hpp"
#include "import/MapVertex.hpp"
#include "import/gdl/MeshEntryBuilder.hpp"
#include "readers/FileBuffer.hpp"
#include "readers/Load3ds.hpp"
#include "shell/Report.hpp"

namespace {

constexpr Int32 DefaultSmoothingAngle = 45;
constexpr float Scale = 1000;

}  // namespace

GdlMeshConverter::GdlMeshConverter(const IO::Location& source3ds)
    : source3ds(source3ds), smoothingAngle(DefaultSmoothingAngle), invalidFaces(0) {}

int GdlMeshConverter::Convert() {
  const std::string path = ReportPath(source3ds);
  FileBytes bytes;
  if (int err = ReadFileToBuffer(bytes, source3ds); err != 0) {
    ReportMessage("Error: 3DS File (%s) not found!", path.c_str());
    return err;
  }
  if (!Load3ds(model, bytes)) {
    ReportMessage("Error while parsing 3DS File (%s)!", path.c_str());
    return 2;
  }
  const UInt32 materialCount = UInt32(model.materials.size());
  kimro::MeshEntryBuilder builder(smoothingAngle);
  for (Mesh3ds& mesh : model.meshes) {
    for (Vec3f& p : mesh.vertices) {
      // A vertex no map can hold goes the way of one that is not a number: its faces are dropped and counted.
      if (!IsMapVertex(p)) p.x = std::numeric_limits<float>::quiet_NaN();
      // NaN times Scale is still NaN, so the mark set on p.x survives the scaling; the test has to
      // come first, as it judges unscaled coordinates.
      p.x *= Scale;
      p.y *= Scale;
      p.z *= Scale;
    }
    invalidFaces += UInt32(mesh.droppedFaces);
    result.Push(builder.Build(mesh, materialCount, invalidFaces));
  }
  return 0;
}

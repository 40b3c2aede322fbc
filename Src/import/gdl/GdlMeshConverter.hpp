// Turns one 3DS file into GDL mesh data: for every mesh, one entry per material (the first for
// faces that name no material of the model), with soft and hard edges.
#pragma once
#include "GSRoot/Array.hpp"
#include "InputOutput/Location.hpp"
#include "import/gdl/GdlMeshData.hpp"
#include "readers/Model3ds.hpp"

class GdlMeshConverter {
public:
  explicit GdlMeshConverter(const IO::Location& source3ds);

  // 0, the file layer's code when the file cannot be read, or 2 when it is no readable 3DS
  // file; each failure reported. Called once.
  int Convert();

  // One array per mesh, in the model's order; in each, the entries for -1, 0 .. n-1.
  const GS::Array<GS::Array<kimro::GdlMeshMaterialData>>& GetResult() const { return result; }
  // The parsed model, its vertices scaled by 1000; its materials are read by the part writer.
  const Model3ds& GetModel() const { return model; }
  // Faces dropped as degenerate, with a corner that no map can hold, or naming no vertex, over all meshes.
  UInt32 GetInvalidFaceCount() const { return invalidFaces; }

private:
  IO::Location source3ds;
  Model3ds model;
  Int32 smoothingAngle;
  GS::Array<GS::Array<kimro::GdlMeshMaterialData>> result;
  UInt32 invalidFaces;
};

// A plain implementation of the mesh conversion, walking as its rule reads: ordered maps for
// vertex numbers and edge records, and the whole face list walked once per material number.
// The fast converter is compared against it.
#pragma once
#include "GSRoot/Array.hpp"
#include "import/gdl/GdlMeshData.hpp"
#include "readers/Model3ds.hpp"

struct ReferenceConversion {
  GS::Array<GS::Array<kimro::GdlMeshMaterialData>> result;
  UInt32 invalidFaces = 0;
};

// The model as Load3ds read it; its vertices are scaled here.
ReferenceConversion ConvertLiterally(Model3ds model, Int32 smoothingAngle = 45);

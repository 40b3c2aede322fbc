// One terrain mesh to build: the import objects it is made from and its settings.
#pragma once
#include "ACAPI/Elements.hpp"

class import_object;

class MeshGenerationInfo {
public:
  // The caller's records, which outlive the run.
  import_object* terrain = nullptr;
  import_object* water = nullptr;      // its model shapes the mesh
  import_object* road = nullptr;       // likewise
  import_object* baseMap2d = nullptr;  // its DXF gives the contour lines
  API_AttributeIndex materialIndex = ACAPI_CreateAttributeIndex(1);  // the mesh's surface
  bool enabled = false;  // only enabled entries are built
  short layer = 1;
  double zOffset = 0;  // not read by the mesh generator
  bool useDxf = false;
};

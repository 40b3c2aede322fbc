// The parameters of one terrain mesh run.
#pragma once
#include "ACAPI/Elements.hpp"
#include "GSRoot/Array.hpp"
#include "InputOutput/Location.hpp"
#include "readers/KeptDrawing.hpp"

class TerrainMeshParams {
public:
  bool useDxf = false;       // contour lines from the base map's drawing
  IO::Location terrain3ds;
  IO::Location water3ds;     // empty when the package has none
  IO::Location road3ds;      // likewise
  double originX = 0;
  double originY = 0;
  double angle = 0;          // of the placement frame, radians
  short fillPen = 1;
  short backgroundPen = 0;
  short fillType = 1;
  short linePen = 61;        // the mesh's contour, level-line, section and view pens
  GS::Array<API_Coord> areaPolygon;  // a closed ring
  API_AttributeIndex materialIndex = ACAPI_CreateAttributeIndex(0);  // 0: no surface of our own
  short layer = 1;
  IO::Location dxfFile;      // empty when the package has none
  // Where the drawing, once read, waits for the base map that reads the same file next; null
  // when no base map follows.
  KeptDrawing* keptDrawing = nullptr;
};

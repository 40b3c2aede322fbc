// The body of "Placing TUNDREL mesh elements": one terrain mesh from an entry of the run's mesh list.
#pragma once
#include "GSRoot/Array.hpp"
#include "import/MeshGenerationInfo.hpp"
#include "readers/KeptDrawing.hpp"

// The terrain object's attributes that the mesh takes.
class MeshAttributes {
public:
  short pen = 1;
  short fillPen = 1;
  short backgroundPen = 0;
  short fill = 1;
  short surface = 1;
};

// Builds entry `index` in the placement frame (origin and angle) within the area polygon. On
// success `meshGuids` becomes the guids of the mesh or its pieces; otherwise it keeps its value.
// Answers the generator's result; what is thrown is reported and answered as APIERR_GENERAL.
// A drawing read for contour lines goes to `keptDrawing` when one is given.
int PlaceTerrainMesh(const GS::Array<MeshGenerationInfo>& meshes, UIndex index, double originX, double originY,
                     double angle, const MeshAttributes& attributes, const GS::Array<API_Coord>& areaPolygon,
                     GS::Array<API_Guid>& meshGuids, KeptDrawing* keptDrawing = nullptr);

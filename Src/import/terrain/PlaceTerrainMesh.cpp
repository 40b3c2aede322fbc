/*
 * Turns one entry of the mesh list into generator parameters, runs the generator and hands back
 * the guids of what it built. Importer::PlaceMesh is the outer layer: it gathers the terrain
 * object's attributes and the area polygon, then calls PlaceTerrainMesh inside an undoable step.
 * Failure travels outwards as a nonzero code, and PlaceMesh reports it and passes it on to its
 * caller.
 */
#include "import/terrain/PlaceTerrainMesh.hpp"

#include "import/ImportObject.hpp"
#include "import/Importer.hpp"
#include "import/PlacementPreparation.hpp"
#include "import/UndoableStep.hpp"
#include "import/terrain/TerrainMeshGenerator.hpp"
#include "shell/Guard.hpp"
#include "shell/Report.hpp"

namespace {

// An entry may lack some of its objects; a null one gives a default location instead of being
// dereferenced.
IO::Location FileOf(const import_object* object) { return object == nullptr ? IO::Location() : object->file; }

}  // namespace

int PlaceTerrainMesh(const GS::Array<MeshGenerationInfo>& meshes, UIndex index, double originX, double originY,
                     double angle, const MeshAttributes& attributes, const GS::Array<API_Coord>& areaPolygon,
                     GS::Array<API_Guid>& meshGuids, KeptDrawing* keptDrawing) {
  // The whole body runs inside the guard, the entry lookup and the parameter copies included, so
  // an exception from these also becomes an error code.
  return GuardHostCallback("PlaceTerrainMesh", int(APIERR_GENERAL), [&] {
    const MeshGenerationInfo& e = meshes[index];
    TerrainMeshParams params;
    params.useDxf = e.useDxf;
    params.terrain3ds = FileOf(e.terrain);
    params.water3ds = FileOf(e.water);
    params.road3ds = FileOf(e.road);
    params.dxfFile = FileOf(e.baseMap2d);
    params.keptDrawing = keptDrawing;
    params.originX = originX;
    params.originY = originY;
    params.angle = angle;
    params.fillPen = attributes.fillPen;
    params.backgroundPen = attributes.backgroundPen;
    params.fillType = attributes.fill;
    params.linePen = 61;
    params.areaPolygon = areaPolygon;
    params.materialIndex = e.materialIndex;
    params.layer = e.layer;
    TerrainMeshGenerator generator(params);
    const int result = generator.Generate();
    // Assigned only on success, so that a failed run leaves the caller's guids as they were.
    if (result == 0) meshGuids = generator.GetMeshGuids();
    return result;
  });
}

int Importer::PlaceMesh(const GS::Array<MeshGenerationInfo>& meshes, UIndex index, double placedX, double placedY,
                        double angle, GS::Array<API_Guid>& meshGuids, KeptDrawing* keptDrawing) const {
  // The entry must have a terrain object here, since the attributes are read straight from it.
  const import_object& terrain = *meshes[index].terrain;
  // Filled by position, so the values must follow the member order of MeshAttributes: pen, fill
  // pen, background pen, fill, surface.
  const MeshAttributes attributes{terrain.pen, terrain.fillpen, terrain.bckgrnd, terrain.fill, terrain.surface};
  const GS::Array<API_Coord> area = ReadAreaCoordinates(*this);
  const GSErrCode result = RunUndoableStep("MapInsert()", "Placing TUNDREL mesh elements", [&] {
    return PlaceTerrainMesh(meshes, index, placedX, placedY, angle, attributes, area, meshGuids, keptDrawing);
  });
  if (result != NoError) ReportMessage("Error creating mesh: Terrain");
  return result;
}

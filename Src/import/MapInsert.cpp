// The placement run: the chosen project's objects into the open project, step by step in a
// fixed order. No failure stops the run; each step reports its own.
#include "import/Importer.hpp"
#include "import/MeshCutting.hpp"
#include "import/MeshGenerationInfo.hpp"
#include "import/ObjectPlacement.hpp"
#include "import/ProviderLibrary.hpp"
#include "import/StoryLevel.hpp"
#include "import/Surroundings.hpp"
#include "import/UndoableStep.hpp"
#include "import/gdl/GeneratedParts.hpp"

namespace {

constexpr Int32 RoadCategory = 2;
constexpr Int32 WaterCategory = 5;

// The terrain, road, water and base-map objects go into the mesh record.
void DispatchToMesh(import_object& object, MeshGenerationInfo& mesh, short firstMaterialIndex) {
  switch (object.type) {
    case TerrainCategory:
      mesh.terrain = &object;
      mesh.enabled = true;
      mesh.layer = object.layer;
      mesh.materialIndex = ACAPI_CreateAttributeIndex(firstMaterialIndex);
      mesh.zOffset = 0;
      mesh.useDxf = true;
      break;
    case RoadCategory: mesh.road = &object; break;
    case WaterCategory: mesh.water = &object; break;
    case BaseMapCategory: mesh.baseMap2d = &object; break;
    default: break;
  }
}

}  // namespace

int Importer::MapInsert(std::span<import_object> objects) {
  if (objects.empty()) return NoError;
  LoadProviderLibrary();
  const double placedX = objects[0].pos_x, placedY = objects[0].pos_y, angle = objects[0].angle;
  const short firstMaterialIndex = 0;  // no texture materials made

  GS::Array<ObjectGenerationInfo> objectList;
  GS::Array<MeshGenerationInfo> meshes;
  meshes.Push(MeshGenerationInfo());
  for (import_object& object : objects) {
    DispatchToMesh(object, meshes[0], firstMaterialIndex);
    AddGeneratedPart(projectName, object, objectList);
  }

  const double storyLevel = PlacementStoryLevel();
  GS::Array<API_Guid> meshGuids;  // the terrain mesh, or its pieces
  API_Guid roadGuid = APINULLGuid, waterGuid = APINULLGuid;
  GSErrCode result = RunUndoableStep("MapInsert()", "Placing TUNDREL elements", [&] {
    return PlaceObjectElements(objectList, placedX, placedY, storyLevel, angle, roadGuid, waterGuid);
  });

  for (UIndex i = 0; i < meshes.GetSize(); ++i) {
    if (meshes[i].enabled) result = PlaceMesh(meshes, i, placedX, placedY, angle, meshGuids);
  }

  // A base map that is not enabled still serves the mesh; the surroundings' import result is the run's.
  for (const import_object& object : objects) {
    if (object.type == BaseMapCategory && object.enabled)
      Place2DElements(object.file, ACAPI_CreateAttributeIndex(object.layer));
    else if (object.type == SurroundingsCategory)
      result = ImportSurroundings(object.file, object.pen, object.layer);
  }

  if (!meshGuids.IsEmpty() && (roadGuid != APINULLGuid || waterGuid != APINULLGuid))
    result = RunUndoableStep("MapInsert()", "Cutting TUNDREL mesh elements",
                             [&] { return CutTerrainMesh(roadGuid, meshGuids, waterGuid, result); });
  return result;
}

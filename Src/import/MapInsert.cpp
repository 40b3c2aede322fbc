// The placement run: the chosen project's objects into the open project, step by step in a
// fixed order. No failure stops the run; each step reports its own.
#include "import/BuildingObjects.hpp"
#include "import/Importer.hpp"
#include "import/LocalOrigin.hpp"
#include "import/MeshCutting.hpp"
#include "import/MeshGenerationInfo.hpp"
#include "import/ObjectPlacement.hpp"
#include "import/ProviderLibrary.hpp"
#include "import/StoryLevel.hpp"
#include "import/Surroundings.hpp"
#include "import/TextureMaterials.hpp"
#include "import/TreeObjects.hpp"
#include "import/UndoableStep.hpp"
#include "import/gdl/GeneratedParts.hpp"
#include "shell/ErrorTexts.hpp"
#include "shell/Guard.hpp"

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

bool PlacesBaseMap(std::span<const import_object> objects) {
  for (const import_object& object : objects) {
    if (object.type == BaseMapCategory && object.enabled) return true;
  }
  return false;
}

// The libraries as the texture step found them, so that the host takes in its new pictures.
void SetLibrariesAgain(const GS::Array<API_LibraryInfo>& libraries) {
  const GSErrCode err = GuardHostCallback("ACAPI_SetLibraries", APIERR_GENERAL, [&] { return ACAPI_SetLibraries(&libraries); });
  if (err != NoError)
    ReportMessage("Error point: TUNDREL / Importer::MapInsert() / ACAPI_SetLibraries *%d:%s:%s*", err, ErrorName(err),
                  ErrorDescription(err));
}

}  // namespace

int Importer::MapInsert(std::span<import_object> objects) {
  if (objects.empty()) return NoError;
  LoadProviderLibrary();
  double originX = 0, originY = 0;
  ReadLocalOrigin(localOriginFile, &originX, &originY);
  GS::UniString heightSystem, projection, zone;
  ReadCrsStrings(localOriginFile, &heightSystem, &projection, &zone);
  GuardHostCallback("Importer::PlaceGeolocalTag", APIERR_GENERAL, [&] {
    return PlaceGeolocalTag(&objects[0], originX, originY, heightSystem, projection, zone);
  });
  const double placedX = objects[0].pos_x, placedY = objects[0].pos_y, angle = objects[0].angle;
  short firstMaterialIndex = 0;
  GS::Array<API_LibraryInfo> libraries;
  GuardHostCallback("CreateTextureMaterials", APIERR_GENERAL, [&] {
    return CreateTextureMaterials(*this, objects, true, firstMaterialIndex, libraries);
  });

  GS::Array<MeshGenerationInfo> meshes;
  meshes.Push(MeshGenerationInfo());
  GS::Array<API_Guid> meshGuids;  // the terrain mesh, or its pieces
  API_Guid roadGuid = APINULLGuid, waterGuid = APINULLGuid;
  GSErrCode result = NoError;
  {
    // The objects' records go once they are placed: the mesh and the base map need the memory.
    GS::Array<ObjectGenerationInfo> objectList;
    for (import_object& object : objects) {
      DispatchToMesh(object, meshes[0], firstMaterialIndex);
      AddGeneratedPart(projectName, object, objectList);
      // The collectors report their own failures and append what they could.
      if (object.type == VegetationCategory && !treeCsvFile.IsEmpty())
        CollectTreeObjects(treeCsvFile, objectList, object.layer, object.pen, object.fillpen, object.bckgrnd, object.fill);
      if (object.type == HousesCategory)
        CollectBuildingObjects(object, objectList, object.layer, 0, object.pen, object.fillpen, object.bckgrnd,
                               object.fill, object.surface, object.surface_2);
    }
    const double storyLevel = PlacementStoryLevel();
    result = RunUndoableStep("MapInsert()", "Placing TUNDREL elements", [&] {
      return PlaceObjectElements(objectList, placedX, placedY, storyLevel, angle, roadGuid, waterGuid);
    });
  }
  if (!libraries.IsEmpty()) SetLibrariesAgain(libraries);

  // The drawing that the mesh reads for its contour lines and the base map places is parsed once.
  KeptDrawing drawing;
  KeptDrawing* keptDrawing = PlacesBaseMap(objects) ? &drawing : nullptr;
  for (UIndex i = 0; i < meshes.GetSize(); ++i) {
    if (meshes[i].enabled) result = PlaceMesh(meshes, i, placedX, placedY, angle, meshGuids, keptDrawing);
  }

  // A base map that is not enabled still serves the mesh; the surroundings' import result is the run's.
  for (const import_object& object : objects) {
    if (object.type == BaseMapCategory && object.enabled)
      Place2DElements(object.file, ACAPI_CreateAttributeIndex(object.layer), keptDrawing);
    else if (object.type == SurroundingsCategory)
      result = ImportSurroundings(object.file, object.pen, object.layer);
  }

  if (!meshGuids.IsEmpty() && (roadGuid != APINULLGuid || waterGuid != APINULLGuid))
    result = RunUndoableStep("MapInsert()", "Cutting TUNDREL mesh elements",
                             [&] { return CutTerrainMesh(roadGuid, meshGuids, waterGuid, result); });
  return result;
}

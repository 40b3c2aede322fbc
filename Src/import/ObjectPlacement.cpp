/*
 * Turns each record into a placed library-part object. For one record, the tool's defaults are
 * fetched, the part's own parameter list is put into the memo, position and overrides are written
 * over them, and only then is the element created. The guids of road and water objects go out
 * through the caller's slots, which is how a later step such as CutTerrainMesh can find them.
 */
#include "import/ObjectPlacement.hpp"

#include <cstring>

#include "ACAPI/Elements.hpp"
#include "GSRoot/MemoryManager.hpp"
#include "import/ElementMemo.hpp"
#include "import/ParameterSetters.hpp"
#include "shell/Guard.hpp"
#include "shell/Report.hpp"

namespace {

constexpr int KindRoad = 2;
constexpr int KindWater = 5;
constexpr int KindVegetation = 6;

// A refused override keeps the part's default, except where the host had no memory for it.
GSErrCode ApplyOverride(API_AddParType& par, const ObjectParameter& override) {
  if (!override.isArray) {
    override.IsString() ? SetAddParString(par, override.strValue) : SetAddParReal(par, override.value);
    return NoError;
  }
  const bool written =
      override.IsString() ? SetAddParStringArray(par, override.strArray) : SetAddParNumArray(par, override.numArray);
  return written ? NoError : BMError();
}

// Every parameter of the part's list whose name, upper-cased, the record overrides.
GSErrCode ApplyOverrides(const ObjectGenerationInfo& object, API_AddParType** list, Int32 count) {
  if (object.params.IsEmpty() || list == nullptr) return NoError;
  // The count and the handle's real size both bound the loop, so the smaller one wins: a count of
  // 12 with room for 10 records visits 10.
  const GSSize held = BMGetHandleSize(reinterpret_cast<GSConstPtr const*>(list)) / GSSize(sizeof(API_AddParType));
  for (GSSize i = 0; i < count && i < held; ++i) {
    API_AddParType& par = (*list)[i];
    // A name that fills its whole field may have no terminator, so the search for its end stops at
    // the field's size.
    const ObjectParameter* override = object.params.FindByName(std::string_view(par.name, strnlen(par.name, sizeof(par.name))));
    if (override == nullptr) continue;
    if (GSErrCode err = ApplyOverride(par, *override); err != NoError) return err;
  }
  return NoError;
}

GSErrCode PlaceObject(const ObjectGenerationInfo& object, double placedX, double placedY, double storyLevel,
                      double angle, API_Guid& roadGuid, API_Guid& waterGuid) {
  API_Element element;
  ElementMemoHandles handles;
  API_ElementMemo& memo = handles.memo;
  Int32 count = 0;
  GSErrCode err = ObjectWithPartParameters(object.libPart.index, "TUNDREL geometries", element, handles, &count);
  // ObjectWithPartParameters has already reported this failure, so it is not reported a second
  // time.
  if (err != NoError) return err;
  API_ObjectType& o = element.object;
  // The offset is added along the project's axes; the angle turns the object itself, not its
  // offset.
  o.pos.x = placedX + object.x;
  o.pos.y = placedY + object.y;
  // The level is relative to the story: a z of 12.5 on a story at 10 gives 2.5.
  o.level = object.z - storyLevel;
  o.angle = angle;
  o.libInd = object.libPart.index;
  element.header.layer = ACAPI_CreateAttributeIndex(object.layer);
  o.useObjPens = true;
  o.useObjMaterials = true;
  // Overrides named A and B also set the element's own size fields, which the parameter list does
  // not reach.
  if (const ObjectParameter* a = object.params.FindByName("A")) o.xRatio = a->value;
  if (const ObjectParameter* b = object.params.FindByName("B")) o.yRatio = b->value;
  // An object without the mesh or values it was made for is not placed.
  err = ApplyOverrides(object, memo.params, count);
  if (err != NoError) {
    ReportMessage("Error while placing TUNDREL geometries: %d", err);
    return err;
  }

  err = ACAPI_Element_Create(&element, &memo);
  if (err != NoError) {
    ReportMessage("Error while placing TUNDREL geometries: %d", err);
    return err;
  }
  // Its result is passed over: an object whose script does not run keeps the values set here.
  if (object.kind == KindVegetation) ACAPI_RunParameterScript(&element, 0);
  // The guid is known only once the element is created. A failed record has returned before this
  // and leaves the slot alone; with several roads the last one placed is kept.
  if (object.kind == KindRoad) roadGuid = element.header.guid;
  if (object.kind == KindWater) waterGuid = element.header.guid;
  return NoError;
}

}  // namespace

GSErrCode ObjectWithPartParameters(Int32 libIndex, const char* what, API_Element& element, ElementMemoHandles& handles,
                                   Int32* count) {
  BNZeroMemory(&element, sizeof(element));
  element.header.typeID = API_ObjectID;
  API_ElementMemo& memo = handles.memo;
  GSErrCode err = ACAPI_Element_GetDefaults(&element, &memo);
  if (err != NoError) {
    ReportMessage("Error while getting default settings of %s: %d", what, err);
    return err;
  }
  // The part's own list takes the place of the tool's.
  handles.ReleaseParams();
  double a = 0;
  double b = 0;
  *count = 0;
  // The new list is written straight into memo.params, so the tool's list has to be released
  // before this call or its handle would be lost.
  err = ACAPI_LibPart_GetParams(libIndex, &a, &b, count, &memo.params);
  if (err != NoError) ReportMessage("Error while getting parameters of %s: %d", what, err);
  return err;
}

GSErrCode PlaceObjectElements(const GS::Array<ObjectGenerationInfo>& objects, double placedX, double placedY,
                              double storyLevel, double angle, API_Guid& roadGuid, API_Guid& waterGuid) {
  for (const ObjectGenerationInfo& object : objects) {
    // The guard sits inside the loop and its answer is dropped, so a record's error ends that
    // record alone.
    GuardHostCallback("PlaceObjectElements", APIERR_GENERAL, [&] {
      return PlaceObject(object, placedX, placedY, storyLevel, angle, roadGuid, waterGuid);
    });
  }
  return NoError;
}

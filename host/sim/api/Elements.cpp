// Elements: the tools' defaults, creation and change inside undoable steps, reading back,
// lists by type, memo disposal, solid links and parameter scripts. Every record and memo is
// checked as the host checks it; a refused one changes nothing.
#include "ACAPI/Elements.hpp"

#include "GSRoot/MemoryManager.hpp"
#include "sim/Attributes.hpp"
#include "sim/Checker.hpp"
#include "sim/Elements.hpp"
#include "sim/MapValue.hpp"
#include "sim/MeshPolygon.hpp"
#include "sim/ParameterValues.hpp"
#include "sim/Selectors.hpp"
#include "sim/Slots.hpp"
#include "sim/Stories.hpp"

namespace sim {
namespace {

// The size is in bytes; callers divide by the entry size to get a count.
template <class T>
GSSize HandleSize(T** handle) {
  return BMGetHandleSize(reinterpret_cast<GSConstPtr const*>(handle));
}

// `count` entries of a memo array; a missing or short handle is refused.
template <class T>
GSErrCode ReadArray(T** handle, Int64 count, MemoArray<T>* out) {
  // The count is 64 bits wide so that callers can add 1 to a 32-bit field without overflow. A
  // negative count is refused here, before it could reach the pointer arithmetic below.
  if (count < 0) return APIERR_BADPARS;
  if (count == 0) {
    out->clear();
    return NoError;
  }
  // The division counts whole entries: a handle of 40 bytes with entries of 16 holds 2, so a count
  // of 3 is refused. A longer handle is accepted and its surplus ignored.
  if (handle == nullptr || HandleSize(handle) / GSSize(sizeof(T)) < count) return APIERR_BADPARS;
  out->assign(*handle, *handle + count);
  return NoError;
}

// Must hold before PolygonOf is called, which reads the polyline member for every type but the
// mesh.
bool HasPolygon(API_ElemTypeID type) { return type == API_MeshID || type == API_PolyLineID; }

const API_Polygon& PolygonOf(const API_Element& element) {
  return element.header.typeID == API_MeshID ? element.mesh.poly : element.polyLine.poly;
}

// Takes the memo parts in `parts` that the element's type has into `into`.
GSErrCode ReadMemo(const API_Element& element, const API_ElementMemo& memo, UInt64 parts, StoredElement* into) {
  // The parts are filled one after another, so an error can leave the target half changed. Create
  // and Change therefore pass a working copy, not an element in the store.
  const API_ElemTypeID type = element.header.typeID;
  if ((parts & APIMemoMask_Polygon) != 0 && HasPolygon(type)) {
    const API_Polygon& poly = PolygonOf(element);
    // Entry 0 of the coordinates is unused, hence one more than nCoords. A closed square has 5
    // coordinates, the first one repeated, so 6 entries; its ends are 0 and 5, which is nSubPolys
    // + 1 entries.
    const Int64 n = Int64(poly.nCoords) + 1;
    if (GSErrCode err = ReadArray(memo.coords, n, &into->coords); err != NoError) return err;
    if (GSErrCode err = ReadArray(memo.pends, Int64(poly.nSubPolys) + 1, &into->ends); err != NoError) return err;
    if (GSErrCode err = ReadArray(memo.parcs, poly.nArcs, &into->arcs); err != NoError) return err;
    // Vertex IDs are optional. Clearing them first means that a new outline given without IDs does
    // not keep those of the old one.
    into->vertexIDs.clear();
    if (memo.vertexIDs != nullptr) {
      if (GSErrCode err = ReadArray(memo.vertexIDs, n, &into->vertexIDs); err != NoError) return err;
    }
    if (type == API_MeshID) {
      if (GSErrCode err = ReadArray(memo.meshPolyZ, n, &into->polyZ); err != NoError) return err;
    }
  }
  if ((parts & APIMemoMask_MeshLevel) != 0 && type == API_MeshID) {
    const API_MeshLevel& level = element.mesh.levelLines;
    if (GSErrCode err = ReadArray(memo.meshLevelCoords, level.nCoords, &into->levelCoords); err != NoError) return err;
    if (GSErrCode err = ReadArray(memo.meshLevelEnds, level.nSubLines, &into->levelEnds); err != NoError) return err;
  }
  // Without a list the parameters stay as they are: on a change that is the element's present
  // list, and on creation it lets Create take the library part's own.
  if ((parts & APIMemoMask_AddPars) != 0 && type == API_ObjectID && memo.params != nullptr) {
    const GSSize count = HandleSize(memo.params) / GSSize(sizeof(API_AddParType));
    std::vector<Parameter> params;
    params.reserve(size_t(count));
    for (GSSize i = 0; i < count; ++i) params.push_back(ParameterFromRecord((*memo.params)[i]));
    into->params = std::move(params);
  }
  if ((parts & APIMemoMask_TextContent) != 0 && type == API_TextID && memo.textContent != nullptr)
    into->text = *memo.textContent;
  return NoError;
}

// True when the values rise strictly from above `from` and finish exactly at `last`. From 0 to 9,
// the list 5, 9 passes, while 5, 5, 9 and 5, 8 do not. An empty list passes only if `from` equals
// `last`.
bool Increasing(const std::vector<Int32>& ends, Int32 from, Int32 last) {
  Int32 previous = from;
  for (Int32 end : ends) {
    if (end <= previous) return false;
    previous = end;
  }
  return previous == last;
}

// The order of the checks matters. Array sizes are compared with the counts first, then the ends
// are shown to rise from 0 to nCoords; only after that can the ends serve as indices into the
// coordinates without leaving the array.
GSErrCode CheckPolygon(const StoredElement& e, const API_Polygon& poly, Int32 minCoords, bool closed) {
  if (poly.nCoords < minCoords || poly.nSubPolys < 1 || poly.nArcs < 0) return APIERR_BADPOLY;
  if (e.coords.size() != size_t(poly.nCoords) + 1 || e.ends.size() != size_t(poly.nSubPolys) + 1 ||
      e.arcs.size() != size_t(poly.nArcs))
    return APIERR_BADPARS;
  if (e.ends[0] != 0 || !Increasing(std::vector<Int32>(e.ends.begin() + 1, e.ends.end()), 0, poly.nCoords))
    return APIERR_BADPOLY;
  // A contour runs from the entry after the previous end up to its own end. With ends 0, 5, 9 the
  // first covers coordinates 1 to 5 and the second 6 to 9. A closed one needs at least 4 entries,
  // a triangle and its repeated first point, and the repeated point must match exactly, without a
  // tolerance.
  for (size_t k = 1; closed && k < e.ends.size(); ++k) {
    const API_Coord& first = e.coords[size_t(e.ends[k - 1]) + 1];
    const API_Coord& last = e.coords[size_t(e.ends[k])];
    if (e.ends[k] - e.ends[k - 1] < 4 || first.x != last.x || first.y != last.y) return APIERR_BADPOLY;
  }
  // Arcs refer to coordinates by index, counted from 1 because entry 0 is unused.
  for (const API_PolyArc& arc : e.arcs) {
    if (arc.begIndex < 1 || arc.begIndex > poly.nCoords || arc.endIndex < 1 || arc.endIndex > poly.nCoords)
      return APIERR_BADPOLY;
  }
  return NoError;
}

// The polygon's coordinates from entry 1 on (entry 0 is unused) and its arcs' angles.
void CheckPolygonValues(const StoredElement& e, UnmappableValues* values) {
  for (size_t k = 1; k < e.coords.size(); ++k) {
    values->Length("coords.x", e.coords[k].x, Int64(k));
    values->Length("coords.y", e.coords[k].y, Int64(k));
  }
  for (size_t k = 0; k < e.arcs.size(); ++k) values->Finite("arcs.arcAngle", e.arcs[k].arcAngle, Int64(k));
}

// Every coordinate, length and height of the element and its memo; angles finite.
void CheckElementValues(const StoredElement& e, UnmappableValues* values) {
  // Values are gathered in `values` and judged later by the caller, so nothing is refused here.
  // The memo arrays are walked by their own sizes, not by the counts in the element, because this
  // runs before CheckElement has compared the two.
  const API_Element& el = e.element;
  switch (el.header.typeID) {
    case API_ObjectID:
      values->Length("object.pos.x", el.object.pos.x);
      values->Length("object.pos.y", el.object.pos.y);
      values->Length("object.level", el.object.level);
      values->Length("object.xRatio", el.object.xRatio);
      values->Length("object.yRatio", el.object.yRatio);
      values->Finite("object.angle", el.object.angle);
      CheckParameterValues(e.params, values);
      return;
    case API_MeshID:
      values->Length("mesh.level", el.mesh.level);
      values->Length("mesh.skirtLevel", el.mesh.skirtLevel);
      CheckPolygonValues(e, values);
      for (size_t k = 1; k < e.polyZ.size(); ++k) values->Length("meshPolyZ", e.polyZ[k], Int64(k));
      // Level coordinates start at entry 0, unlike the outline's coordinates and heights.
      for (size_t k = 0; k < e.levelCoords.size(); ++k) {
        const API_Coord3D& c = e.levelCoords[k].c;
        values->Length("meshLevelCoords.x", c.x, Int64(k));
        values->Length("meshLevelCoords.y", c.y, Int64(k));
        values->Length("meshLevelCoords.z", c.z, Int64(k));
      }
      return;
    case API_PolyLineID:
      CheckPolygonValues(e, values);
      return;
    case API_LineID:
      values->Length("line.begC.x", el.line.begC.x);
      values->Length("line.begC.y", el.line.begC.y);
      values->Length("line.endC.x", el.line.endC.x);
      values->Length("line.endC.y", el.line.endC.y);
      return;
    case API_ArcID:
      values->Length("arc.origC.x", el.arc.origC.x);
      values->Length("arc.origC.y", el.arc.origC.y);
      values->Length("arc.r", el.arc.r);
      values->Finite("arc.begAng", el.arc.begAng);
      values->Finite("arc.endAng", el.arc.endAng);
      return;
    case API_CircleID:
      values->Length("circle.origC.x", el.circle.origC.x);
      values->Length("circle.origC.y", el.circle.origC.y);
      values->Length("circle.r", el.circle.r);
      return;
    case API_TextID:
      values->Length("text.loc.x", el.text.loc.x);
      values->Length("text.loc.y", el.text.loc.y);
      values->Length("text.size", el.text.size);
      values->Finite("text.angle", el.text.angle);
      return;
    case API_ZombieElemID:
      return;
  }
}

// APIERR_BADPARS, recorded as a violation of `operation`, when a value breaks the map's rule.
GSErrCode RefuseUnmappable(const char* operation, const StoredElement& e, const std::string& subject) {
  UnmappableValues values;
  CheckElementValues(e, &values);
  return values.Refuse(operation, subject);
}

// Layer and story are checked first, for all types alike. Then comes what the type needs: a
// placeable object part, a sound polygon, or a radius above zero.
GSErrCode CheckElement(const StoredElement& e) {
  const API_Element& el = e.element;
  if (TheAttributes().layers.count(el.header.layer.ToInt32()) == 0) return APIERR_BADINDEX;
  if (!TheStories().Exists(el.header.floorInd)) return APIERR_INVALFLOOR;
  switch (el.header.typeID) {
    case API_ObjectID: {
      const LibPart* part = TheLibraryParts().Find(el.object.libInd);
      return part != nullptr && part->type == APILib_ObjectID && part->isPlaceable ? NoError : APIERR_BADINDEX;
    }
    case API_MeshID: {
      if (GSErrCode err = CheckPolygon(e, el.mesh.poly, 4, true); err != NoError) return err;
      // One height per coordinate entry, the unused entry 0 included.
      if (e.polyZ.size() != e.coords.size()) return APIERR_BADPARS;
      const API_MeshLevel& level = el.mesh.levelLines;
      if (level.nCoords < 0 || level.nSubLines < 0 || e.levelCoords.size() != size_t(level.nCoords) ||
          e.levelEnds.size() != size_t(level.nSubLines))
        return APIERR_BADPARS;
      // A mesh without level lines passes: no ends and a count of 0 satisfy Increasing.
      if (!Increasing(e.levelEnds, 0, level.nCoords)) return APIERR_BADPARS;
      // Level data outside the outline is taken as it is; the outline must be a valid polygon.
      return IsRegularPolygon({e.coords, e.ends}) ? NoError : APIERR_IRREGULARPOLY;
    }
    // A polyline may be open, so two coordinates are enough and the ends of a contour need not
    // meet.
    case API_PolyLineID:
      return CheckPolygon(e, el.polyLine.poly, 2, false);
    case API_ArcID:
      return el.arc.r > 0 ? NoError : APIERR_BADPARS;
    case API_CircleID:
      return el.circle.r > 0 ? NoError : APIERR_BADPARS;
    case API_LineID:
    case API_TextID:
      return NoError;
    case API_ZombieElemID:
      break;
  }
  return APIERR_BADELEMENTTYPE;
}

GSErrCode GetDefaults(API_Context, API_Element* element, API_ElementMemo* memo) {
  // The type in the header is the only input; the whole record is then overwritten with that
  // tool's defaults. The guid is cleared because the result is not yet an element, and the story
  // is the one active at the time of the call.
  if (element == nullptr) return APIERR_BADPARS;
  auto it = TheElements().defaults.find(element->header.typeID);
  if (it == TheElements().defaults.end()) return APIERR_BADELEMENTTYPE;
  *element = it->second;
  element->header.guid = APINULLGuid;
  element->header.floorInd = TheStories().active;
  // An object's defaults carry its tool's parameter list; the caller disposes of it.
  if (memo != nullptr && element->header.typeID == API_ObjectID) {
    memo->params = ParameterListHandle(TheElements().objectParams);
    if (memo->params == nullptr) return APIERR_MEMFULL;
  }
  return NoError;
}

// Everything is read and checked on a local element, and the store is touched only by the Add at
// the end. The caller's record gets just the new guid.
GSErrCode Create(API_Context, API_Element* element, API_ElementMemo* memo) {
  if (GSErrCode err = RequireUndoStep("ACAPI_Element_Create"); err != NoError) return err;
  if (element == nullptr) return APIERR_BADPARS;
  // The name is also needed for the message text below, where a null pointer could not be turned
  // into a string.
  if (ElementTypeName(element->header.typeID) == nullptr) return APIERR_BADELEMENTTYPE;
  StoredElement stored;
  stored.element = *element;
  // An empty memo stands in for a missing one. Lines, arcs and circles need nothing from it, while
  // a mesh or polyline is refused in ReadArray because its handles are null.
  API_ElementMemo none = {};
  if (GSErrCode err = ReadMemo(*element, memo ? *memo : none, ~UInt64(0), &stored); err != NoError) return err;
  // An object given without parameters takes its library part's list. If the part is not found the
  // list stays empty, and CheckElement then refuses the element with APIERR_BADINDEX.
  if (element->header.typeID == API_ObjectID && (memo == nullptr || memo->params == nullptr)) {
    if (const LibPart* part = TheLibraryParts().Find(element->object.libInd)) stored.params = part->params;
  }
  const std::string subject = std::string("a new ") + ElementTypeName(element->header.typeID);
  if (GSErrCode err = RefuseUnmappable("ACAPI_Element_Create", stored, subject); err != NoError) return err;
  if (GSErrCode err = CheckElement(stored); err != NoError) return err;
  StoredElement& made = TheElements().Add(std::move(stored));
  element->header.guid = made.element.header.guid;
  NoteInUndoStep(made.element.header.guid);
  return NoError;
}

// The guid alone finds the element; the type in the caller's header is ignored and overwritten.
// Only the record is returned, no memo data.
GSErrCode Get(API_Context, API_Element* element, UInt32) {
  if (element == nullptr) return APIERR_BADPARS;
  const StoredElement* stored = TheElements().Find(element->header.guid);
  if (stored == nullptr) return APIERR_BADID;
  *element = stored->element;
  return NoError;
}

// The change is put together on a copy, which replaces the stored element once all checks have
// passed; an error on the way leaves the element as it was. On success the caller gets the full
// resulting record back, including fields the mask left out.
GSErrCode Change(API_Context, API_Element* element, const API_Element* mask, const API_ElementMemo* memo,
                 UInt64 memoMask, bool) {
  if (GSErrCode err = RequireUndoStep("ACAPI_Element_Change"); err != NoError) return err;
  if (element == nullptr || mask == nullptr || (memoMask != 0 && memo == nullptr)) return APIERR_BADPARS;
  StoredElement* stored = TheElements().Find(element->header.guid);
  if (stored == nullptr) return APIERR_BADID;
  if (element->header.typeID != stored->element.header.typeID) return APIERR_BADELEMENTTYPE;
  StoredElement changed = *stored;
  auto* to = reinterpret_cast<unsigned char*>(&changed.element);
  const auto* from = reinterpret_cast<const unsigned char*>(element);
  const auto* marks = reinterpret_cast<const unsigned char*>(mask);
  // The mask works byte by byte: any non-zero byte lets the matching byte of the new record
  // through. A field must therefore be marked over its full width, all 8 bytes of a double for
  // instance, or old and new bytes are mixed.
  for (size_t i = 0; i < sizeof(API_Element); ++i) {
    if (marks[i] != 0) to[i] = from[i];
  }
  // An element keeps its type and its guid whatever the mask says.
  changed.element.header.typeID = stored->element.header.typeID;
  changed.element.header.guid = stored->element.header.guid;
  // The memo is read with the counts of the changed element, so these must be in place first. If
  // the mask takes nCoords from 5 to 6 but the polygon part of the memo is not selected, the
  // stored array still has 6 entries where 7 are expected, and CheckPolygon refuses the change.
  if (memoMask != 0) {
    if (GSErrCode err = ReadMemo(changed.element, *memo, memoMask, &changed); err != NoError) return err;
  }
  const std::string subject = std::string(ElementTypeName(changed.element.header.typeID)) + " " +
                              GuidText(changed.element.header.guid);
  if (GSErrCode err = RefuseUnmappable("ACAPI_Element_Change", changed, subject); err != NoError) return err;
  if (GSErrCode err = CheckElement(changed); err != NoError) return err;
  *stored = std::move(changed);
  *element = stored->element;
  NoteInUndoStep(stored->element.header.guid);
  return NoError;
}

GSErrCode GetElemList(API_Context, API_ElemTypeID typeID, GS::Array<API_Guid>* list, API_ElemFilterFlags filter,
                      API_ElemVariationID variation, const API_Guid&) {
  // A filter flag other than the active story's is refused rather than ignored, so a caller does
  // not take an unfiltered list for a filtered one.
  if (list == nullptr || (filter & ~APIFilt_OnActFloor) != 0) return APIERR_BADPARS;
  list->Clear();
  for (const StoredElement& e : TheElements().All()) {
    const API_Elem_Head& head = e.element.header;
    if (head.typeID != typeID) continue;
    // The generic variation matches all elements of the type.
    if (variation != APIVarId_Generic && head.variationID != variation) continue;
    if ((filter & APIFilt_OnActFloor) != 0 && head.floorInd != TheStories().active) continue;
    list->Push(head.guid);
  }
  return NoError;
}

// Takes the handle by reference so that BMKillHandle works on the memo's own pointer, not on a
// copy.
template <class T>
void Kill(T**& handle) {
  BMKillHandle(reinterpret_cast<GSHandle*>(&handle));
}

GSErrCode DisposeElemMemoHdls(API_Context, API_ElementMemo* memo) {
  if (memo == nullptr) return APIERR_BADPARS;
  Kill(memo->coords);
  Kill(memo->pends);
  Kill(memo->parcs);
  Kill(memo->vertexIDs);
  Kill(memo->meshPolyZ);
  Kill(memo->meshLevelCoords);
  Kill(memo->meshLevelEnds);
  // Array parameters own a handle each, and these handles are stored inside the list. They have to
  // be freed before the list is, and only for array entries, as the value of a simple one is no
  // handle.
  if (memo->params != nullptr) {
    const GSSize count = HandleSize(memo->params) / GSSize(sizeof(API_AddParType));
    for (GSSize i = 0; i < count; ++i) {
      API_AddParType& par = (*memo->params)[i];
      if (par.typeMod == API_ParArray) BMKillHandle(&par.value.array);
    }
    Kill(memo->params);
  }
  // The text is a C++ object, not a handle, so it is deleted. Setting the pointer to null makes a
  // second disposal of the same memo harmless here.
  delete memo->textContent;
  memo->textContent = nullptr;
  return NoError;
}

GSErrCode SolidLinkCreate(API_Context, API_Guid target, API_Guid operatorGuid, GSType operation, GSFlags flags) {
  if (GSErrCode err = RequireUndoStep("ACAPI_Element_SolidLink_Create"); err != NoError) return err;
  if (operation != APISolid_Substract) return APIERR_BADPARS;
  if (TheElements().Find(target) == nullptr || TheElements().Find(operatorGuid) == nullptr) return APIERR_BADID;
  if (target == operatorGuid) return APIERR_BADPARS;
  // A link is identified by target and operator; a different flag does not make it a new one.
  // Direction counts: a link from A to B does not stop one from B to A.
  for (const SolidLink& link : TheSolidLinks()) {
    if (link.target == target && link.operatorElem == operatorGuid) return APIERR_LINKEXIST;
  }
  TheSolidLinks().push_back({target, operatorGuid, operation, flags});
  NoteInUndoStep(target);
  return NoError;
}

// Only the guid of the passed element is used; type and existence are checked on the stored one.
// The run is counted on the element, and its parameters stay unchanged.
GSErrCode RunParameterScript(void* par1, void*, void*) {
  if (GSErrCode err = RequireUndoStep("ACAPI_RunParameterScript"); err != NoError) return err;
  const auto* element = static_cast<const API_Element*>(par1);
  if (element == nullptr) return APIERR_BADPARS;
  StoredElement* stored = TheElements().Find(element->header.guid);
  if (stored == nullptr) return APIERR_BADID;
  if (stored->element.header.typeID != API_ObjectID) return APIERR_BADELEMENTTYPE;
  ++stored->parameterScriptRuns;
  NoteInUndoStep(stored->element.header.guid);
  return NoError;
}

}  // namespace

// The parameter script has no slot of its own: it is registered as a selector of the Utility slot
// and so takes three untyped pointers.
SIM_SLOT(ACAPI_Element_GetDefaults, GetDefaults)
SIM_SLOT(ACAPI_Element_Create, Create)
SIM_SLOT(ACAPI_Element_Get, Get)
SIM_SLOT(ACAPI_Element_Change, Change)
SIM_SLOT(ACAPI_Element_GetElemList, GetElemList)
SIM_SLOT(ACAPI_DisposeElemMemoHdls, DisposeElemMemoHdls)
SIM_SLOT(ACAPI_Element_SolidLink_Create, SolidLinkCreate)
SIM_SELECTOR(Utility, 'RPAS', ACAPI_RunParameterScript, RunParameterScript)

}  // namespace sim

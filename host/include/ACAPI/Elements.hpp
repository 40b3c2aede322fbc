// Elements of the project: the element record, its companion memo, and the operations on them.
// Records are plain data: callers clear them with memset or `= {}` before use.
#pragma once
#include "ACAPI/LibraryParts.hpp"
#include "ACAPI/Slots.hpp"
#include "GSRoot/Array.hpp"
#include "GSRoot/MemoryManager.hpp"

enum API_ElemTypeID : Int32 {
  API_ZombieElemID = 0,
  API_ObjectID = 6,
  API_MeshID = 10,
  API_TextID = 15,
  API_LineID = 19,
  API_PolyLineID = 20,
  API_ArcID = 21,
  API_CircleID = 22
};

// 0 matches every variation of a type.
using API_ElemVariationID = Int32;
constexpr API_ElemVariationID APIVarId_Generic = 0;

// Which elements a list holds; 0 is all of the type.
using API_ElemFilterFlags = UInt32;
constexpr API_ElemFilterFlags APIFilt_None = 0;
constexpr API_ElemFilterFlags APIFilt_OnActFloor = 1;  // only those of the active story

// An index into one of the project's attribute tables (layers, materials, fills, ...).
// Plain data like the records that hold it: a cleared one is index 0.
class API_AttributeIndex {
public:
  API_AttributeIndex() = default;
  constexpr explicit API_AttributeIndex(Int32 index) : index(index) {}
  constexpr Int32 ToInt32() const { return index; }
  constexpr bool operator==(const API_AttributeIndex& other) const { return index == other.index; }
  constexpr bool operator!=(const API_AttributeIndex& other) const { return index != other.index; }

private:
  Int32 index;
};

constexpr API_AttributeIndex ACAPI_CreateAttributeIndex(Int32 index) { return API_AttributeIndex(index); }

struct API_Coord3D {
  double x;
  double y;
  double z;
};

// An arc edge of a polygon: from coordinate begIndex to endIndex, bulging by arcAngle radians.
struct API_PolyArc {
  Int32 begIndex;
  Int32 endIndex;
  double arcAngle;
};

struct API_MeshLevelCoord {
  API_Coord3D c;
  Int32 vertexID;
};

// Counts of a polygon held in the memo: coordinates 1..nCoords, sub-polygon ends 0..nSubPolys
// (entry 0 is 0, entry k the last coordinate of sub-polygon k), arcs 0..nArcs-1.
struct API_Polygon {
  Int32 nCoords;
  Int32 nSubPolys;
  Int32 nArcs;
};

// Counts of a mesh's level lines: level coordinates 0..nCoords-1, one end per line.
struct API_MeshLevel {
  Int32 nCoords;
  Int32 nSubLines;
};

// A surface that replaces the one the element would take from elsewhere, when `overridden`.
struct API_OverriddenAttribute {
  bool overridden;
  API_AttributeIndex attributeIndex;
};

struct API_Elem_Head {
  API_ElemTypeID typeID;
  API_ElemVariationID variationID;
  API_Guid guid;  // given by the host at creation
  Int16 floorInd;  // the story the element belongs to
  API_AttributeIndex layer;
};

// A placed library part.
struct API_ObjectType {
  Int32 libInd;  // the part's library index
  API_Coord pos;
  double xRatio;  // the A size
  double yRatio;  // the B size
  Int16 pen;
  bool useObjPens;       // pens come from the part's own parameters
  bool useObjMaterials;  // surfaces come from the part's own parameters
  double angle;  // radians
  double level;  // above the element's story
};

struct API_MeshType {
  double level;  // of the mesh's base, above its story
  API_Polygon poly;
  API_MeshLevel levelLines;
  Int16 contPen;
  Int16 levelPen;
  Int16 sectContPen;
  Int16 viewPen;
  Int16 fillPen;
  Int16 fillBGPen;
  API_AttributeIndex fillInd;
  API_OverriddenAttribute topMat;
  API_OverriddenAttribute sideMat;
  API_OverriddenAttribute botMat;
  bool showLevelLines;
  bool showContour;
  bool smoothLevelLines;
  Int16 skirtType;
  double skirtLevel;  // depth of the skirt below the base
};

struct API_LineType {
  API_Coord begC;
  API_Coord endC;
  Int16 pen;
  API_AttributeIndex ltypeInd;
};

// Coordinates, ends and arcs in the memo.
struct API_PolyLineType {
  API_Polygon poly;
  Int16 pen;
  API_AttributeIndex ltypeInd;
};

struct API_ArcType {
  API_Coord origC;
  double r;
  double begAng;  // radians
  double endAng;
  Int16 pen;
  API_AttributeIndex ltypeInd;
};

struct API_CircleType {
  API_Coord origC;
  double r;
  Int16 pen;
  API_AttributeIndex ltypeInd;
};

// Its content is the memo's textContent.
struct API_TextType {
  API_Coord loc;
  Int16 pen;
  double size;  // letter height, mm
  double angle;
  API_AttributeIndex font;
  bool nonBreaking;  // one line, however long
  Int32 anchor;      // 1..9, which point of the text box sits at loc; 1 is bottom left
};

struct API_Element {
  API_Elem_Head header;
  union {
    API_ObjectType object;
    API_MeshType mesh;
    API_LineType line;
    API_PolyLineType polyLine;
    API_ArcType arc;
    API_CircleType circle;
    API_TextType text;
  };
};

// A change mask is an API_Element cleared to zero in which the fields to change are marked.
#define ACAPI_ELEMENT_MASK_CLEAR(mask) BNZeroMemory(&(mask), sizeof(mask))
#define ACAPI_ELEMENT_MASK_SET(mask, record, field) \
  std::memset(static_cast<void*>(&(mask).record.field), 0xFF, sizeof((mask).record.field))

// What an element carries besides its record, as host memory handles (null when absent);
// ACAPI_DisposeElemMemoHdls releases all of them.
struct API_ElementMemo {
  API_Coord** coords;          // 1-based
  Int32** pends;               // sub-polygon ends
  API_PolyArc** parcs;
  UInt32** vertexIDs;          // 1-based like the coordinates
  double** meshPolyZ;          // heights of the mesh's coordinates, 1-based
  API_MeshLevelCoord** meshLevelCoords;
  Int32** meshLevelEnds;       // 1-based index of each level line's last coordinate
  API_AddParType** params;     // an object's parameter list
  GS::UniString* textContent;  // allocated with new; the host deletes it
};

// Which parts of a memo a change replaces.
constexpr UInt64 APIMemoMask_Polygon = 1;     // coords, pends, parcs, vertexIDs, meshPolyZ
constexpr UInt64 APIMemoMask_MeshLevel = 2;   // meshLevelCoords, meshLevelEnds
constexpr UInt64 APIMemoMask_AddPars = 4;     // params
constexpr UInt64 APIMemoMask_TextContent = 8;

API_SLOT(ACAPI_Element_GetDefaults, GSErrCode(API_Context, API_Element* element, API_ElementMemo* memo))
API_SLOT(ACAPI_Element_Create, GSErrCode(API_Context, API_Element* element, API_ElementMemo* memo))
API_SLOT(ACAPI_Element_Get, GSErrCode(API_Context, API_Element* element, UInt32 mask))
API_SLOT(ACAPI_Element_Change, GSErrCode(API_Context, API_Element* element, const API_Element* mask,
                                         const API_ElementMemo* memo, UInt64 memoMask, bool withDel))
API_SLOT(ACAPI_Element_GetElemList,
         GSErrCode(API_Context, API_ElemTypeID typeID, GS::Array<API_Guid>* elemList, API_ElemFilterFlags filterBits,
                   API_ElemVariationID variationID, const API_Guid& renovationFilterGuid))
API_SLOT(ACAPI_DisposeElemMemoHdls, GSErrCode(API_Context, API_ElementMemo* memo))
API_SLOT(ACAPI_Element_SolidLink_Create,
         GSErrCode(API_Context, API_Guid targetGuid, API_Guid operatorGuid, GSType operation, GSFlags linkFlags))

// The host's current settings of the tool of element->header.typeID.
GSErrCode ACAPI_Element_GetDefaults(API_Element* element, API_ElementMemo* memo);
// Inside an undoable step only; on success element->header.guid is the new element's.
GSErrCode ACAPI_Element_Create(API_Element* element, API_ElementMemo* memo);
// The record of the element whose guid element->header holds.
GSErrCode ACAPI_Element_Get(API_Element* element, UInt32 mask = 0);
// Inside an undoable step only: the fields marked in `mask` and the memo parts in `memoMask`.
GSErrCode ACAPI_Element_Change(API_Element* element, const API_Element* mask, const API_ElementMemo* memo,
                               UInt64 memoMask, bool withDel);
// The elements of a type, in the order they were made.
GSErrCode ACAPI_Element_GetElemList(API_ElemTypeID typeID, GS::Array<API_Guid>* elemList,
                                    API_ElemFilterFlags filterBits = APIFilt_None,
                                    API_ElemVariationID variationID = APIVarId_Generic,
                                    const API_Guid& renovationFilterGuid = APINULLGuid);
GSErrCode ACAPI_DisposeElemMemoHdls(API_ElementMemo* memo);

// Solid operations: the operator element is subtracted from the target.
constexpr GSType APISolid_Substract = 'SSUU';
// Inside an undoable step only.
GSErrCode ACAPI_Element_SolidLink_Create(API_Guid targetGuid, API_Guid operatorGuid, GSType operation,
                                         GSFlags linkFlags);

// 'RPAS': runs the parameter script of a placed object, inside an undoable step.
GSErrCode ACAPI_RunParameterScript(const API_Element* element, UInt32 flags = 0);

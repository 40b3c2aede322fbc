// Library parts and their GDL parameter records.
#pragma once
#include "ACAPI/APIdefs.hpp"
#include "ACAPI/Slots.hpp"
#include "InputOutput/Location.hpp"

// Kinds of library part.
enum API_LibTypeID : Int32 { APILib_ObjectID = 4, APILib_PictID = 11 };

struct API_LibPart {
  API_LibTypeID typeID;
  Int32 index;  // the part's library index, 0 when it has none
  bool isTemplate;
  bool isPlaceable;
  GS::uchar_t docu_UName[256];
  char parentUnID[128];
  char ownUnID[128];
  IO::Location* location;  // where the part's file is; owned by whoever set it
};

// GDL parameter type codes.
enum API_AddParID : Int32 {
  APIParT_Integer = 1,
  APIParT_Length = 2,
  APIParT_Angle = 3,
  APIParT_RealNum = 4,
  APIParT_Mater = 9,
  APIParT_FillPat = 10,
  APIParT_PenCol = 11,
  APIParT_CString = 12,
  APIParT_Boolean = 13,
  APIParT_Title = 15
};

// Type modifiers of a parameter record.
constexpr Int16 API_ParSimple = 0;
constexpr Int16 API_ParArray = 2;

// One parameter of a library part.
struct API_AddParType {
  API_AddParID typeID;
  Int32 index;
  Int16 typeMod;  // API_ParSimple or API_ParArray
  Int16 flags;
  char name[32];
  GS::uchar_t uDescname[256];
  Int32 dim1;  // array rows
  Int32 dim2;  // array columns
  union {
    double real;
    GS::uchar_t uStr[256];
    // Numbers: dim1 * dim2 doubles, row-major. Texts: every string's units and a zero unit,
    // row-major, one after the other.
    GSHandle array;
  } value;
};

API_SLOT(ACAPI_LibPart_Search,
         GSErrCode(API_Context, API_LibPart* ancestor, bool createIfMissing, bool onlyPlaceable, bool skipTemplates))
API_SLOT(ACAPI_LibPart_GetParams, GSErrCode(API_Context, Int32 libInd, double* a, double* b, Int32* addParNum,
                                            API_AddParType*** addPars))

// Finds the part named by ancestor->docu_UName in the active libraries and fills the record
// (its location too, when the caller gave one); a part not found leaves the record as it was.
GSErrCode ACAPI_LibPart_Search(API_LibPart* ancestor, bool createIfMissing, bool onlyPlaceable = false,
                               bool skipTemplates = false);
// The part's A and B sizes and its parameter list, a new handle of addParNum records; array
// values are handles of their own. The caller releases them (with the element memo they go into).
GSErrCode ACAPI_LibPart_GetParams(Int32 libInd, double* a, double* b, Int32* addParNum, API_AddParType*** addPars);

API_SLOT(ACAPI_LibPart_Register, GSErrCode(API_Context, API_LibPart* libPart))

// Registers the file at libPart->location, which lies in a folder of an active library, as a
// library part of libPart->typeID and sets its index and name; a file registered already keeps
// its index. The stand-in registers pictures (APILib_PictID) this way.
GSErrCode ACAPI_LibPart_Register(API_LibPart* libPart);

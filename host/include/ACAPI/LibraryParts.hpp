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

// Writing a library part: ACAPI_LibPart_Create opens the part, its sections are written one at
// a time (NewSection, WriteSection..., EndSection) or added whole (AddSection), and
// ACAPI_LibPart_Save stores it and closes it.

// The header of one section: its four-character code, the rest zero.
struct API_LibPartSection {
  GSType sectType;
  Int16 subIdent;
  char reserved[10];
};

// Options of a part's parameter section.
struct API_LibPartDetails {
  bool object;       // the part is an object to place
  bool fixSize;      // its A and B sizes cannot be stretched
  bool autoHotspot;  // the host adds hotspots at the corners of its box
  bool reserved1;
  Int32 reserved2[8];
};

API_SLOT(ACAPI_LibPart_Create, GSErrCode(API_Context, API_LibPart* libPart))
API_SLOT(ACAPI_LibPart_NewSection, GSErrCode(API_Context, const API_LibPartSection* section))
API_SLOT(ACAPI_LibPart_WriteSection, GSErrCode(API_Context, Int32 nByte, GSConstPtr data))
API_SLOT(ACAPI_LibPart_EndSection, GSErrCode(API_Context))
API_SLOT(ACAPI_LibPart_GetSect_ParamDef,
         GSErrCode(API_Context, const API_LibPart* libPart, API_AddParType** addPars, double a, double b,
                   GSHandle sect2DDrawHdl, GSHandle* sectionHdl, GS::UniString* password))
API_SLOT(ACAPI_LibPart_SetDetails_ParamDef,
         GSErrCode(API_Context, const API_LibPart* libPart, GSHandle paramHdl, const API_LibPartDetails* details))
API_SLOT(ACAPI_LibPart_AddSection,
         GSErrCode(API_Context, const API_LibPartSection* section, GSConstHandle sectionHdl,
                   const GS::UniString* sectionStr))
API_SLOT(ACAPI_LibPart_Save, GSErrCode(API_Context, API_LibPart* libPart))

// 'OWLP': whether ACAPI_LibPart_Create may replace a part of the same name; off by default.
GSErrCode ACAPI_OverwriteLibPart(bool overwrite);
// Opens a new part for writing, named by docu_UName, in the folder `location` (which must exist);
// the host gives it its own id (ownUnID).
GSErrCode ACAPI_LibPart_Create(API_LibPart* libPart);
GSErrCode ACAPI_LibPart_NewSection(const API_LibPartSection* section);
// Appends nByte bytes of text to the open section.
GSErrCode ACAPI_LibPart_WriteSection(Int32 nByte, GSConstPtr data);
GSErrCode ACAPI_LibPart_EndSection();
// Builds the data of a parameter section from the list (a handle of records) with the part's A
// and B sizes: a new handle in *sectionHdl that the caller releases.
GSErrCode ACAPI_LibPart_GetSect_ParamDef(const API_LibPart* libPart, API_AddParType** addPars, double a, double b,
                                         GSHandle sect2DDrawHdl, GSHandle* sectionHdl,
                                         GS::UniString* password = nullptr);
// Sets the options of parameter section data made by ACAPI_LibPart_GetSect_ParamDef.
GSErrCode ACAPI_LibPart_SetDetails_ParamDef(const API_LibPart* libPart, GSHandle paramHdl,
                                            const API_LibPartDetails* details);
// Adds a whole section to the open part: the data of a handle, or of a text.
GSErrCode ACAPI_LibPart_AddSection(const API_LibPartSection* section, GSConstHandle sectionHdl,
                                   const GS::UniString* sectionStr);
// Stores the open part and closes it; the record gets the part's library index.
GSErrCode ACAPI_LibPart_Save(API_LibPart* libPart);

// Attributes of the project: layers and materials, found by name, read, created and changed;
// and the pens of the pen table.
#pragma once
#include "ACAPI/Elements.hpp"
#include "ACAPI/Slots.hpp"
#include "InputOutput/Location.hpp"

enum API_AttrTypeID : Int32 { API_ZombieAttrID = 0, API_LayerID = 1, API_MaterialID = 5 };

// Bytes of an attribute's name with its terminating 0.
constexpr int API_AttrNameLen = 256;

struct API_Attr_Head {
  API_AttrTypeID typeID;
  API_AttributeIndex index;  // given by the host when found or created
  char name[API_AttrNameLen];  // in the system character code, 0-terminated
};

struct API_LayerType {
  API_Attr_Head head;
  bool locked;
  bool hidden;
};

// Colour components from 0 to 1.
struct API_RGBColor {
  double f_red;
  double f_green;
  double f_blue;
};

// The picture a material's surface shows, repeated every xSize by ySize metres.
struct API_Texture {
  Int32 status;  // the host's texture flags
  double xSize;
  double ySize;
  double rotAng;  // radians
  GS::uchar_t texName[256];  // 0-terminated
  IO::Location* fileLoc;  // the picture file, null for none; owned by whoever set it
  UInt8 fileFlags;
};

struct API_MaterialType {
  API_Attr_Head head;
  Int32 mtype;  // 0 is the general material
  Int16 ambientPc;  // percentages
  Int16 diffusePc;
  Int16 specularPc;
  Int16 transpPc;
  API_RGBColor surfaceRGB;
  API_AttributeIndex ifill;  // the fill of the surface's cut
  Int16 fillCol;             // its pen
  API_Texture texture;
};

union API_Attribute {
  API_Attr_Head header;
  API_LayerType layer;
  API_MaterialType material;
};

// What an attribute carries besides its record, as host memory handles (null when absent);
// ACAPI_DisposeAttrDefsHdls releases them.
struct API_AttributeDefExt {
  GSHandle materialParams;  // a material's own parameter block
};

// One pen of the project's pen table, 1 to 255.
struct API_PenType {
  Int16 index;
  API_RGBColor rgb;
  double width;  // mm
};

API_SLOT(ACAPI_Attribute_Search, GSErrCode(API_Context, API_Attr_Head* attrHead))
API_SLOT(ACAPI_Attribute_Get, GSErrCode(API_Context, API_Attribute* attribute))
API_SLOT(ACAPI_Attribute_Create, GSErrCode(API_Context, API_Attribute* attribute, API_AttributeDefExt* defs))
API_SLOT(ACAPI_Attribute_Modify, GSErrCode(API_Context, API_Attribute* attribute, API_AttributeDefExt* defs))
API_SLOT(ACAPI_DisposeAttrDefsHdls, GSErrCode(API_Context, API_AttributeDefExt* defs))
API_SLOT(ACAPI_GetPen, GSErrCode(API_Context, API_PenType* pen))

// Finds the attribute of attrHead->typeID named attrHead->name and sets attrHead->index;
// APIERR_BADNAME when there is none.
GSErrCode ACAPI_Attribute_Search(API_Attr_Head* attrHead);
// Fills the record of the attribute of header.typeID and header.index; a material's texture file
// goes into the location its fileLoc points to, when it points to one.
GSErrCode ACAPI_Attribute_Get(API_Attribute* attribute);
// Makes the attribute and sets attribute->header.index; a name in use answers APIERR_ATTREXIST.
GSErrCode ACAPI_Attribute_Create(API_Attribute* attribute, API_AttributeDefExt* defs);
// Replaces the record of the attribute of header.typeID and header.index; a name that another
// attribute has answers APIERR_ATTREXIST.
GSErrCode ACAPI_Attribute_Modify(API_Attribute* attribute, API_AttributeDefExt* defs);
GSErrCode ACAPI_DisposeAttrDefsHdls(API_AttributeDefExt* defs);
// The pen of pen->index, its colour and width filled in.
GSErrCode ACAPI_GetPen(API_PenType* pen);

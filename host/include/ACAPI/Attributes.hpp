// Attributes of the project: layers, found by name and created.
#pragma once
#include "ACAPI/Elements.hpp"
#include "ACAPI/Slots.hpp"

enum API_AttrTypeID : Int32 { API_ZombieAttrID = 0, API_LayerID = 1 };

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

union API_Attribute {
  API_Attr_Head header;
  API_LayerType layer;
};

// What an attribute carries besides its record; none of the attributes made here has any.
struct API_AttributeDefExt;

API_SLOT(ACAPI_Attribute_Search, GSErrCode(API_Context, API_Attr_Head* attrHead))
API_SLOT(ACAPI_Attribute_Create, GSErrCode(API_Context, API_Attribute* attribute, API_AttributeDefExt* defs))

// Finds the attribute of attrHead->typeID named attrHead->name and sets attrHead->index;
// APIERR_BADNAME when there is none.
GSErrCode ACAPI_Attribute_Search(API_Attr_Head* attrHead);
// Makes the attribute and sets attribute->header.index; a name in use answers APIERR_ATTREXIST.
GSErrCode ACAPI_Attribute_Create(API_Attribute* attribute, API_AttributeDefExt* defs);

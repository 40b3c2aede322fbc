#include "ACAPI/Attributes.hpp"

#include "Kit.hpp"

GSErrCode ACAPI_Attribute_Search(API_Attr_Head* attrHead) {
  return ACAPIKit::Call<ACAPI_Attribute_Search_Slot>(attrHead);
}

GSErrCode ACAPI_Attribute_Create(API_Attribute* attribute, API_AttributeDefExt* defs) {
  return ACAPIKit::Call<ACAPI_Attribute_Create_Slot>(attribute, defs);
}

#include "ACAPI/Attributes.hpp"

#include "Kit.hpp"

GSErrCode ACAPI_Attribute_Search(API_Attr_Head* attrHead) {
  return ACAPIKit::Call<ACAPI_Attribute_Search_Slot>(attrHead);
}

GSErrCode ACAPI_Attribute_Get(API_Attribute* attribute) { return ACAPIKit::Call<ACAPI_Attribute_Get_Slot>(attribute); }

GSErrCode ACAPI_Attribute_Create(API_Attribute* attribute, API_AttributeDefExt* defs) {
  return ACAPIKit::Call<ACAPI_Attribute_Create_Slot>(attribute, defs);
}

GSErrCode ACAPI_Attribute_Modify(API_Attribute* attribute, API_AttributeDefExt* defs) {
  return ACAPIKit::Call<ACAPI_Attribute_Modify_Slot>(attribute, defs);
}

GSErrCode ACAPI_DisposeAttrDefsHdls(API_AttributeDefExt* defs) {
  return ACAPIKit::Call<ACAPI_DisposeAttrDefsHdls_Slot>(defs);
}

GSErrCode ACAPI_GetPen(API_PenType* pen) { return ACAPIKit::Call<ACAPI_GetPen_Slot>(pen); }

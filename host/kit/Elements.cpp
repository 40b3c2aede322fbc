#include "ACAPI/Elements.hpp"

#include "ACAPI/Environment.hpp"
#include "Kit.hpp"

GSErrCode ACAPI_Element_GetDefaults(API_Element* element, API_ElementMemo* memo) {
  return ACAPIKit::Call<ACAPI_Element_GetDefaults_Slot>(element, memo);
}

GSErrCode ACAPI_Element_Create(API_Element* element, API_ElementMemo* memo) {
  return ACAPIKit::Call<ACAPI_Element_Create_Slot>(element, memo);
}

GSErrCode ACAPI_Element_Get(API_Element* element, UInt32 mask) {
  return ACAPIKit::Call<ACAPI_Element_Get_Slot>(element, mask);
}

GSErrCode ACAPI_Element_Change(API_Element* element, const API_Element* mask, const API_ElementMemo* memo,
                               UInt64 memoMask, bool withDel) {
  return ACAPIKit::Call<ACAPI_Element_Change_Slot>(element, mask, memo, memoMask, withDel);
}

GSErrCode ACAPI_Element_GetElemList(API_ElemTypeID typeID, GS::Array<API_Guid>* elemList,
                                    API_ElemFilterFlags filterBits, API_ElemVariationID variationID,
                                    const API_Guid& renovationFilterGuid) {
  return ACAPIKit::Call<ACAPI_Element_GetElemList_Slot>(typeID, elemList, filterBits, variationID,
                                                         renovationFilterGuid);
}

GSErrCode ACAPI_DisposeElemMemoHdls(API_ElementMemo* memo) {
  return ACAPIKit::Call<ACAPI_DisposeElemMemoHdls_Slot>(memo);
}

GSErrCode ACAPI_Element_SolidLink_Create(API_Guid targetGuid, API_Guid operatorGuid, GSType operation,
                                         GSFlags linkFlags) {
  return ACAPIKit::Call<ACAPI_Element_SolidLink_Create_Slot>(targetGuid, operatorGuid, operation, linkFlags);
}

GSErrCode ACAPI_RunParameterScript(const API_Element* element, UInt32 flags) {
  return ACAPI_Utility('RPAS', const_cast<API_Element*>(element), &flags);
}

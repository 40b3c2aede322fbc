#include "ACAPI/LibraryParts.hpp"

#include "Kit.hpp"

GSErrCode ACAPI_LibPart_Search(API_LibPart* ancestor, bool createIfMissing, bool onlyPlaceable, bool skipTemplates) {
  return ACAPIKit::Call<ACAPI_LibPart_Search_Slot>(ancestor, createIfMissing, onlyPlaceable, skipTemplates);
}

GSErrCode ACAPI_LibPart_GetParams(Int32 libInd, double* a, double* b, Int32* addParNum, API_AddParType*** addPars) {
  return ACAPIKit::Call<ACAPI_LibPart_GetParams_Slot>(libInd, a, b, addParNum, addPars);
}

GSErrCode ACAPI_LibPart_Register(API_LibPart* libPart) { return ACAPIKit::Call<ACAPI_LibPart_Register_Slot>(libPart); }

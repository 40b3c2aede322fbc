#include "ACAPI/LibraryParts.hpp"

#include "ACAPI/Environment.hpp"
#include "Kit.hpp"

GSErrCode ACAPI_LibPart_Search(API_LibPart* ancestor, bool createIfMissing, bool onlyPlaceable, bool skipTemplates) {
  return ACAPIKit::Call<ACAPI_LibPart_Search_Slot>(ancestor, createIfMissing, onlyPlaceable, skipTemplates);
}

GSErrCode ACAPI_LibPart_GetParams(Int32 libInd, double* a, double* b, Int32* addParNum, API_AddParType*** addPars) {
  return ACAPIKit::Call<ACAPI_LibPart_GetParams_Slot>(libInd, a, b, addParNum, addPars);
}

GSErrCode ACAPI_OverwriteLibPart(bool overwrite) { return ACAPI_Environment('OWLP', &overwrite); }

GSErrCode ACAPI_LibPart_Create(API_LibPart* libPart) { return ACAPIKit::Call<ACAPI_LibPart_Create_Slot>(libPart); }

GSErrCode ACAPI_LibPart_NewSection(const API_LibPartSection* section) {
  return ACAPIKit::Call<ACAPI_LibPart_NewSection_Slot>(section);
}

GSErrCode ACAPI_LibPart_WriteSection(Int32 nByte, GSConstPtr data) {
  return ACAPIKit::Call<ACAPI_LibPart_WriteSection_Slot>(nByte, data);
}

GSErrCode ACAPI_LibPart_EndSection() { return ACAPIKit::Call<ACAPI_LibPart_EndSection_Slot>(); }

GSErrCode ACAPI_LibPart_GetSect_ParamDef(const API_LibPart* libPart, API_AddParType** addPars, double a, double b,
                                         GSHandle sect2DDrawHdl, GSHandle* sectionHdl, GS::UniString* password) {
  return ACAPIKit::Call<ACAPI_LibPart_GetSect_ParamDef_Slot>(libPart, addPars, a, b, sect2DDrawHdl, sectionHdl,
                                                             password);
}

GSErrCode ACAPI_LibPart_SetDetails_ParamDef(const API_LibPart* libPart, GSHandle paramHdl,
                                            const API_LibPartDetails* details) {
  return ACAPIKit::Call<ACAPI_LibPart_SetDetails_ParamDef_Slot>(libPart, paramHdl, details);
}

GSErrCode ACAPI_LibPart_AddSection(const API_LibPartSection* section, GSConstHandle sectionHdl,
                                   const GS::UniString* sectionStr) {
  return ACAPIKit::Call<ACAPI_LibPart_AddSection_Slot>(section, sectionHdl, sectionStr);
}

GSErrCode ACAPI_LibPart_Save(API_LibPart* libPart) { return ACAPIKit::Call<ACAPI_LibPart_Save_Slot>(libPart); }

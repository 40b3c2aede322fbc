#include "ACAPI/AddOnCommands.hpp"

#include "ACAPI/Environment.hpp"
#include "Kit.hpp"

GSErrCode ACAPI_InitCommandParameters(GSHandle* params) { return ACAPI_Utility('ICLP', params); }

GSErrCode ACAPI_AddCommandParameter(GSHandle params, const API_MDCLParameter* parameter) {
  return ACAPI_Utility('ACLP', params, const_cast<API_MDCLParameter*>(parameter));
}

GSErrCode ACAPI_GetCommandParameter(GSHandle params, API_MDCLParameter* parameter) {
  return ACAPI_Utility('GCLP', params, parameter);
}

GSErrCode ACAPI_FreeCommandParameters(GSHandle* params) { return ACAPI_Utility('FCLP', params); }

GSErrCode ACAPI_CallAddOnCommand(const API_ModulID* mdid, GSType cmdID, Int32 cmdVersion, GSHandle params,
                                 GSPtr resultData, bool silentMode) {
  return ACAPIKit::Call<ACAPI_CallAddOnCommand_Slot>(mdid, cmdID, cmdVersion, params, resultData, silentMode);
}

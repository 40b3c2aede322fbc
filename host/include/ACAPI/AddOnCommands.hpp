// Calls to commands of other add-ons, with a list of named parameters.
#pragma once
#include "ACAPI/APIdefs.hpp"
#include "ACAPI/Slots.hpp"

// An add-on, named by its developer's id and its own id.
struct API_ModulID {
  UInt32 developerID = 0;
  UInt32 localID = 0;
};

enum API_MDCLParameterType : Int32 {
  MDCLPar_string = 1,
  MDCLPar_int = 2,
  MDCLPar_bool = 3,
  MDCLPar_float = 4
};

// One parameter, named or by its 1-based index in the list. The host copies a text when the
// parameter is added; a text read back stays valid until the list is freed.
struct API_MDCLParameter {
  Int32 index;
  const char* name;
  API_MDCLParameterType type;
  Int32 int_par;
  bool bool_par;
  double float_par;
  const char* string_par;
};

API_SLOT(ACAPI_CallAddOnCommand, GSErrCode(API_Context, const API_ModulID* mdid, GSType cmdID, Int32 cmdVersion,
                                           GSHandle params, GSPtr resultData, bool silentMode))

// 'ICLP': a new empty list.
GSErrCode ACAPI_InitCommandParameters(GSHandle* params);
// 'ACLP': adds the named parameter, or replaces the value of one of that name.
GSErrCode ACAPI_AddCommandParameter(GSHandle params, const API_MDCLParameter* parameter);
// 'GCLP': the parameter named by parameter->name, or at parameter->index when no name is given.
GSErrCode ACAPI_GetCommandParameter(GSHandle params, API_MDCLParameter* parameter);
// 'FCLP': frees the list and the texts read from it.
GSErrCode ACAPI_FreeCommandParameters(GSHandle* params);
// Runs the command of the other add-on within the call; the add-on may change the list.
GSErrCode ACAPI_CallAddOnCommand(const API_ModulID* mdid, GSType cmdID, Int32 cmdVersion, GSHandle params,
                                 GSPtr resultData, bool silentMode);

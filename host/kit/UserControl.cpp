#include "ACAPI/UserControl.hpp"

GSErrCode ACAPI_SetUserControlCallback(API_UCCallbackType* control) { return ACAPI_Interface('SUCC', control); }

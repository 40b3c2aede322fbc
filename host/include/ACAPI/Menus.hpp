// Menu registration and the menu handler.
#pragma once
#include "ACAPI/Slots.hpp"

API_SLOT(ACAPI_RegisterMenu,
         GSErrCode(API_Context, Int16 menuStrResID, Int16 promptStrResID, APIMenuCodeID position, GSFlags flags))
API_SLOT(ACAPI_InstallMenuHandler, GSErrCode(API_Context, Int16 menuStrResID, APIMenuCommandProc* handler))

GSErrCode ACAPI_RegisterMenu(Int16 menuStrResID, Int16 promptStrResID, APIMenuCodeID position, GSFlags flags);
GSErrCode ACAPI_InstallMenuHandler(Int16 menuStrResID, APIMenuCommandProc* handler);

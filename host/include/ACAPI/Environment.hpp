// The three selector slots of the host (environment, interface and utility requests),
// and the add-on's own module, location and lifetime.
#pragma once
#include "ACAPI/Slots.hpp"
#include "InputOutput/Location.hpp"

API_SLOT(ACAPI_Environment, GSErrCode(API_Context, GSType selector, void* par1, void* par2, void* par3))
API_SLOT(ACAPI_Interface, GSErrCode(API_Context, GSType selector, void* par1, void* par2, void* par3))
API_SLOT(ACAPI_Utility, GSErrCode(API_Context, GSType selector, void* par1, void* par2, void* par3))
API_SLOT(ACAPI_KeepInMemory, void(API_Context, bool keepIn))
API_SLOT(ACAPI_GetOwnResModule, GSResModule(API_Context))
API_SLOT(ACAPI_GetOwnLocation, GSErrCode(API_Context, IO::Location* location))

GSErrCode ACAPI_Environment(GSType selector, void* par1 = nullptr, void* par2 = nullptr, void* par3 = nullptr);
GSErrCode ACAPI_Interface(GSType selector, void* par1 = nullptr, void* par2 = nullptr, void* par3 = nullptr);
GSErrCode ACAPI_Utility(GSType selector, void* par1 = nullptr, void* par2 = nullptr, void* par3 = nullptr);

// 'APPL'
GSErrCode ACAPI_GetApplicationInfo(API_ApplicationInfo* info);
// 'hWND': the host's main window, 0 when the host gives none.
void* ACAPI_GetMainWindow();
void ACAPI_KeepInMemory(bool keepIn);
GSResModule ACAPI_GetOwnResModule();
GSErrCode ACAPI_GetOwnLocation(IO::Location* location);

#include "ACAPI/Menus.hpp"

#include "Kit.hpp"

GSErrCode ACAPI_RegisterMenu(Int16 menuStrResID, Int16 promptStrResID, APIMenuCodeID position, GSFlags flags) {
  return ACAPIKit::Call<ACAPI_RegisterMenu_Slot>(menuStrResID, promptStrResID, position, flags);
}

GSErrCode ACAPI_InstallMenuHandler(Int16 menuStrResID, APIMenuCommandProc* handler) {
  return ACAPIKit::Call<ACAPI_InstallMenuHandler_Slot>(menuStrResID, handler);
}

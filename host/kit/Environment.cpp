#include "ACAPI/Environment.hpp"

#include "Kit.hpp"

GSErrCode ACAPI_Environment(GSType selector, void* par1, void* par2, void* par3) {
  return ACAPIKit::Call<ACAPI_Environment_Slot>(selector, par1, par2, par3);
}

GSErrCode ACAPI_Interface(GSType selector, void* par1, void* par2, void* par3) {
  return ACAPIKit::Call<ACAPI_Interface_Slot>(selector, par1, par2, par3);
}

GSErrCode ACAPI_Utility(GSType selector, void* par1, void* par2, void* par3) {
  return ACAPIKit::Call<ACAPI_Utility_Slot>(selector, par1, par2, par3);
}

GSErrCode ACAPI_GetApplicationInfo(API_ApplicationInfo* info) { return ACAPI_Environment('APPL', info); }

void* ACAPI_GetMainWindow() {
  void* window = nullptr;
  if (ACAPI_Environment('hWND', &window) != NoError) return nullptr;
  return window;
}

void ACAPI_KeepInMemory(bool keepIn) {
  if (auto* fn = ACAPIKit::Find<ACAPI_KeepInMemory_Slot>()) fn(ACAPIKit::Context(), keepIn);
}

GSResModule ACAPI_GetOwnResModule() {
  auto* fn = ACAPIKit::Find<ACAPI_GetOwnResModule_Slot>();
  return fn ? fn(ACAPIKit::Context()) : nullptr;
}

GSErrCode ACAPI_GetOwnLocation(IO::Location* location) {
  return ACAPIKit::Call<ACAPI_GetOwnLocation_Slot>(location);
}

// The selector slots, the application information and the add-on's own module and location.
#include "ACAPI/Environment.hpp"

#include "sim/AddOn.hpp"
#include "sim/Host.hpp"
#include "sim/Selectors.hpp"
#include "sim/Slots.hpp"

namespace sim {
namespace {

// This function and the next two differ only in the slot they name. Each passes its selector and
// untyped pointers on to DispatchSelector, so a new command needs a SIM_SELECTOR entry and no
// change here.
GSErrCode Environment(API_Context, GSType selector, void* par1, void* par2, void* par3) {
  return DispatchSelector(SelectorSlot::Environment, selector, par1, par2, par3);
}
GSErrCode Interface(API_Context, GSType selector, void* par1, void* par2, void* par3) {
  return DispatchSelector(SelectorSlot::Interface, selector, par1, par2, par3);
}
GSErrCode Utility(API_Context, GSType selector, void* par1, void* par2, void* par3) {
  return DispatchSelector(SelectorSlot::Utility, selector, par1, par2, par3);
}

// The version numbers are fixed; the language is read from the settings at each call.
GSErrCode ApplicationInfo(void* par1, void*, void*) {
  auto* info = static_cast<API_ApplicationInfo*>(par1);
  if (info == nullptr) return APIERR_BADPARS;
  info->serverApplication = 1;
  info->mainVersion = 29;
  info->releaseVersion = 0;
  info->buildNum = 3000;
  info->language = GS::UniString(Settings().language.c_str(), GS::CC_UTF8);
  info->platform = "Linux";
  return NoError;
}

// The address of a static serves as the window: not null, and the same at each call. It points to
// a plain int, so it is good for comparing and passing on only.
GSErrCode MainWindow(void* par1, void*, void*) {
  static int mainWindow = 0;
  if (par1 == nullptr) return APIERR_BADPARS;
  *static_cast<void**>(par1) = &mainWindow;
  return NoError;
}

// The request is only recorded: the number of calls and the last value.
void KeepInMemory(API_Context, bool keepIn) {
  ++TheOutput().keepInMemoryCalls;
  TheOutput().keptInMemory = keepIn;
}

// Returns a pointer to the add-on's own resources, not a copy.
GSResModule OwnResModule(API_Context) { return &TheAddOn().resources; }

GSErrCode OwnLocation(API_Context, IO::Location* location) {
  if (location == nullptr) return APIERR_BADPARS;
  return location->Set(GS::UniString(TheAddOn().path.c_str(), GS::CC_UTF8));
}

}  // namespace

SIM_SLOT(ACAPI_Environment, Environment)
SIM_SLOT(ACAPI_Interface, Interface)
SIM_SLOT(ACAPI_Utility, Utility)
SIM_SLOT(ACAPI_KeepInMemory, KeepInMemory)
SIM_SLOT(ACAPI_GetOwnResModule, OwnResModule)
SIM_SLOT(ACAPI_GetOwnLocation, OwnLocation)
SIM_SELECTOR(Environment, 'APPL', ACAPI_GetApplicationInfo, ApplicationInfo)
SIM_SELECTOR(Environment, 'hWND', ACAPI_GetMainWindow, MainWindow)

}  // namespace sim

// The host's four start-up callbacks.
#include "ACAPI/ACAPinc.hpp"
#include "ACAPI/AddOnEntry.hpp"
#include "RS/RS.hpp"
#include "Tundrel/Commands.hpp"
#include "Tundrel/MenuCommandHandler.hpp"
#include "shell/ConsoleCodePage.hpp"
#include "shell/Guard.hpp"
#include "shell/Language.hpp"

namespace {

constexpr GSResID AddOnNameList = 32000;

// 32503 stays as it is in English and becomes 32523 in Norwegian. RegisterInterface and Initialize
// both take their ids from here, so that the handler is installed for the very menu that was
// registered.
Int16 MenuIdInLanguage(const MenuEntry& entry, bool norwegian) {
  return static_cast<Int16>(entry.menuId + (norwegian ? NorwegianMenuOffset : 0));
}

}  // namespace

API_AddonType CheckEnvironment(API_EnvirParams* envir) {
  return GuardHostCallback("CheckEnvironment", APIAddon_DontRegister, [&] {
    GSResModule module = ACAPI_GetOwnResModule();
    RSGetIndString(&envir->addOnInfo.name, AddOnNameList, 1, module);
    RSGetIndString(&envir->addOnInfo.description, AddOnNameList, 2, module);
    return APIAddon_Normal;
  });
}

// The first menu the host refuses ends the loop, and its error is the answer; menus registered
// before it are not taken back here.
GSErrCode RegisterInterface() {
  return GuardHostCallback("RegisterInterface", APIERR_GENERAL, [] {
    Utf8ConsoleScope codePages;
    bool norwegian = IsNorwegianLanguage();
    for (const MenuEntry& entry : MenuTable) {
      Int16 prompt = static_cast<Int16>(entry.promptId + (norwegian ? NorwegianMenuOffset : 0));
      GSErrCode err = ACAPI_RegisterMenu(MenuIdInLanguage(entry, norwegian), prompt, MenuCode_UserDef, entry.flags);
      if (err != NoError) return err;
    }
    return NoError;
  });
}

// The language is asked for again, not remembered from RegisterInterface: the two answers have to
// agree, or the ids below name menus that were not registered.
GSErrCode Initialize() {
  return GuardHostCallback("Initialize", APIERR_GENERAL, [] {
    bool norwegian = IsNorwegianLanguage();
    for (const MenuEntry& entry : MenuTable) {
      GSErrCode err = ACAPI_InstallMenuHandler(MenuIdInLanguage(entry, norwegian), MenuCommandHandler);
      if (err != NoError) return err;
    }
    return NoError;
  });
}

// The callbacks above keep nothing between calls, so there is nothing to release.
GSErrCode FreeData() { return NoError; }

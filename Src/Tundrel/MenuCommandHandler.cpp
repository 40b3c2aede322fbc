// One handler for all six menu items: the update check of the run, then the file layer and
// UTF-8 code pages around the command.
#include "Tundrel/MenuCommandHandler.hpp"

#include <memory>

#include "InputOutput/FileSystem.hpp"
#include "Tundrel/Commands.hpp"
#include "shell/CheckForUpdate.hpp"
#include "shell/ConsoleCodePage.hpp"
#include "shell/Guard.hpp"
#include "shell/Report.hpp"

const MenuEntry MenuTable[MenuEntryCount] = {
    {32501, 32511, 0, &TundrelCommands::MenuWebsiteLogin},  // web shop
    {32502, 32512, 0, &TundrelCommands::MenuImportMap},  // Import offline Map
    {32503, 32513, 3, &TundrelCommands::MenuTerrainSettingsOpen},  // Settings
    {32504, 32514, 0, &TundrelCommands::MenuHelpOpen},  // Help
    {32505, 32515, 0, &TundrelCommands::MenuSupportOpen},  // Support
    {32506, 32516, 0, &TundrelCommands::MenuAboutOpen},  // About
};

namespace {

// Both languages' ids reach their command, whatever the current language.
const MenuEntry* FindEntry(Int16 menuId) {
  for (const MenuEntry& entry : MenuTable) {
    if (menuId == entry.menuId || menuId == entry.menuId + NorwegianMenuOffset) return &entry;
  }
  return nullptr;
}

void Dispatch(Int16 menuId) {
  const MenuEntry* entry = FindEntry(menuId);
  if (entry == nullptr) {
    ReportMessage("Tundrel / MenuCommandHandler# unknown code???");
    return;
  }
  auto commands = std::make_unique<TundrelCommands>();
  (commands.get()->*(entry->command))();
}

GSErrCode FileLayerFailed() {
  ReportMessage("Fatal Error point: IO::Init()");
  return APIERR_GENERAL;
}

GSErrCode RunInFileLayer(const API_MenuParams* menuParams) {
  if (IO::Init(true, GS::UniString(), 1) != NoError) return FileLayerFailed();
  {
    Utf8ConsoleScope codePages;
    GuardHostCallback("MenuCommandHandler", 0, [&] {
      Dispatch(menuParams != nullptr ? menuParams->menuResID : 0);
      return 0;
    });
  }
  if (IO::End() != NoError) return FileLayerFailed();
  return NoError;
}

}  // namespace

GSErrCode MenuCommandHandler(const API_MenuParams* menuParams) {
  // A failed check is reported and tried again at the next command; this one still runs.
  GuardHostCallback("CheckForUpdateOnce", 0, [] { return CheckForUpdateOnce(); });
  // The file layer's own calls may throw too, and nothing may reach the host.
  return GuardHostCallback("MenuCommandHandler", GSErrCode(APIERR_GENERAL), [&] { return RunInFileLayer(menuParams); });
}

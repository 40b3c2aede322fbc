// The add-on's menu commands: members of one empty class, made afresh for every command.
#pragma once
#include "GSRoot/Definitions.hpp"

class TundrelCommands final {
public:
  void MenuWebsiteLogin();
  void MenuImportMap();
  void MenuTerrainSettingsOpen();
  void MenuHelpOpen();
  void MenuSupportOpen();
  void MenuAboutOpen();
};

using TundrelCommand = void (TundrelCommands::*)();

struct MenuEntry {
  Int16 menuId;         // English menu string list; the Norwegian one is 20 more
  Int16 promptId;       // English prompt string list
  GSFlags flags;
  TundrelCommand command;
};

constexpr Int16 NorwegianMenuOffset = 20;
constexpr int MenuEntryCount = 6;
extern const MenuEntry MenuTable[MenuEntryCount];

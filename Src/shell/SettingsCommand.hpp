// The Settings command's dialog over the user's import settings.
#pragma once
#include "DG/DG.hpp"
#include "shell/TerrainImportIni.hpp"

struct TerrainSettingsContext {
  terrain_import_ini* settings = nullptr;
  short dialogResId = 0;  // 32502, or 32522 in Norwegian
  bool ok = false;        // closed with OK
  bool locked = true;     // the folder field can only be set through the folder chooser
  bool folderEdited = false;  // the user typed into the folder field since it was last shown
};

short TerrainSettingsDialogCallback(short message, short dialId, short item, DGUserData userData,
                                    DGMessageData msgData);

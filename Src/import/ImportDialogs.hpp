// The dialogs of the Import offline Map command and the record their callbacks share.
#pragma once
#include "DG/DG.hpp"
#include "GSRoot/Definitions.hpp"

class import_folder_scan;
class terrain_import_ini;

// The English resource ids; the Norwegian ones are 20 more.
namespace ImportDialogId {
constexpr short ImportMap = 32501;
constexpr short DeleteProjects = 32505;
constexpr short DeleteError = 32506;
constexpr short ProjectImportSettings = 32508;
constexpr short ImportError = 32509;
constexpr short OverwriteConfirmation = 32510;
}  // namespace ImportDialogId

// Results of the Import Map dialog.
enum ImportMapResult : Int32 { ImportMapCancel = 0, ImportMapOK = 1, ImportMapImport = 2, ImportMapDelete = 3 };

// The user data of the Import Map, Delete Imported Projects, Delete Error and Project Import
// Settings dialogs. The callbacks answer through `result`.
struct ImportDialogData {
  import_folder_scan* scan = nullptr;  // its `config` holds the saved settings
  short* dialogId = nullptr;           // of the dialog being shown
  Int32* result = nullptr;
  short* selectedRow = nullptr;              // Import Map: 0 for none, rows count from 1
  terrain_import_ini* settings = nullptr;    // Project Import Settings: the working copy
};

short ImportMapDialogCallback(short message, short dialId, short item, DGUserData userData, DGMessageData msgData);
short DeleteProjectsDialogCallback(short message, short dialId, short item, DGUserData userData, DGMessageData msgData);
short DeleteErrorDialogCallback(short message, short dialId, short item, DGUserData userData, DGMessageData msgData);
short ProjectImportSettingsDialogCallback(short message, short dialId, short item, DGUserData userData,
                                          DGMessageData msgData);
// No user data.
short ImportErrorDialogCallback(short message, short dialId, short item, DGUserData userData, DGMessageData msgData);
// The user data points to an Int32 answer: 1 for Yes, 2 for No.
short OverwriteConfirmationDialogCallback(short message, short dialId, short item, DGUserData userData,
                                          DGMessageData msgData);

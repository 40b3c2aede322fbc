#include "shell/SettingsCommand.hpp"

#include "ACAPI/Environment.hpp"
#include "Tundrel/Commands.hpp"
#include "shell/FileChooser.hpp"
#include "shell/Guard.hpp"
#include "shell/HostHeap.hpp"
#include "shell/Language.hpp"
#include "shell/Report.hpp"
#include "shell/SettingsDialog.hpp"

namespace {

constexpr short SettingsDialogId = 32502;
constexpr GSResID LockedIcon = 32731;
constexpr GSResID OpenIcon = 32732;

void ShowLock(short dialId, bool locked) {
  if (locked)
    DGDisableItem(dialId, SettingsItem::FolderText);
  else
    DGEnableItem(dialId, SettingsItem::FolderText);
  DGSetItemImage(dialId, SettingsItem::FolderLock, DG::Icon(ACAPI_GetOwnResModule(), locked ? LockedIcon : OpenIcon));
}

// The record's folder into the field. A field too short to show it whole cannot give it back:
// the record keeps it unless the user edits the field, and the user is told.
void ShowFolder(TerrainSettingsContext& context, short dialId) {
  const GS::UniString& folder = context.settings->user_import_folder;
  DGSetItemText(dialId, SettingsItem::FolderText, folder);
  context.folderEdited = false;
  if (DGGetItemText(dialId, SettingsItem::FolderText) != folder)
    ReportMessage("Error point: TUNDREL / MenuTerrainSettingsOpen() / user_import_folder is too long for the dialog "
                  "(%u characters): it is kept as it is unless the field is edited",
                  static_cast<unsigned>(folder.GetLength()));
}

short Initialise(TerrainSettingsContext& context, short dialId) {
  SetSettingsToDialog(*context.settings, dialId);
  DGHideItem(dialId, SettingsItem::LayerPicker2d);
  ShowFolder(context, dialId);
  context.locked = true;
  ShowLock(dialId, context.locked);
  return 0;
}

short Click(TerrainSettingsContext& context, short dialId, short item) {
  switch (item) {
    case SettingsItem::OK:
      context.ok = true;
      return 1;
    case SettingsItem::Cancel:
      context.ok = false;
      return 1;
    case SettingsItem::FolderButton: {
      IO::Location folder;
      ChooseFolder(folder);
      if (!folder.IsEmpty()) {
        context.settings->user_import_folder = folder.ToDisplayText();
        ShowFolder(context, dialId);
      }
      return 0;
    }
    case SettingsItem::FolderLock:
      context.locked = !context.locked;
      ShowLock(dialId, context.locked);
      return 0;
    default:
      return 0;
  }
}

// On OK and on Cancel alike; after Cancel the record is not saved.
void Close(TerrainSettingsContext& context, short dialId) {
  terrain_import_ini& settings = *context.settings;
  for (short c = 0; c < CategoryCount; ++c)
    settings.ini_import[c] = DGGetItemValLong(dialId, SettingsItem::Include + c) != 0;
  settings.include_customs_2d = DGGetItemValLong(dialId, SettingsItem::Include2d) != 0;
  settings.include_customs_surroundings = DGGetItemValLong(dialId, SettingsItem::IncludeSurroundings) != 0;
  GetSettingsFromDialog(settings, dialId);
  if (context.folderEdited) settings.user_import_folder = DGGetItemText(dialId, SettingsItem::FolderText);
}

// Return in an edit field stays in the field; anywhere else it presses OK.
short ReturnKey(short item) {
  return IsSettingsNumberField(item) || item == SettingsItem::FolderText ? 0 : 1;
}

}  // namespace

short TerrainSettingsDialogCallback(short message, short dialId, short item, DGUserData userData, DGMessageData) {
  return GuardHostCallback("TerrainSettingsDialogCallback", short(0), [&]() -> short {
    auto& context = *reinterpret_cast<TerrainSettingsContext*>(userData);
    switch (message) {
      case DG_MSG_INIT: return Initialise(context, dialId);
      case DG_MSG_CLICK: return Click(context, dialId, item);
      case DG_MSG_CHANGE:
        if (item == SettingsItem::FolderText) context.folderEdited = true;
        SyncTwinItem(dialId, item);
        return 0;
      case DG_MSG_CLOSE: Close(context, dialId); return 0;
      case DG_MSG_RETURNKEY: return ReturnKey(item);
      default: return 0;
    }
  });
}

void TundrelCommands::MenuTerrainSettingsOpen() {
  HostHeapPtr<terrain_import_ini> t_config = NewOnHostHeap<terrain_import_ini>();
  if (t_config == nullptr) {
    ReportMessage("Error point: TUNDREL / MenuTerrainSettingsOpen() / t_config / out of memory");
    return;
  }
  if (!t_config->init()) {
    ReportMessage("Error point: TUNDREL / MenuTerrainSettingsOpen() / t_config->init() / %s", t_config->error_text);
    return;
  }
  TerrainSettingsContext context;
  context.settings = t_config.get();
  context.dialogResId = LanguageDialogId(SettingsDialogId);
  GSResModule module = ACAPI_GetOwnResModule();
  DGModalDialog(module, context.dialogResId, module, TerrainSettingsDialogCallback,
                reinterpret_cast<DGUserData>(&context));
  if (context.ok && !t_config->save())
    ReportMessage("Error point: TUNDREL / MenuTerrainSettingsOpen() / t_config->save() / %s", t_config->error_text);
}

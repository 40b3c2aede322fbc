// The chosen project's import settings: the Settings dialog's rows, the includes fixed by the
// project list, the rows of what is not imported disabled.
#include "import/ImportDialogs.hpp"
#include "import/ImportFolderScan.hpp"
#include "shell/Guard.hpp"
#include "shell/SettingsDialog.hpp"

namespace {

namespace Item {
using namespace SettingsItem;
// Item numbers of this dialog that the shared SettingsItem list does not supply. CategoryIcon and
// CategoryLabel are the first of a run, one item per category.
constexpr short ProjectName = 3;
constexpr short Reset = 4;
constexpr short CategoryIcon = 11;
constexpr short CategoryLabel = 18;
constexpr short Icon2d = 105;
constexpr short Label2d = 106;
constexpr short IconSurroundings = 111;
constexpr short LabelSurroundings = 112;
}  // namespace Item

// The controls of one kind have consecutive item numbers, so adding the category index to the
// first number reaches that category's control: for category 2 the icon is 11 + 2 = 13.
// RoofSurface is a single item belonging to category 1 alone, hence the extra test.
void DisableCategoryRow(short dialId, short i) {
  using namespace Item;
  for (short first : {CategoryIcon, CategoryLabel, Pen, PenPicker, Fill, FillPicker, FillPen, FillPenPicker, Background,
                      BackgroundPicker, Surface, Layer})
    DGDisableItem(dialId, static_cast<short>(first + i));
  if (i == 1) DGDisableItem(dialId, RoofSurface);
}

// Runs when the dialog opens and again after a reset. It disables or hides items itself but
// enables none.
void Initialise(short dialId, const ImportDialogData& data) {
  using namespace Item;
  const terrain_import_ini& settings = *data.settings;
  if (data.scan->current != nullptr)
    DGSetItemText(dialId, ProjectName, GS::UniString(data.scan->current->name.c_str()));
  SetSettingsToDialog(settings, dialId);
  for (short i = 0; i < CategoryCount; ++i) {
    // The include box is locked for every category, imported or not; the rest of the row is
    // disabled only when the category is not imported.
    DGDisableItem(dialId, static_cast<short>(Include + i));
    if (!settings.ini_import[i]) DisableCategoryRow(dialId, i);
  }
  DGDisableItem(dialId, Include2d);
  if (!settings.include_customs_2d) {
    for (short item : {Icon2d, Label2d, Pen2d, PenPicker2d, LayerPicker2d}) DGDisableItem(dialId, item);
  }
  // The base map's layer is the one the drawing's own layers are placed on, never chosen here.
  DGHideItem(dialId, LayerPicker2d);
  DGDisableItem(dialId, IncludeSurroundings);
  if (!settings.include_customs_surroundings) {
    for (short item : {IconSurroundings, LabelSurroundings, PenSurroundings, PenPickerSurroundings,
                       LayerPickerSurroundings})
      DGDisableItem(dialId, item);
  }
}

}  // namespace

// `userData` must point to an ImportDialogData that stays alive until the dialog has closed, since
// each message reads it again.
short ProjectImportSettingsDialogCallback(short message, short dialId, short item, DGUserData userData,
                                          DGMessageData) {
  return GuardHostCallback("ProjectImportSettingsDialogCallback", short(0), [&]() -> short {
    auto& data = *reinterpret_cast<ImportDialogData*>(userData);
    switch (message) {
      case DG_MSG_INIT:
        Initialise(dialId, data);
        return 0;
      case DG_MSG_CLICK:
        // The choice is stored before the answer 1 ends the dialog; other clicks answer 0 and keep
        // it open.
        if (item == Item::OK || item == Item::Cancel) {
          *data.result = item == Item::OK ? 1 : 0;
          return 1;
        }
        if (item == Item::Reset) {
          // The saved values of the included categories only.
          data.settings->copy_from(*data.scan->config, false);
          // The items still show the old values after the copy, so they are filled again from the
          // settings.
          Initialise(dialId, data);
        }
        return 0;
      case DG_MSG_CHANGE: SyncTwinItem(dialId, item); return 0;
      // The items are read back here whichever button ended the dialog, so it is `*data.result`
      // that tells OK from Cancel.
      case DG_MSG_CLOSE: GetSettingsFromDialog(*data.settings, dialId); return 0;
      case DG_MSG_RETURNKEY: return IsSettingsNumberField(item) ? 0 : 1;
      default: return 0;
    }
  });
}

#include "shell/SettingsDialog.hpp"

#include "ACAPI/UserControl.hpp"
#include "DG/DG.hpp"

namespace {

// The host's refusal of a picker is not looked at: the item then keeps no value.
void SetPicker(short dialId, short item, API_UserControlType type, Int16 value) {
  API_UCCallbackType control;
  control.type = type;
  control.dialogID = dialId;
  control.itemID = item;
  ACAPI_SetUserControlCallback(&control);
  DGSetItemValLong(dialId, item, value);
}

void SetPair(short dialId, short field, short picker, API_UserControlType type, Int16 value) {
  DGSetItemValLong(dialId, field, value);
  SetPicker(dialId, picker, type, value);
}

Int16 Value(short dialId, short item) { return static_cast<Int16>(DGGetItemValLong(dialId, item)); }

}  // namespace

void SetSettingsToDialog(const terrain_import_ini& settings, short dialId) {
  using namespace SettingsItem;
  DGEnableToolTips(dialId);
  for (short c = 0; c < CategoryCount; ++c) DGSetItemValLong(dialId, Include + c, settings.ini_import[c] ? 1 : 0);
  DGSetItemValLong(dialId, Include2d, settings.include_customs_2d ? 1 : 0);
  DGSetItemValLong(dialId, IncludeSurroundings, settings.include_customs_surroundings ? 1 : 0);
  for (short c = 0; c < CategoryCount; ++c)
    SetPair(dialId, Pen + c, PenPicker + c, APIUserControlType_Pen, settings.pen[c]);
  SetPair(dialId, Pen2d, PenPicker2d, APIUserControlType_Pen, settings.customs_2d_pen);
  SetPair(dialId, PenSurroundings, PenPickerSurroundings, APIUserControlType_Pen, settings.customs_surroundings_pen);
  for (short c = 0; c < CategoryCount; ++c)
    SetPair(dialId, Fill + c, FillPicker + c, APIUserControlType_Fill, settings.fill[c]);
  for (short c = 0; c < CategoryCount; ++c)
    SetPair(dialId, FillPen + c, FillPenPicker + c, APIUserControlType_Pen, settings.fillpen[c]);
  for (short c = 0; c < CategoryCount; ++c)
    SetPair(dialId, Background + c, BackgroundPicker + c, APIUserControlType_BackgroundPen, settings.bckgrnd[c]);
  for (short c = 0; c < CategoryCount; ++c) SetPicker(dialId, Surface + c, APIUserControlType_Surface, settings.surface[c]);
  SetPicker(dialId, RoofSurface, APIUserControlType_Surface, settings.surface_2[1]);
  for (short c = 0; c < CategoryCount; ++c) SetPicker(dialId, Layer + c, APIUserControlType_Layer, settings.layer[c]);
  SetPicker(dialId, LayerPicker2d, APIUserControlType_Layer, settings.customs_2d_layer);
  SetPicker(dialId, LayerPickerSurroundings, APIUserControlType_Layer, settings.customs_surroundings_layer);
}

void GetSettingsFromDialog(terrain_import_ini& settings, short dialId) {
  using namespace SettingsItem;
  for (short c = 0; c < CategoryCount; ++c) settings.pen[c] = Value(dialId, Pen + c);
  settings.customs_2d_pen = Value(dialId, Pen2d);
  settings.customs_surroundings_pen = Value(dialId, PenSurroundings);
  for (short c = 0; c < CategoryCount; ++c) {
    settings.fill[c] = Value(dialId, Fill + c);
    settings.fillpen[c] = Value(dialId, FillPen + c);
    settings.bckgrnd[c] = Value(dialId, Background + c);
    settings.surface[c] = Value(dialId, Surface + c);
    settings.layer[c] = Value(dialId, Layer + c);
  }
  settings.surface_2[1] = Value(dialId, RoofSurface);
  settings.customs_2d_layer = Value(dialId, LayerPicker2d);
  settings.customs_surroundings_layer = Value(dialId, LayerPickerSurroundings);
}

bool IsSettingsNumberField(short item) {
  using namespace SettingsItem;
  return (item >= Pen && item < PenPicker) || item == Pen2d || item == PenSurroundings;
}

void SyncTwinItem(short dialId, short item) {
  using namespace SettingsItem;
  constexpr short Twin = PenPicker - Pen;  // 28: from a number field to its picker
  if (item >= Pen && item < PenPicker) DGSetItemValLong(dialId, item + Twin, DGGetItemValLong(dialId, item));
  if (item == Pen2d)
    DGSetItemValLong(dialId, PenPicker2d, DGGetItemValLong(dialId, Pen2d));
  else if (item == PenSurroundings)
    DGSetItemValLong(dialId, PenPickerSurroundings, DGGetItemValLong(dialId, PenSurroundings));
  else if (item >= PenPicker && item < Surface)
    DGSetItemValLong(dialId, item - Twin, DGGetItemValLong(dialId, item));
  if (item == PenPicker2d)
    DGSetItemValLong(dialId, Pen2d, DGGetItemValLong(dialId, PenPicker2d));
  else if (item == PenPickerSurroundings)
    DGSetItemValLong(dialId, PenSurroundings, DGGetItemValLong(dialId, PenPickerSurroundings));
}

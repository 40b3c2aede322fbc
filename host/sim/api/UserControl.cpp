// 'SUCC': registers an attribute picker on a user-control item of an open dialog.
#include "ACAPI/UserControl.hpp"

#include "sim/Dialogs.hpp"
#include "sim/Selectors.hpp"

namespace sim {
namespace {

bool IsPickerType(Int32 type) {
  return type == APIUserControlType_Pen || type == APIUserControlType_BackgroundPen ||
         type == APIUserControlType_Fill || type == APIUserControlType_Surface || type == APIUserControlType_Layer;
}

GSErrCode SetUserControl(void* par1, void*, void*) {
  const auto* control = static_cast<const API_UCCallbackType*>(par1);
  if (control == nullptr || !IsPickerType(control->type)) return APIERR_BADPARS;
  OpenDialog* dialog = FindOpenDialog(control->dialogID);
  DialogItem* item = dialog != nullptr ? dialog->Item(control->itemID) : nullptr;
  // Only a user-control item can become a picker.
  if (item == nullptr || item->kind != "UserControl") return APIERR_BADID;
  item->userControlType = control->type;
  return NoError;
}

}  // namespace

SIM_SELECTOR(Interface, 'SUCC', ACAPI_SetUserControlCallback, SetUserControl)

}  // namespace sim

// The host's dialog manager: modal dialogs built from an add-on's 'GDLG' resources, their items,
// and alerts. A dialog is addressed by the id the host gives it when it opens (the callback's
// dialog id), never by its resource id.
#pragma once
#include <cstdint>

#include "ACAPI/APIdefs.hpp"
#include "DG/DGImage.hpp"

using DGUserData = intptr_t;
using DGMessageData = intptr_t;

// Messages sent to a dialog's callback.
constexpr short DG_MSG_INIT = 1;
constexpr short DG_MSG_CLOSE = 3;
constexpr short DG_MSG_CLICK = 4;
constexpr short DG_MSG_CHANGE = 6;
// The user pressed Return in an item: answer 0 when the item keeps the key (an edit field),
// 1 when the dialog's default button (item 1) takes it as a click.
constexpr short DG_MSG_RETURNKEY = 10;

// Answers the message; 1 to a click closes the dialog.
using DGDialCallBack = short (*)(short message, short dialID, short item, DGUserData userData, DGMessageData msgData);

// Runs dialog `resId` of `dialResModule` until it closes; its icons come from `iconResModule`.
// Answers the item whose click closed it, 0 when the dialog could not be shown.
GSROOT_DLL_EXPORT short DGModalDialog(GSResModule dialResModule, short resId, GSResModule iconResModule,
                                      DGDialCallBack callback, DGUserData userData);

// Values of check boxes, number fields and registered user controls.
GSROOT_DLL_EXPORT void DGSetItemValLong(short dialId, short item, long value);
GSROOT_DLL_EXPORT long DGGetItemValLong(short dialId, short item);
GSROOT_DLL_EXPORT void DGSetItemText(short dialId, short item, const GS::UniString& text);
GSROOT_DLL_EXPORT GS::UniString DGGetItemText(short dialId, short item);
GSROOT_DLL_EXPORT void DGEnableItem(short dialId, short item);
GSROOT_DLL_EXPORT void DGDisableItem(short dialId, short item);
GSROOT_DLL_EXPORT void DGShowItem(short dialId, short item);
GSROOT_DLL_EXPORT void DGHideItem(short dialId, short item);
GSROOT_DLL_EXPORT void DGSetItemImage(short dialId, short item, const DG::Image& image);
// Shows the tool tips of the dialog's 'DLGH' help resource.
GSROOT_DLL_EXPORT void DGEnableToolTips(short dialId);

// List boxes: rows count from 1, and so do their tab columns. A row is inserted before the row
// it names, or at the bottom.
constexpr short DG_LIST_BOTTOM = -1;
// What a click into a list box reports with its click message (the message data points to it):
// the row and the tab column clicked. The row is selected before the message is sent.
struct DGListClickData {
  short row;
  short column;
};

GSROOT_DLL_EXPORT void DGListSetTabFieldCount(short dialId, short item, short count);
GSROOT_DLL_EXPORT void DGListSetTabFieldData(short dialId, short item, short tab, short begin, short end,
                                             short justification, short truncation, bool separator, bool status);
GSROOT_DLL_EXPORT void DGListInsertItem(short dialId, short item, short row);
GSROOT_DLL_EXPORT void DGListDeleteItem(short dialId, short item, short row);
GSROOT_DLL_EXPORT short DGListGetItemCount(short dialId, short item);
GSROOT_DLL_EXPORT void DGListSetTabItemText(short dialId, short item, short row, short tab, const GS::UniString& text);
GSROOT_DLL_EXPORT GS::UniString DGListGetTabItemText(short dialId, short item, short row, short tab);
GSROOT_DLL_EXPORT void DGListSetTabItemIcon(short dialId, short item, short row, short tab, const DG::Icon& icon);
GSROOT_DLL_EXPORT void DGListSelectItem(short dialId, short item, short row);
GSROOT_DLL_EXPORT void DGListDeselectItem(short dialId, short item, short row);
// The first selected row after `after` (0 to start from the top), 0 when there is none.
GSROOT_DLL_EXPORT short DGListGetSelected(short dialId, short item, short after);

// Alert types.
constexpr short DG_ERROR = 1;
constexpr short DG_WARNING = 2;
constexpr short DG_INFORMATION = 3;

// Shows an alert with up to three buttons (an empty text means no such button); answers the
// number of the button pressed, from 1.
GSROOT_DLL_EXPORT short DGAlert(short type, const GS::UniString& title, const GS::UniString& largeText,
                                const GS::UniString& smallText, const GS::UniString& button1,
                                const GS::UniString& button2 = GS::UniString(),
                                const GS::UniString& button3 = GS::UniString());

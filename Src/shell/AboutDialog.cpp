/*
 * Fills and runs a modal dialog. The menu command picks the dialog id for the host's language; the
 * callback replaces the "{0}" placeholders when the dialog starts, then answers 1 for a click on
 * OK and 0 for everything else.
 */
#include "shell/AboutDialog.hpp"

#include <cstdio>

#include "ACAPI/Environment.hpp"
#include "Tundrel/Commands.hpp"
#include "shell/Guard.hpp"
#include "shell/Language.hpp"
#include "shell/Version.hpp"

namespace {

constexpr short AboutDialogId = 32504;

// Each "{0}" of the item's text becomes `value`.
void FillPlaceholder(short dialId, short item, const GS::UniString& value) {
  GS::UniString text = DGGetItemText(dialId, item);
  text.ReplaceAll("{0}", value);
  DGSetItemText(dialId, item, text);
}

void ShowVersionAndDate(short dialId) {
  AddOnVersion version = OwnVersion();
  // Three ints of at most 11 characters, two dots and the null need 36 bytes, so 40 are enough.
  char versionText[40];
  std::snprintf(versionText, sizeof versionText, "%d.%d.%d", static_cast<int>(version.major),
                static_cast<int>(version.minor), static_cast<int>(version.patch));
  GS::UniString date(BuildDateText, GS::CC_UTF8);
  // Both separators become dots: 2024/03/05 and 2024-03-05 are shown as 2024.03.05.
  date.ReplaceAll("/", ".");
  date.ReplaceAll("-", ".");
  FillPlaceholder(dialId, AboutItem::Version, GS::UniString(versionText, GS::CC_UTF8));
  FillPlaceholder(dialId, AboutItem::Date, date);
}

}  // namespace

short AboutDialogCallback(short message, short dialId, short item, DGUserData, DGMessageData) {
  return GuardHostCallback("AboutDialogCallback", short(0), [&]() -> short {
    if (message == DG_MSG_INIT) ShowVersionAndDate(dialId);
    return message == DG_MSG_CLICK && item == AboutItem::OK ? 1 : 0;
  });
}

void TundrelCommands::MenuAboutOpen() {
  short dialogId = LanguageDialogId(AboutDialogId);
  GSResModule module = ACAPI_GetOwnResModule();
  DGModalDialog(module, dialogId, module, AboutDialogCallback, 0);
}

// The small dialogs of the import: the delete question, the delete and import errors, and the
// overwrite question.
#include "import/ImportDialogs.hpp"

#include <cstdio>

#include "shell/Guard.hpp"

namespace {
constexpr short FailureCountItem = 3;
}  // namespace

// Item 1 answers 1 and item 2 answers 0 through the result. Any other message returns 0, which
// keeps the dialog open and the result untouched.
short DeleteProjectsDialogCallback(short message, short, short item, DGUserData userData, DGMessageData) {
  return GuardHostCallback("DeleteProjectsDialogCallback", short(0), [&]() -> short {
    if (message != DG_MSG_CLICK || (item != 1 && item != 2)) return 0;
    *reinterpret_cast<ImportDialogData*>(userData)->result = item == 1 ? 1 : 0;
    return 1;
  });
}

// Here the result is input: it holds the number of failures to show and is not written. The
// longest 32-bit number takes 11 characters, so 16 bytes are enough.
short DeleteErrorDialogCallback(short message, short dialId, short item, DGUserData userData, DGMessageData) {
  return GuardHostCallback("DeleteErrorDialogCallback", short(0), [&]() -> short {
    if (message == DG_MSG_INIT) {
      char count[16];
      std::snprintf(count, sizeof count, "%d", static_cast<int>(*reinterpret_cast<ImportDialogData*>(userData)->result));
      DGSetItemText(dialId, FailureCountItem, count);
    }
    return message == DG_MSG_CLICK && item == 1 ? 1 : 0;
  });
}

short ImportErrorDialogCallback(short message, short, short item, DGUserData, DGMessageData) {
  return message == DG_MSG_CLICK && item == 1 ? 1 : 0;
}

// A click on any item but the first counts as No. The user data is the bare answer, not an
// ImportDialogData.
short OverwriteConfirmationDialogCallback(short message, short, short item, DGUserData userData, DGMessageData) {
  return GuardHostCallback("OverwriteConfirmationDialogCallback", short(0), [&]() -> short {
    if (message != DG_MSG_CLICK) return 0;
    *reinterpret_cast<Int32*>(userData) = item == 1 ? 1 : 2;
    return 1;
  });
}

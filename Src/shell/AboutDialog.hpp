// The About command's dialog: the add-on's version and build date.
#pragma once
#include "DG/DG.hpp"

namespace AboutItem {
constexpr short OK = 1;
constexpr short Version = 4;
constexpr short Date = 5;
}  // namespace AboutItem

short AboutDialogCallback(short message, short dialId, short item, DGUserData userData, DGMessageData msgData);

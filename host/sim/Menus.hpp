// The add-on's registered menu items and their handlers.
#pragma once
#include <string>
#include <vector>

#include "ACAPI/APIdefs.hpp"

namespace sim {

struct MenuItem {
  Int16 menuResID = 0;
  Int16 promptResID = 0;
  Int32 position = 0;
  GSFlags flags = 0;
  std::string title;   // item 1 of the menu list
  std::string text;    // item 2 of the menu list
  std::string prompt;  // item 1 of the prompt list
  APIMenuCommandProc* handler = nullptr;
};
std::vector<MenuItem>& TheMenus();

// Finds a registered item by its id, by its text without the icon suffix ("Settings"),
// or by its place among the registered items ("#3").
const MenuItem* FindMenu(const std::string& idOrText);
// Calls the item's handler as the host does when the user picks it.
GSErrCode RunMenuCommand(const MenuItem& item);
// Calls `handler` for the menu list's item; the host memory the command leaves behind is a
// contract violation.
GSErrCode CallMenuHandler(APIMenuCommandProc* handler, Int16 menuResID, Int16 itemIndex);

}  // namespace sim

/*
 * Keeps the add-on's registered menus in one shared list, attaches handlers to them and runs their
 * commands. A menu has to be registered before a handler can be installed for it, and
 * RunMenuCommand refuses an item that has none. FindMenu turns a user's text into an entry of the
 * list, and CallMenuHandler makes the actual call with a memory check around it. The list is
 * emptied by the reset hook and written out as the project section "menus".
 */
#include "ACAPI/Menus.hpp"

#include <cstdlib>

#include "sim/AddOn.hpp"
#include "sim/Checker.hpp"
#include "sim/Host.hpp"
#include "sim/Menus.hpp"
#include "sim/Slots.hpp"

namespace sim {

// Built on first use, so it exists whenever another static object asks for it. Pointers into the
// vector, such as those from FindMenu, hold only until the list grows or is cleared.
std::vector<MenuItem>& TheMenus() {
  static std::vector<MenuItem> menus;
  return menus;
}

namespace {

// "Settings^32713^E3" shows as "Settings".
std::string VisibleText(const std::string& text) { return text.substr(0, text.find('^')); }

GSErrCode RegisterMenu(API_Context, Int16 menuResID, Int16 promptResID, APIMenuCodeID position, GSFlags flags) {
  const ResourceModule& resources = TheAddOn().resources;
  // Filled locally and pushed only after every check, so a refused registration leaves no trace in
  // the list.
  MenuItem item;
  item.menuResID = menuResID;
  item.promptResID = promptResID;
  item.position = position;
  item.flags = flags;
  // The host refuses lists the add-on's module does not hold, and a list registered twice.
  if (!resources.StringItem(menuResID, 1, &item.title) || !resources.StringItem(menuResID, 2, &item.text) ||
      !resources.StringItem(promptResID, 1, &item.prompt))
    return APIERR_BADID;
  for (const MenuItem& other : TheMenus()) {
    if (other.menuResID == menuResID) return APIERR_NAMEALREADYUSED;
  }
  TheMenus().push_back(item);
  return NoError;
}

// Installing again for the same menu replaces the earlier handler.
GSErrCode InstallMenuHandler(API_Context, Int16 menuResID, APIMenuCommandProc* handler) {
  if (handler == nullptr) return APIERR_BADPARS;
  for (MenuItem& item : TheMenus()) {
    if (item.menuResID == menuResID) {
      item.handler = handler;
      return NoError;
    }
  }
  return APIERR_BADID;
}

nlohmann::json MenusJson() {
  nlohmann::json menus = nlohmann::json::array();
  for (const MenuItem& item : TheMenus()) {
    menus.push_back({{"menu_id", item.menuResID},
                     {"prompt_id", item.promptResID},
                     {"title", item.title},
                     {"item", item.text},
                     {"prompt", item.prompt},
                     {"flags", item.flags},
                     {"handler", item.handler != nullptr}});
  }
  return menus;
}

}  // namespace

// Accepts "#2" for the second registered menu, counted from 1, or else a resource id or the
// visible item text. In the last two cases the first match in registration order is returned.
const MenuItem* FindMenu(const std::string& idOrText) {
  if (idOrText.size() > 1 && idOrText[0] == '#') {
    // strtoul gives 0 for text that is no number, so "#abc" fails the range test and finds
    // nothing.
    size_t position = std::strtoul(idOrText.c_str() + 1, nullptr, 10);
    return position >= 1 && position <= TheMenus().size() ? &TheMenus()[position - 1] : nullptr;
  }
  for (const MenuItem& item : TheMenus()) {
    // The text must match exactly, but without its suffix: "Settings" finds "Settings^32713^E3".
    if (std::to_string(item.menuResID) == idOrText || VisibleText(item.text) == idOrText) return &item;
  }
  return nullptr;
}

GSErrCode RunMenuCommand(const MenuItem& item) {
  if (item.handler == nullptr) return APIERR_BADID;
  // The item index is always 1, since a registered menu holds a single command text.
  return CallMenuHandler(item.handler, item.menuResID, 1);
}

// The handler is called without a null test, so callers check it first, as RunMenuCommand does.
GSErrCode CallMenuHandler(APIMenuCommandProc* handler, Int16 menuResID, Int16 itemIndex) {
  API_MenuParams params;
  params.menuResID = menuResID;
  params.itemIndex = itemIndex;
  // The mark has to be taken before the handler runs, because the check afterwards looks at memory
  // left since that point.
  const MemoryMark before = MarkMemory();
  const GSErrCode result = handler(&params);
  CheckMemoryLeftSince("menu command " + std::to_string(menuResID) + "/" + std::to_string(itemIndex), before);
  return result;
}

SIM_SLOT(ACAPI_RegisterMenu, RegisterMenu)
SIM_SLOT(ACAPI_InstallMenuHandler, InstallMenuHandler)
static ResetHook clearMenus([] { TheMenus().clear(); });
static ProjectSection menusSection("menus", MenusJson);

}  // namespace sim

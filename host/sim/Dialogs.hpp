// The stand-in's dialog manager: the dialogs open now, and the record of every dialog, file
// chooser and alert that a session showed (project.json "dialogs" and "alerts").
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ACAPI/APIdefs.hpp"

namespace sim {

// A list box's tab column: its place in list coordinates and how its cells are drawn.
struct ListTab {
  short begin = 0;
  short end = 0;
  short justification = 0;
  short truncation = 0;
  bool separator = false;
  bool status = true;
};

struct ListCell {
  std::string text;
  GSResID icon = 0;  // 0 for none
};

struct ListRow {
  std::vector<ListCell> cells;  // one per tab column, at least one
  bool selected = false;
};

struct DialogItem {
  std::string kind;  // Button, StaticText, CheckBox, IntEdit, TextEdit, Icon, UserControl, Separator, ListBox
  std::string text;
  long value = 0;
  long min = 0;
  long max = 0;
  long maxLength = 0;  // of a text field
  bool enabled = true;
  bool visible = true;
  GSResID image = 0;           // the icon shown, 0 for none
  Int32 userControlType = -1;  // the attribute picker's type once the add-on registered it
  std::string toolTip;
  std::vector<ListTab> tabs;  // of a list box
  std::vector<ListRow> rows;  // of a list box; row n at n - 1

  // Items that hold a long value: check boxes, number fields and registered user controls.
  bool IsValueItem() const;
  bool HasText() const;
  // What the user can click: buttons, check boxes and icons.
  bool IsClickable() const;
};

struct OpenDialog {
  short id = 0;  // the host's id of the open dialog, given to its callback
  GSResID resourceId = 0;
  std::string title;
  GSResModule iconModule = nullptr;
  std::vector<DialogItem> items;  // item n at n - 1
  std::vector<std::pair<std::string, std::string>> help;  // anchors and tool tips of its 'DLGH'
  bool toolTips = false;
  std::vector<std::string> refused;  // calls the host refused, in order
  nlohmann::json actions = nlohmann::json::array();  // what the user did, in order

  DialogItem* Item(short number);
  // "dialog 32502 "Terrain Import Settings"", as errors name it.
  std::string Name() const;
};

struct DialogManager {
  std::vector<OpenDialog*> open;  // the innermost last
  nlohmann::json log = nlohmann::json::array();
  nlohmann::json alerts = nlohmann::json::array();
  std::vector<std::string> strayCalls;  // item calls that named no open dialog
  short nextId = 1000;
};
DialogManager& TheDialogs();
OpenDialog* FindOpenDialog(short id);

// The item that a host call names, or none: a call that names no open dialog is a stray call,
// one that names no item of it is refused on the dialog.
DialogItem* CalledItem(const char* call, short dialId, short item, OpenDialog** dialog = nullptr);
void Refuse(OpenDialog* dialog, const char* call, short item, const std::string& why);

// A list box's state as project.json shows it: its tab columns and its rows' cells.
nlohmann::json ListRecord(const DialogItem& list);

// A path of a session script: "~/x" lies in the host's home folder.
std::string ScriptPath(const std::string& path);

}  // namespace sim

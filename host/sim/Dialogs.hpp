// The stand-in's dialog manager: the dialogs open now, and the record of every dialog, file
// chooser and alert that a session showed (project.json "dialogs" and "alerts").
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ACAPI/APIdefs.hpp"

namespace sim {

struct DialogItem {
  std::string kind;  // Button, StaticText, CheckBox, IntEdit, TextEdit, Icon, UserControl, Separator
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

// A path of a session script: "~/x" lies in the host's home folder.
std::string ScriptPath(const std::string& path);

}  // namespace sim

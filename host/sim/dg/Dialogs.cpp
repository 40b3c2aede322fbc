// Modal dialogs against the scripted user: the dialog is built from its resource, initialised,
// edited by the script's actions and closed by a click that the callback answers with 1.
#include "DG/DG.hpp"

#include <algorithm>
#include <set>

#include "RS/RS.hpp"
#include "sim/Dialogs.hpp"
#include "sim/Faults.hpp"
#include "sim/Host.hpp"
#include "sim/ScriptedUser.hpp"

namespace sim {

bool DialogItem::IsValueItem() const {
  // A user control counts only when its userControlType is 0 or more; ParseItem does not set that
  // field.
  return kind == "CheckBox" || kind == "IntEdit" || (kind == "UserControl" && userControlType >= 0);
}
bool DialogItem::HasText() const {
  return kind == "Button" || kind == "StaticText" || kind == "CheckBox" || kind == "TextEdit";
}
bool DialogItem::IsClickable() const { return kind == "Button" || kind == "CheckBox" || kind == "Icon"; }

DialogItem* OpenDialog::Item(short number) {
  // Item numbers start at 1, so number 1 is items[0]. Zero and negative numbers are ruled out
  // before the cast, which would turn them into huge sizes. The pointer refers into the items
  // vector and would dangle if items were added later; only BuildDialog adds them, before the
  // dialog is opened.
  return number >= 1 && static_cast<size_t>(number) <= items.size() ? &items[number - 1] : nullptr;
}

std::string OpenDialog::Name() const { return "dialog " + std::to_string(resourceId) + " \"" + title + "\""; }

DialogManager& TheDialogs() {
  // Built at the first call, so the hooks and sections registered during static initialisation can
  // refer to it whatever the order of initialisation.
  static DialogManager manager;
  return manager;
}

// Looks up the id given to one run of a dialog, not its resource id. A dialog is found only
// between the push and the pop in DGModalDialog.
OpenDialog* FindOpenDialog(short id) {
  for (OpenDialog* dialog : TheDialogs().open) {
    if (dialog->id == id) return dialog;
  }
  return nullptr;
}

std::string ScriptPath(const std::string& path) {
  // Only a leading "~/" is replaced. The substring keeps the slash, so with home "/h" the path
  // "~/a/b" becomes "/h/a/b".
  return path.rfind("~/", 0) == 0 ? Settings().home + path.substr(1) : path;
}

namespace {

using nlohmann::json;

// Element 0 is the item's kind, so the four integers are at 1 to 4. A line that is too short fails
// here instead of being read past its end.
bool IsRect(const json& line) {
  for (size_t k = 1; k <= 4; ++k) {
    if (k >= line.size() || !line[k].is_number_integer()) return false;
  }
  return true;
}

// One item of a 'GDLG' line: kind, x, y, width, height, then what the kind needs.
bool ParseItem(const json& line, DialogItem* item) {
  // The order matters: line[0] may be read only once the line is known to be a non-empty array.
  // After IsRect the kind's own fields start at index 5.
  if (!line.is_array() || line.empty() || !line[0].is_string() || !IsRect(line)) return false;
  item->kind = line[0];
  auto stringAt = [&](size_t k) { return k < line.size() && line[k].is_string(); };
  auto numberAt = [&](size_t k) { return k < line.size() && line[k].is_number_integer(); };
  const std::string& kind = item->kind;
  if (kind == "Button" || kind == "StaticText" || kind == "CheckBox") {
    if (!stringAt(5)) return false;
    item->text = line[5];
  } else if (kind == "IntEdit") {
    // The range must not be reversed: std::clamp, used on every later change of the value, is
    // undefined when its lower bound exceeds its upper one.
    if (!numberAt(5) || !numberAt(6) || line[5].get<long>() > line[6].get<long>()) return false;
    item->min = line[5];
    item->max = line[6];
    // The field starts at its minimum, so its value is within range before anything sets it: a
    // range of 5 to 20 starts at 5.
    item->value = item->min;
  } else if (kind == "TextEdit") {
    // The length is later cast to USize to cut the text, so zero and negative lengths are refused
    // here.
    if (!numberAt(5) || line[5].get<long>() <= 0) return false;
    item->maxLength = line[5];
  } else if (kind == "Icon") {
    if (!numberAt(5)) return false;
    item->image = line[5];
  } else if (kind != "UserControl" && kind != "Separator" && kind != "ListBox") {
    return false;
  }
  return true;
}

// Fills the dialog from its 'GDLG' resource and adds the tips of 'DLGH' if there are any. On
// false, error says why and the dialog may be half filled, so the caller must drop it.
bool BuildDialog(GSResModule module, short resId, OpenDialog* dialog, std::string* error) {
  std::string bytes;
  if (!RSGetResource(RS_Dialog, resId, module, &bytes)) {
    *error = "the add-on's module has no 'GDLG' resource " + std::to_string(resId);
    return false;
  }
  // With exceptions turned off, broken JSON gives a discarded value that is not an object, and so
  // ends in the header error below.
  json resource = json::parse(bytes, nullptr, false);
  const json* header = resource.is_object() && resource.contains("header") ? &resource["header"] : nullptr;
  if (header == nullptr || !header->is_array() || header->size() < 6 || !(*header)[5].is_string() ||
      !resource.contains("lines") || !resource["lines"].is_array()) {
    *error = "'GDLG' " + std::to_string(resId) + " has no header of kind, rectangle and title";
    return false;
  }
  dialog->resourceId = resId;
  dialog->title = (*header)[5];
  for (const json& line : resource["lines"]) {
    DialogItem item;
    if (!ParseItem(line, &item)) {
      *error = "'GDLG' " + std::to_string(resId) + " item " + std::to_string(dialog->items.size() + 1) +
               " is not an item: " + line.dump();
      return false;
    }
    // Items are added in the order of the lines, which is what gives them their numbers: the first
    // line is item 1.
    dialog->items.push_back(item);
  }
  // The tool tips are optional; a 'DLGH' line is an anchor and its text.
  if (RSGetResource(RS_DialogHelp, resId, module, &bytes)) {
    // Help that does not parse or has the wrong shape is passed over without an error, as are
    // single lines that are not a pair of strings.
    json help = json::parse(bytes, nullptr, false);
    if (help.is_object() && help.contains("lines") && help["lines"].is_array()) {
      for (const json& line : help["lines"]) {
        if (line.is_array() && line.size() == 2 && line[0].is_string() && line[1].is_string())
          dialog->help.emplace_back(line[0], line[1]);
      }
    }
  }
  return true;
}

// "Item_12" is item 12; "UserControl_30" the 30th user control of the dialog.
DialogItem* AnchoredItem(OpenDialog& dialog, const std::string& anchor) {
  size_t underscore = anchor.rfind('_');
  if (underscore == std::string::npos) return nullptr;
  std::string kind = anchor.substr(0, underscore);
  // A suffix without digits gives 0. That finds nothing in either branch: there is no item 0, and
  // the countdown below starts beneath its target.
  long nth = std::strtol(anchor.c_str() + underscore + 1, nullptr, 10);
  if (kind == "Item") return dialog.Item(static_cast<short>(nth));
  for (DialogItem& item : dialog.items) {
    // The kind is tested first, so only items of that kind count down. For "UserControl_2" the
    // first user control takes nth to 1 and the second takes it to 0 and is returned.
    if (item.kind == kind && --nth == 0) return &item;
  }
  return nullptr;
}

// Takes the final state of a dialog for the log. Items are keyed by their number from 1 and appear
// only where they have something to show, so image 0 and empty tool tips are left out, while
// "disabled" and "hidden" are plain lists of numbers.
json DialogRecord(const OpenDialog& dialog, short closedBy) {
  json values = json::object(), texts = json::object(), images = json::object(), tips = json::object();
  json disabled = json::array(), hidden = json::array(), lists = json::object();
  for (size_t k = 0; k < dialog.items.size(); ++k) {
    const DialogItem& item = dialog.items[k];
    std::string number = std::to_string(k + 1);
    if (item.kind == "ListBox") lists[number] = ListRecord(item);
    if (item.IsValueItem()) values[number] = item.value;
    if (item.HasText()) texts[number] = item.text;
    if (item.image != 0) images[number] = item.image;
    if (!item.toolTip.empty()) tips[number] = item.toolTip;
    if (!item.enabled) disabled.push_back(k + 1);
    if (!item.visible) hidden.push_back(k + 1);
  }
  return json{{"kind", "modal"},   {"id", dialog.resourceId}, {"title", dialog.title},
              {"closed_by", closedBy}, {"values", values},      {"texts", texts},
              {"images", images},  {"tool_tips", tips},       {"disabled", disabled},
              {"hidden", hidden},  {"lists", lists},          {"actions", dialog.actions},
              {"refused", dialog.refused}};
}

// Plays one script against one open dialog. Every message goes through Send, and closedBy turns
// non-zero when the callback answers a click with 1, which ends the run.
class ModalRun {
public:
  ModalRun(OpenDialog& dialog, DGDialCallBack callback, DGUserData userData)
      : dialog(dialog), callback(callback), userData(userData) {}

  // Answers the closing item, 0 when the session failed before a click closed the dialog.
  short Run(const json& actions) {
    // The callback fills in the dialog before the first action, so actions and expectations meet
    // the initialised items. Its answer to this message is not used.
    Send(DG_MSG_INIT, 0);
    if (actions.is_array()) {
      for (const json& action : actions) {
        // Actions left over after the closing click are not performed, and a failed session stops
        // at the action that failed.
        if (closedBy != 0 || TheUser().Failed()) break;
        Perform(action);
      }
    }
    if (closedBy == 0) {
      TheUser().Fail(dialog.Name() + ": the script's actions ended, but the dialog is still open");
      // The callback still gets its close message when no click closed the dialog, with item 0, so
      // it can release what it set up at init.
      Send(DG_MSG_CLOSE, 0);
    }
    return closedBy;
  }

private:
  // An exception from the callback ends here as a session failure and counts as the answer 0, so
  // it closes nothing. DGModalDialog relies on this to reach the code that takes the dialog off
  // the open list.
  short Send(short message, short item, DGMessageData data = 0) {
    try {
      return callback(message, dialog.id, item, userData, data);
    } catch (...) {
      TheUser().Fail(dialog.Name() + ": its callback threw at message " + std::to_string(message));
      return 0;
    }
  }

  void Fail(const std::string& what) { TheUser().Fail(dialog.Name() + ": " + what); }

  // The item an action names, when the user can reach it.
  DialogItem* Reachable(const json& number, short* item) {
    // The type is checked before the conversion; a name that is not an integer ends in the same
    // failure as a number out of range.
    DialogItem* target = number.is_number_integer() ? dialog.Item(number.get<short>()) : nullptr;
    if (target == nullptr) {
      Fail("the script names item " + number.dump() + ", which the dialog does not have");
      return nullptr;
    }
    *item = number.get<short>();
    // Hidden is reported ahead of disabled when both hold.
    if (!target->visible || !target->enabled) {
      Fail("the user cannot reach item " + number.dump() + ": it is " + (target->visible ? "disabled" : "hidden"));
      return nullptr;
    }
    return target;
  }

  void Click(short item, DialogItem& target) {
    // The box changes before the message goes out, so a callback that reads the value during the
    // click sees the new state.
    if (target.kind == "CheckBox") target.value = target.value != 0 ? 0 : 1;
    if (Send(DG_MSG_CLICK, item) == 1) {
      closedBy = item;
      // Close is a second message, sent after closedBy is set, and its answer is ignored.
      Send(DG_MSG_CLOSE, item);
    }
  }

  // The list box, row and column a list action names, when the user can reach them.
  ListRow* ReachableRow(const json& action, const char* key, short* item, DialogItem** list, short* rowNumber) {
    *list = Reachable(action[key], item);
    if (*list == nullptr) return nullptr;
    if ((*list)->kind != "ListBox") {
      Fail("item " + std::to_string(*item) + " is not a list box");
      return nullptr;
    }
    json row = action.value("row", json());
    // A row named by text is the one whose first cell shows it.
    for (size_t k = 0; row.is_string() && k < (*list)->rows.size(); ++k) {
      // Replacing the text with the row's number also ends the loop, since row is then no longer a
      // string. That is why the first of several equal rows wins. A text that no row shows stays a
      // string and fails below.
      if ((*list)->rows[k].cells[0].text == row.get<std::string>()) row = k + 1;
    }
    // The test for less than 1 comes before the unsigned comparison, where a negative number would
    // look huge.
    if (!row.is_number_integer() || row.get<long>() < 1 || row.get<size_t>() > (*list)->rows.size()) {
      Fail("list " + std::to_string(*item) + " has no row " + row.dump() + " for " + action.dump());
      return nullptr;
    }
    *rowNumber = row.get<short>();
    return &(*list)->rows[row.get<size_t>() - 1];
  }

  // A list box selects one row at a time.
  static void SelectOnly(DialogItem& list, ListRow& row) {
    for (ListRow& other : list.rows) other.selected = false;
    row.selected = true;
  }

  void ClickCell(const json& action) {
    short item = 0;
    DialogItem* list = nullptr;
    short rowNumber = 0;
    ListRow* row = ReachableRow(action, "cell", &item, &list, &rowNumber);
    if (row == nullptr) return;
    // Without "column" the click lands in the first column.
    const json column = action.value("column", json(1));
    if (!column.is_number_integer() || column.get<long>() < 1 || column.get<size_t>() > row->cells.size())
      return Fail("list " + std::to_string(item) + " has no column " + column.dump() + " for " + action.dump());
    // A conditional click passes over a cell that shows another icon.
    if (action.contains("when_icon") && action["when_icon"] != row->cells[column.get<size_t>() - 1].icon) return;
    // The row is selected before the message, so the callback can ask DGListGetSelected which row
    // was clicked.
    SelectOnly(*list, *row);
    // The callback gets the address of this local variable, so the row and column are valid only
    // while it handles the message.
    DGListClickData where{rowNumber, column.get<short>()};
    if (Send(DG_MSG_CLICK, item, reinterpret_cast<DGMessageData>(&where)) == 1) {
      closedBy = item;
      Send(DG_MSG_CLOSE, item);
    }
  }

  // Selecting sends a change, not a click, and ignores the answer, so it cannot close the dialog.
  void SelectRow(const json& action) {
    short item = 0;
    DialogItem* list = nullptr;
    short rowNumber = 0;
    ListRow* row = ReachableRow(action, "select", &item, &list, &rowNumber);
    if (row == nullptr) return;
    SelectOnly(*list, *row);
    Send(DG_MSG_CHANGE, item);
  }

  // Performs one action, chosen by the first key that matches in the order tested here. The order
  // counts because actions share keys, as "text" is both an action and something to expect.
  void Perform(const json& action) {
    short item = 0;
    // Actions are recorded before they are tried, so one that fails still appears in the log.
    // Expectations are left out because they change nothing.
    if (action.is_object() && !action.contains("expect")) dialog.actions.push_back(action);
    if (!action.is_object()) {
      Fail("an action is an object: " + action.dump());
    } else if (action.contains("cell")) {
      ClickCell(action);
    } else if (action.contains("select")) {
      SelectRow(action);
    } else if (action.contains("expect")) {
      // This is tested ahead of "text": {"expect": 3, "text": "OK"} checks item 3 and does not
      // type into anything.
      Expect(action);
    } else if (action.contains("click")) {
      DialogItem* target = Reachable(action["click"], &item);
      if (target == nullptr) return;
      if (!target->IsClickable()) return Fail("item " + std::to_string(item) + " cannot be clicked");
      Click(item, *target);
    } else if (action.contains("set")) {
      DialogItem* target = Reachable(action["set"], &item);
      if (target == nullptr) return;
      if (!target->IsValueItem() || !action.contains("value") || !action["value"].is_number_integer())
        return Fail("item " + std::to_string(item) + " takes no value " + action.dump());
      long value = action["value"];
      if (target->kind == "CheckBox") {
        // A check box is set by clicking it, and only when its state would change. Setting 1 on a
        // box that holds 1 sends no message; setting 0 on it sends one click.
        if ((value != 0) != (target->value != 0)) Click(item, *target);
        return;
      }
      // An integer field is held to its range: with a range of 1 to 10, setting 50 stores 10 and
      // still sends the change.
      target->value = target->kind == "IntEdit" ? std::clamp(value, target->min, target->max) : value;
      Send(DG_MSG_CHANGE, item);
    } else if (action.contains("text")) {
      DialogItem* target = Reachable(action["text"], &item);
      if (target == nullptr) return;
      if (target->kind != "TextEdit" || !action.contains("value") || !action["value"].is_string())
        return Fail("item " + std::to_string(item) + " takes no text " + action.dump());
      // The cut is made on the UniString and not on the UTF-8 bytes, so a character of several
      // bytes is not split by counting bytes.
      target->text = GS::UniString(action["value"].get<std::string>().c_str(), GS::CC_UTF8)
                         .GetPrefix(static_cast<USize>(target->maxLength))
                         .ToUtf8();
      Send(DG_MSG_CHANGE, item);
    } else if (action.contains("return")) {
      DialogItem* target = Reachable(action["return"], &item);
      if (target == nullptr) return;
      DialogItem* defaultButton = dialog.Item(1);
      // Return reaches item 1 only if the callback answers 1 and that item is enabled. The click
      // then goes through Click, so the dialog closes only if the callback answers that with 1 as
      // well.
      if (Send(DG_MSG_RETURNKEY, item) == 1 && defaultButton != nullptr && defaultButton->enabled)
        Click(1, *defaultButton);
    } else {
      Fail("unknown action " + action.dump());
    }
  }

  // Checks what the user sees of an item: its value, text, image, enabled or visible state.
  void Expect(const json& action) {
    const json& number = action["expect"];
    // Unlike Reachable, this accepts hidden and disabled items, since those states can themselves
    // be expected.
    DialogItem* target = number.is_number_integer() ? dialog.Item(number.get<short>()) : nullptr;
    if (target == nullptr) return Fail("the script expects item " + number.dump() + ", which the dialog does not have");
    json seen = {{"value", target->value}, {"text", target->text},      {"image", target->image},
                 {"enabled", target->enabled}, {"visible", target->visible}};
    // ExpectedOfList adds what the list shows to seen, and has already reported the failure when
    // it answers false.
    if (target->kind == "ListBox" && !ExpectedOfList(action, *target, &seen)) return;
    for (const auto& [key, expected] : action.items()) {
      // These keys say where to look and are not compared.
      if (key == "expect" || key == "row" || key == "column") continue;
      if (!seen.contains(key)) return Fail("unknown expectation " + key);
      // The comparison is between JSON values, so types count: "enabled" needs true and not 1, and
      // a text "5" does not equal the number 5.
      if (seen[key] != expected)
        return Fail("item " + number.dump() + " shows " + key + " " + seen[key].dump() + ", the script expects " +
                    expected.dump());
    }
  }

  // A list shows its row count; with "row" the row's selection, with "column" too its cell.
  bool ExpectedOfList(const json& action, const DialogItem& list, json* seen) {
    (*seen)["rows"] = list.rows.size();
    if (!action.contains("row")) return true;
    const json& row = action["row"];
    if (!row.is_number_integer() || row.get<long>() < 1 || row.get<size_t>() > list.rows.size()) {
      Fail("the script expects row " + row.dump() + " of a list of " + std::to_string(list.rows.size()) + " rows");
      return false;
    }
    const ListRow& shown = list.rows[row.get<size_t>() - 1];
    (*seen)["selected"] = shown.selected;
    if (!action.contains("column")) return true;
    const json& column = action["column"];
    if (!column.is_number_integer() || column.get<long>() < 1 || column.get<size_t>() > shown.cells.size()) {
      Fail("the script expects column " + column.dump() + " of a list of " + std::to_string(shown.cells.size()) +
           " columns");
      return false;
    }
    (*seen)["text"] = shown.cells[column.get<size_t>() - 1].text;
    (*seen)["icon"] = shown.cells[column.get<size_t>() - 1].icon;
    return true;
  }

  // The run borrows the dialog, which lives in DGModalDialog's frame and must outlive it.
  OpenDialog& dialog;
  DGDialCallBack callback;
  DGUserData userData;
  // The item whose click closed the dialog. Item numbers start at 1, so 0 means it is still open.
  short closedBy = 0;
};

}  // namespace

// Finds the item for a DG call and records the call if it cannot. Without an open dialog it
// becomes a stray call; with a dialog but no such item it is added to the refused calls. Callers
// simply return on null, as the record is already made.
DialogItem* CalledItem(const char* call, short dialId, short item, OpenDialog** dialog) {
  OpenDialog* open = FindOpenDialog(dialId);
  if (open == nullptr) {
    TheDialogs().strayCalls.push_back(std::string(call) + " of dialog " + std::to_string(dialId) + " item " +
                                      std::to_string(item));
    return nullptr;
  }
  // The dialog is handed back even if the item is missing. On a null result from an unknown dialog
  // it stays as the caller set it.
  if (dialog != nullptr) *dialog = open;
  DialogItem* target = open->Item(item);
  if (target == nullptr) open->refused.push_back(std::string(call) + " " + std::to_string(item) + ": no such item");
  return target;
}

// Notes a call that the dialog turns down, so that it shows up under "refused" in the record. The
// dialog must not be null.
void Refuse(OpenDialog* dialog, const char* call, short item, const std::string& why) {
  dialog->refused.push_back(std::string(call) + " " + std::to_string(item) + ": " + why);
}

}  // namespace sim

using sim::CalledItem;
using sim::DialogItem;
using sim::OpenDialog;

// Answers the item that closed the dialog, or 0 if it was not shown or not closed by a click. The
// dialog is built before the script is asked, because the step is taken under the name that holds
// its title.
short DGModalDialog(GSResModule dialResModule, short resId, GSResModule iconResModule, DGDialCallBack callback,
                    DGUserData userData) {
  if (sim::TheFaults().Hit("DGModalDialog") != NoError || callback == nullptr) return 0;
  sim::ScriptedUser& user = sim::TheUser();
  OpenDialog dialog;
  std::string error;
  if (!sim::BuildDialog(dialResModule, resId, &dialog, &error)) {
    user.Fail("dialog " + std::to_string(resId) + " cannot be shown: " + error);
    return 0;
  }
  nlohmann::json step;
  for (;;) {
    if (!user.Take("dialog", dialog.Name(), &step)) return 0;
    const nlohmann::json& what = step["dialog"];
    if (what.is_object() && (!what.contains("id") || what["id"] == resId)) break;
    // An optional step meant for another dialog is dropped and the next one is tried; any other
    // mismatch fails the session. A step without "id" fits every dialog.
    if (!sim::IsOptionalStep(step)) {
      user.Fail(dialog.Name() + " opened, but the script expects " + step.dump());
      return 0;
    }
  }
  const nlohmann::json& what = step["dialog"];
  // Each run gets an id of its own, so two runs of the same resource are told apart and a call
  // with an old id becomes a stray one.
  dialog.id = sim::TheDialogs().nextId++;
  dialog.iconModule = iconResModule;
  // The list holds a pointer to a local variable, so it must be removed before this function
  // returns. A dialog opened by the callback is pushed after this one and popped before it, which
  // keeps pop_back right for nested dialogs.
  sim::TheDialogs().open.push_back(&dialog);
  short closedBy = sim::ModalRun(dialog, callback, userData).Run(what.value("actions", nlohmann::json::array()));
  sim::TheDialogs().open.pop_back();
  // The record is made after the run, so a nested dialog is logged ahead of the one that opened
  // it.
  sim::TheDialogs().log.push_back(sim::DialogRecord(dialog, closedBy));
  return closedBy;
}

void DGSetItemValLong(short dialId, short item, long value) {
  OpenDialog* dialog = nullptr;
  DialogItem* target = CalledItem("DGSetItemValLong", dialId, item, &dialog);
  if (target == nullptr) return;
  if (!target->IsValueItem()) return sim::Refuse(dialog, "DGSetItemValLong", item, "not a value item");
  // Clamped just as the user's input is, so a callback cannot push an integer field out of its
  // range. No change message is sent for values set by a call.
  target->value = target->kind == "IntEdit" ? std::clamp(value, target->min, target->max) : value;
}

long DGGetItemValLong(short dialId, short item) {
  DialogItem* target = CalledItem("DGGetItemValLong", dialId, item);
  // An item that holds no value answers 0 and, unlike in the setter, the call is not recorded as
  // refused.
  return target != nullptr && target->IsValueItem() ? target->value : 0;
}

void DGSetItemText(short dialId, short item, const GS::UniString& text) {
  OpenDialog* dialog = nullptr;
  DialogItem* target = CalledItem("DGSetItemText", dialId, item, &dialog);
  if (target == nullptr) return;
  if (!target->HasText()) return sim::Refuse(dialog, "DGSetItemText", item, "the item has no text");
  // Only an edit field has a maxLength to cut to; other texts are stored whole.
  target->text = (target->kind == "TextEdit" ? text.GetPrefix(static_cast<USize>(target->maxLength)) : text).ToUtf8();
}

GS::UniString DGGetItemText(short dialId, short item) {
  DialogItem* target = CalledItem("DGGetItemText", dialId, item);
  return target != nullptr ? GS::UniString(target->text.c_str(), GS::CC_UTF8) : GS::UniString();
}

void DGEnableItem(short dialId, short item) {
  if (DialogItem* target = CalledItem("DGEnableItem", dialId, item)) target->enabled = true;
}
void DGDisableItem(short dialId, short item) {
  if (DialogItem* target = CalledItem("DGDisableItem", dialId, item)) target->enabled = false;
}
void DGShowItem(short dialId, short item) {
  if (DialogItem* target = CalledItem("DGShowItem", dialId, item)) target->visible = true;
}
void DGHideItem(short dialId, short item) {
  if (DialogItem* target = CalledItem("DGHideItem", dialId, item)) target->visible = false;
}

// Only the resource id is kept. The icon is looked up to prove that it exists, and a call that
// names a missing one leaves the old image in place.
void DGSetItemImage(short dialId, short item, const DG::Image& image) {
  OpenDialog* dialog = nullptr;
  DialogItem* target = CalledItem("DGSetItemImage", dialId, item, &dialog);
  if (target == nullptr) return;
  std::string bytes;
  if (target->kind != "Icon" && target->kind != "Button")
    return sim::Refuse(dialog, "DGSetItemImage", item, "the item shows no picture");
  if (!RSGetResource(RS_Icon, image.GetResourceId(), image.GetResourceModule(), &bytes))
    return sim::Refuse(dialog, "DGSetItemImage", item, "no such icon resource");
  target->image = image.GetResourceId();
}

// BuildDialog only stores the help lines; the items get their tips here, so without this call the
// record shows none. An anchor that fits no item is skipped, and when two lines name the same item
// the later one stays.
void DGEnableToolTips(short dialId) {
  OpenDialog* dialog = sim::FindOpenDialog(dialId);
  if (dialog == nullptr) {
    sim::TheDialogs().strayCalls.push_back("DGEnableToolTips of dialog " + std::to_string(dialId));
    return;
  }
  dialog->toolTips = true;
  for (const auto& [anchor, text] : dialog->help) {
    if (DialogItem* item = sim::AnchoredItem(*dialog, anchor)) item->toolTip = text;
  }
}

namespace sim {
// Replacing the whole manager drops the logs and stray calls together and starts the ids afresh.
static ResetHook clearDialogs([] { TheDialogs() = DialogManager{}; });
static ProjectSection dialogsSection("dialogs", [] { return TheDialogs().log; });
static ProjectSection alertsSection("alerts", [] { return TheDialogs().alerts; });
}  // namespace sim

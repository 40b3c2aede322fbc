// List boxes with tab columns: rows of cells that hold a text or an icon, and a selection.
#include "DG/DG.hpp"
#include "RS/RS.hpp"
#include "sim/Dialogs.hpp"

namespace sim {

// Turns a list into JSON for the dialog's record: the columns as set, then each row with its cells
// and selection. Empty texts and icon 0 are left out, so a blank cell is an empty object.
nlohmann::json ListRecord(const DialogItem& list) {
  nlohmann::json tabs = nlohmann::json::array(), rows = nlohmann::json::array();
  for (const ListTab& tab : list.tabs)
    tabs.push_back({{"begin", tab.begin},       {"end", tab.end},
                    {"justification", tab.justification}, {"truncation", tab.truncation},
                    {"separator", tab.separator}, {"status", tab.status}});
  for (const ListRow& row : list.rows) {
    nlohmann::json cells = nlohmann::json::array();
    for (const ListCell& cell : row.cells) {
      nlohmann::json shown = nlohmann::json::object();
      if (!cell.text.empty()) shown["text"] = cell.text;
      if (cell.icon != 0) shown["icon"] = cell.icon;
      cells.push_back(shown);
    }
    rows.push_back({{"cells", cells}, {"selected", row.selected}});
  }
  return {{"tabs", tabs}, {"rows", rows}};
}

namespace {

// A list whose columns were not set up still has one cell per row. Rows therefore have at least
// one cell, which the script's search for a row by its text relies on.
size_t CellCount(const DialogItem& list) { return list.tabs.empty() ? 1 : list.tabs.size(); }

// The list box a call names; any other item refuses the call.
DialogItem* CalledList(const char* call, short dialId, short item, OpenDialog** dialog) {
  // CalledItem sets the dialog whenever it finds an item, so it can be used for the refusal below.
  DialogItem* target = CalledItem(call, dialId, item, dialog);
  if (target == nullptr || target->kind == "ListBox") return target;
  Refuse(*dialog, call, item, "not a list box");
  return nullptr;
}

// The row a call names, from 1; a row the list does not have refuses the call.
ListRow* CalledRow(const char* call, short dialId, short item, short row, OpenDialog** dialog) {
  DialogItem* list = CalledList(call, dialId, item, dialog);
  if (list == nullptr) return nullptr;
  if (row >= 1 && static_cast<size_t>(row) <= list->rows.size()) return &list->rows[row - 1];
  Refuse(*dialog, call, item, "no row " + std::to_string(row));
  return nullptr;
}

// The last link of a chain: dialog, item, list, row, then cell. Whichever link fails records the
// call once, so the callers need only check for null.
ListCell* CalledCell(const char* call, short dialId, short item, short row, short tab) {
  OpenDialog* dialog = nullptr;
  ListRow* target = CalledRow(call, dialId, item, row, &dialog);
  if (target == nullptr) return nullptr;
  if (tab >= 1 && static_cast<size_t>(tab) <= target->cells.size()) return &target->cells[tab - 1];
  Refuse(dialog, call, item, "no tab column " + std::to_string(tab));
  return nullptr;
}

}  // namespace
}  // namespace sim

using sim::DialogItem;
using sim::OpenDialog;

void DGListSetTabFieldCount(short dialId, short item, short count) {
  OpenDialog* dialog = nullptr;
  DialogItem* list = sim::CalledList("DGListSetTabFieldCount", dialId, item, &dialog);
  if (list == nullptr) return;
  if (count < 1) return sim::Refuse(dialog, "DGListSetTabFieldCount", item, "a list has at least one column");
  // The columns and the cells of every row are resized together, so they stay equal in number.
  // Going from 3 columns to 2 drops the last cell of each row; going up adds blank ones at the
  // end.
  list->tabs.resize(static_cast<size_t>(count));
  for (sim::ListRow& row : list->rows) row.cells.resize(static_cast<size_t>(count));
}

void DGListSetTabFieldData(short dialId, short item, short tab, short begin, short end, short justification,
                           short truncation, bool separator, bool status) {
  OpenDialog* dialog = nullptr;
  DialogItem* list = sim::CalledList("DGListSetTabFieldData", dialId, item, &dialog);
  if (list == nullptr) return;
  // DGListSetTabFieldCount has to come first: until then there are no tabs and every column number
  // is refused.
  if (tab < 1 || static_cast<size_t>(tab) > list->tabs.size())
    return sim::Refuse(dialog, "DGListSetTabFieldData", item, "no tab column " + std::to_string(tab));
  if (begin > end) return sim::Refuse(dialog, "DGListSetTabFieldData", item, "the column ends before it begins");
  list->tabs[tab - 1] = sim::ListTab{begin, end, justification, truncation, separator, status};
}

void DGListInsertItem(short dialId, short item, short row) {
  OpenDialog* dialog = nullptr;
  DialogItem* list = sim::CalledList("DGListInsertItem", dialId, item, &dialog);
  if (list == nullptr) return;
  // The new row takes the given number and pushes the old one down. With 3 rows, 1 to 4 are
  // accepted, and DG_LIST_BOTTOM means 4, just past the end.
  size_t before = row == DG_LIST_BOTTOM ? list->rows.size() + 1 : static_cast<size_t>(row);
  if (row != DG_LIST_BOTTOM && (row < 1 || before > list->rows.size() + 1))
    return sim::Refuse(dialog, "DGListInsertItem", item, "no row " + std::to_string(row));
  sim::ListRow inserted;
  // The row starts with as many blank cells as the list has columns, so that it can be filled
  // right away.
  inserted.cells.resize(sim::CellCount(*list));
  list->rows.insert(list->rows.begin() + static_cast<long>(before - 1), inserted);
}

void DGListDeleteItem(short dialId, short item, short row) {
  OpenDialog* dialog = nullptr;
  if (sim::CalledRow("DGListDeleteItem", dialId, item, row, &dialog) == nullptr) return;
  // CalledRow hands back only the row, so the list is fetched again to erase from it. It cannot be
  // null here, as the row was found through the same item.
  DialogItem* list = dialog->Item(item);
  list->rows.erase(list->rows.begin() + (row - 1));
}

short DGListGetItemCount(short dialId, short item) {
  OpenDialog* dialog = nullptr;
  DialogItem* list = sim::CalledList("DGListGetItemCount", dialId, item, &dialog);
  return list != nullptr ? static_cast<short>(list->rows.size()) : 0;
}

void DGListSetTabItemText(short dialId, short item, short row, short tab, const GS::UniString& text) {
  if (sim::ListCell* cell = sim::CalledCell("DGListSetTabItemText", dialId, item, row, tab)) cell->text = text.ToUtf8();
}

GS::UniString DGListGetTabItemText(short dialId, short item, short row, short tab) {
  sim::ListCell* cell = sim::CalledCell("DGListGetTabItemText", dialId, item, row, tab);
  return cell != nullptr ? GS::UniString(cell->text.c_str(), GS::CC_UTF8) : GS::UniString();
}

// Sets the icon and leaves the cell's text as it is. A missing icon resource keeps the old icon.
void DGListSetTabItemIcon(short dialId, short item, short row, short tab, const DG::Icon& icon) {
  sim::ListCell* cell = sim::CalledCell("DGListSetTabItemIcon", dialId, item, row, tab);
  if (cell == nullptr) return;
  std::string bytes;
  if (!RSGetResource(RS_Icon, icon.GetResourceId(), icon.GetResourceModule(), &bytes))
    return sim::Refuse(sim::FindOpenDialog(dialId), "DGListSetTabItemIcon", item, "no such icon resource");
  cell->icon = icon.GetResourceId();
}

// Marks this row without touching the others, whereas a scripted click or select clears them
// first.
void DGListSelectItem(short dialId, short item, short row) {
  OpenDialog* dialog = nullptr;
  if (sim::ListRow* target = sim::CalledRow("DGListSelectItem", dialId, item, row, &dialog)) target->selected = true;
}

void DGListDeselectItem(short dialId, short item, short row) {
  OpenDialog* dialog = nullptr;
  if (sim::ListRow* target = sim::CalledRow("DGListDeselectItem", dialId, item, row, &dialog)) target->selected = false;
}

// Answers the first selected row after the given one, or 0 when there is none, so passing each
// answer back in walks through the selection. With rows 2 and 5 selected, 0 gives 2, 2 gives 5 and
// 5 gives 0.
short DGListGetSelected(short dialId, short item, short after) {
  OpenDialog* dialog = nullptr;
  DialogItem* list = sim::CalledList("DGListGetSelected", dialId, item, &dialog);
  if (list == nullptr) return 0;
  // Row numbers start at 1 and indices at 0, so the number of a row is already the index of the
  // one after it. Negative values start at the top.
  for (size_t k = after < 0 ? 0 : static_cast<size_t>(after); k < list->rows.size(); ++k) {
    if (list->rows[k].selected) return static_cast<short>(k + 1);
  }
  return 0;
}

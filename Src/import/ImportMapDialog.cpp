// The Import Map dialog: the import folder's projects, one row each, with a cell per category
// that shows whether its file is there and included, and the delete mark.
#include "ACAPI/Environment.hpp"
#include "import/ImportDialogs.hpp"
#include "import/ImportFolderScan.hpp"
#include "shell/Guard.hpp"

namespace {

namespace Item {
// These numbers must match the items of the dialog resource.
constexpr short OK = 1;
constexpr short Cancel = 2;
constexpr short List = 15;
constexpr short Import = 16;
constexpr short Delete = 17;
}  // namespace Item

// Tab columns of the list.
constexpr short ColumnCount = 11;
constexpr short NameColumn = 1;
constexpr short FirstCategoryColumn = 2;  // categories 0 to 6
constexpr short BaseMapColumn = 9;
constexpr short SurroundingsColumn = 10;
constexpr short DeleteColumn = 11;

// The delete column borrows the first two icons: included for a marked project, excluded for an
// unmarked one.
constexpr GSResID IncludedIcon = 32728;
constexpr GSResID ExcludedIcon = 32729;
constexpr GSResID MissingIcon = 32730;

// A missing file shows as missing whatever its include flag says.
GSResID CellIcon(bool found, bool included) {
  return !found ? MissingIcon : included ? IncludedIcon : ExcludedIcon;
}

void SetCellIcon(short dialId, short row, short column, GSResID icon) {
  DGListSetTabItemIcon(dialId, Item::List, row, column, DG::Icon(ACAPI_GetOwnResModule(), icon));
}

bool AnyMarked(const import_folder_scan& scan) {
  for (const import_project& project : scan.projects) {
    if (project.deleteMark) return true;
  }
  return false;
}

// Run when the dialog closes by OK or Cancel. Delete keeps the marks, because DeleteMarkedProjects
// reads them after the dialog has closed.
void ClearMarks(import_folder_scan& scan) {
  for (import_project& project : scan.projects) project.deleteMark = false;
}

void EnableIf(short dialId, short item, bool enabled) {
  if (enabled)
    DGEnableItem(dialId, item);
  else
    DGDisableItem(dialId, item);
}

void SetColumns(short dialId) {
  DGListSetTabFieldCount(dialId, Item::List, ColumnCount);
  DGListSetTabFieldData(dialId, Item::List, NameColumn, 1, 209, 0, 4096, false, true);
  for (short column = FirstCategoryColumn; column < FirstCategoryColumn + CategoryCount; ++column) {
    // Columns start 40 apart and are 20 wide: column 4 runs from 290 to 310, and the last
    // category, column 8, from 450 to 470, short of the base map at 530.
    short from = static_cast<short>(210 + 40 * (column - FirstCategoryColumn));
    DGListSetTabFieldData(dialId, Item::List, column, from, static_cast<short>(from + 20), 256, 4096, false, true);
  }
  DGListSetTabFieldData(dialId, Item::List, BaseMapColumn, 530, 550, 256, 4096, false, true);
  DGListSetTabFieldData(dialId, Item::List, SurroundingsColumn, 570, 590, 256, 4096, false, true);
  DGListSetTabFieldData(dialId, Item::List, DeleteColumn, 595, 615, 256, 4096, false, true);
}

// Rows are added at the bottom in the order of `projects`, so row n shows `projects[n - 1]`.
// ClickList and Click rely on this, so the list must not be sorted on its own.
void FillList(short dialId, import_folder_scan& scan) {
  DGEnableToolTips(dialId);
  SetColumns(dialId);
  short row = 0;
  for (import_project& project : scan.projects) {
    DGListInsertItem(dialId, Item::List, DG_LIST_BOTTOM);
    ++row;
    DGListSetTabItemText(dialId, Item::List, row, NameColumn, GS::UniString(project.name.c_str()));
    for (short k = 0; k < CategoryCount; ++k)
      SetCellIcon(dialId, row, FirstCategoryColumn + k, CellIcon(project.found[k], project.include[k]));
    SetCellIcon(dialId, row, BaseMapColumn, CellIcon(project.foundDxf, project.include2d));
    SetCellIcon(dialId, row, SurroundingsColumn, CellIcon(project.foundSkp, project.includeSkp));
    SetCellIcon(dialId, row, DeleteColumn, project.deleteMark ? IncludedIcon : ExcludedIcon);
  }
  // Clears choices left from before: filter_user_selection takes the first selected project, so a
  // stale flag could win over the user's row.
  for (import_project& project : scan.projects) project.selected = false;
}

// A found file's include flag toggles with its cell; a missing file's cell does nothing.
void ToggleInclude(short dialId, short row, short column, bool found, bool& included) {
  if (!found) return;
  included = !included;
  SetCellIcon(dialId, row, column, included ? IncludedIcon : ExcludedIcon);
}

// Moves the selection to the clicked row, then lets the column decide what else the click does. A
// click on the name only selects.
void ClickList(short dialId, ImportDialogData& data, const DGListClickData& where) {
  import_folder_scan& scan = *data.scan;
  short& selected = *data.selectedRow;
  // The old row is deselected by hand, which keeps a single row selected and in step with
  // `selectedRow`.
  if (selected > 0) DGListDeselectItem(dialId, Item::List, selected);
  selected = where.row;
  DGListSelectItem(dialId, Item::List, selected);
  EnableIf(dialId, Item::OK, selected > 0);
  // A click that hits no project has already updated the selection and the OK button, but must not
  // index the vector.
  if (where.row < 1 || static_cast<size_t>(where.row) > scan.projects.size()) return;
  import_project& project = scan.projects[where.row - 1];
  short column = where.column;
  if (column == DeleteColumn) {
    project.deleteMark = !project.deleteMark;
    SetCellIcon(dialId, where.row, column, project.deleteMark ? IncludedIcon : ExcludedIcon);
    // Looks through all projects, since removing one mark may leave others that still need the
    // button.
    EnableIf(dialId, Item::Delete, AnyMarked(scan));
  } else if (column >= FirstCategoryColumn && column < FirstCategoryColumn + CategoryCount) {
    // Column 5, for example, is category 3.
    short k = static_cast<short>(column - FirstCategoryColumn);
    ToggleInclude(dialId, where.row, column, project.found[k], project.include[k]);
  } else if (column == BaseMapColumn) {
    ToggleInclude(dialId, where.row, column, project.foundDxf, project.include2d);
  } else if (column == SurroundingsColumn) {
    ToggleInclude(dialId, where.row, column, project.foundSkp, project.includeSkp);
  }
}

// Stores the user's choice for MenuImportMap, which acts on it after the dialog is gone. An answer
// of 1 closes the dialog, 0 keeps it open.
short Click(short dialId, short item, ImportDialogData& data, DGMessageData msgData) {
  import_folder_scan& scan = *data.scan;
  switch (item) {
    case Item::OK: {
      *data.result = ImportMapOK;
      short row = *data.selectedRow;
      // The choice goes into the project itself, where filter_user_selection looks for it.
      if (row > 0 && static_cast<size_t>(row) <= scan.projects.size()) scan.projects[row - 1].selected = true;
      ClearMarks(scan);
      return 1;
    }
    case Item::Cancel:
      *data.result = ImportMapCancel;
      ClearMarks(scan);
      return 1;
    case Item::Import:
      *data.result = ImportMapImport;
      return 1;
    case Item::Delete:
      *data.result = ImportMapDelete;
      return 1;
    case Item::List:
      // For the list, `msgData` points to the row and column clicked; without it there is no cell
      // to act on.
      if (msgData != 0) ClickList(dialId, data, *reinterpret_cast<const DGListClickData*>(msgData));
      return 0;
    default:
      return 0;
  }
}

}  // namespace

short ImportMapDialogCallback(short message, short dialId, short item, DGUserData userData, DGMessageData msgData) {
  return GuardHostCallback("ImportMapDialogCallback", short(0), [&]() -> short {
    auto& data = *reinterpret_cast<ImportDialogData*>(userData);
    // Both buttons are set on every message, before it is handled. They show the state before a
    // click, so ClickList sets them again after changing it.
    EnableIf(dialId, Item::OK, *data.selectedRow > 0);
    EnableIf(dialId, Item::Delete, AnyMarked(*data.scan));
    switch (message) {
      case DG_MSG_INIT: FillList(dialId, *data.scan); return 0;
      case DG_MSG_CLICK: return Click(dialId, item, data, msgData);
      default: return 0;
    }
  });
}

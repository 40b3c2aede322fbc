// List boxes of the dialog manager: tab columns, cells, selection, and the user's clicks into cells.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "ACAPI/Environment.hpp"
#include "DG/DG.hpp"
#include "sim/Dialogs.hpp"
#include "sim/ScriptedUser.hpp"
#include "support/AddOnTest.hpp"

namespace {

using nlohmann::json;

// A test describes the user's actions as JSON, and Show() queues them before it opens the dialog,
// which plays them while it runs modally. ListCallback fills the list at initialisation and notes
// later messages in the ListRecorder passed as user data. After the dialog has closed, the test
// compares three accounts of the run: the recorder, the scripted user's error and the dialog log.
constexpr short ListDialog = 32501;  // the add-on's project list, whose item 15 is a list box
constexpr short List = 15;

// Fills two rows of three columns at initialisation; records clicks into the list with their cell.
struct ListRecorder {
  std::vector<std::tuple<short, short, short, short>> seen;  // message, item, row, column
  // Stays -1 unless the list is clicked, which no row number can be mistaken for.
  short selectedAtClick = -1;
  bool fillWrongly = false;
};

short ListCallback(short message, short dialId, short item, DGUserData userData, DGMessageData msgData) {
  // The user data is the address of the recorder that Show received. The dialog is modal, so the
  // recorder outlives every message.
  auto& recorder = *reinterpret_cast<ListRecorder*>(userData);
  if (message == DG_MSG_INIT) {
    DGListSetTabFieldCount(dialId, List, 3);
    // Column 2, for example, runs from 100 * 2 = 200 to 250, as the log is later expected to show.
    for (short tab = 1; tab <= 3; ++tab) DGListSetTabFieldData(dialId, List, tab, 100 * tab, 100 * tab + 50, 0, 4096, false, true);
    for (const char* name : {"b", "c"}) {
      DGListInsertItem(dialId, List, DG_LIST_BOTTOM);
      // The new row is the last one, so the item count is its number.
      DGListSetTabItemText(dialId, List, DGListGetItemCount(dialId, List), 1, name);
    }
    // Inserting at 1 moves "b" to row 2 and "c" to row 3, so the icon set below on row 2 goes to
    // "b".
    DGListInsertItem(dialId, List, 1);  // before "b"
    DGListSetTabItemText(dialId, List, 1, 1, "a");
    DGListSetTabItemIcon(dialId, List, 2, 3, DG::Icon(ACAPI_GetOwnResModule(), 32728));
    if (recorder.fillWrongly) {
      // The list has three rows and three columns, so row 4 and column 4 are each one past the
      // end. The other two calls name an icon that does not exist and an item that is no list box.
      DGListSetTabItemText(dialId, List, 4, 1, "no such row");
      DGListSetTabItemText(dialId, List, 1, 4, "no such column");
      DGListSetTabItemIcon(dialId, List, 1, 2, DG::Icon(ACAPI_GetOwnResModule(), 32000));
      DGListInsertItem(dialId, 1, DG_LIST_BOTTOM);
    }
  }
  short row = 0, column = 0;
  if (message == DG_MSG_CLICK && item == List) {
    // The message data is read as a cell only for clicks into the list. For all other messages row
    // and column stay 0.
    const auto& where = *reinterpret_cast<const DGListClickData*>(msgData);
    row = where.row;
    column = where.column;
    // Read during the message, to show that the selection has already moved by then.
    recorder.selectedAtClick = DGListGetSelected(dialId, List, 0);
    // The changed icon is the visible trace that the callback received the right cell; the script
    // looks for it after the click.
    DGListSetTabItemIcon(dialId, List, row, column, DG::Icon(ACAPI_GetOwnResModule(), 32729));
  }
  if (message != DG_MSG_INIT) recorder.seen.emplace_back(message, item, row, column);
  // A nonzero answer closes the dialog. It is 1 for both buttons, while DGModalDialog returns the
  // clicked item: 1 in the first test, 2 in the second.
  return message == DG_MSG_CLICK && (item == 1 || item == 2) ? 1 : 0;
}

class ListBoxTest : public AddOnTest {
protected:
  short Show(ListRecorder& recorder, const json& actions) {
    // The script must be queued first, since DGModalDialog returns only after the dialog has been
    // played through.
    sim::TheUser().Push({{"dialog", {{"id", ListDialog}, {"actions", actions}}}});
    GSResModule module = ACAPI_GetOwnResModule();
    return DGModalDialog(module, ListDialog, module, ListCallback, reinterpret_cast<DGUserData>(&recorder));
  }
};

TEST_F(ListBoxTest, CellClicksSelectTheRowAndReportTheCell) {
  ListRecorder recorder;
  EXPECT_EQ(Show(recorder, {{{"expect", List}, {"rows", 3}},
                            {{"expect", List}, {"row", 1}, {"column", 1}, {"text", "a"}, {"selected", false}},
                            {{"expect", List}, {"row", 2}, {"column", 3}, {"icon", 32728}},
                            {{"cell", List}, {"row", 3}, {"column", 2}},
                            {{"expect", List}, {"row", 3}, {"column", 2}, {"icon", 32729}, {"selected", true}},
                            {{"select", List}, {"row", 1}},
                            {{"expect", List}, {"row", 3}, {"selected", false}},
                            {{"click", 1}}}),
            1);
  EXPECT_FALSE(sim::TheUser().Failed()) << sim::TheUser().Error();
  using Seen = std::tuple<short, short, short, short>;
  // The cell click arrives as one click message with its cell and without a change message. The
  // scripted selection gives a change message, and the button a click followed by the close.
  EXPECT_EQ(recorder.seen, (std::vector<Seen>{{DG_MSG_CLICK, List, 3, 2},
                                              {DG_MSG_CHANGE, List, 0, 0},
                                              {DG_MSG_CLICK, 1, 0, 0},
                                              {DG_MSG_CLOSE, 1, 0, 0}}));
  EXPECT_EQ(recorder.selectedAtClick, 3);  // the row is selected before the click message

  const json& record = sim::TheDialogs().log[0];
  const json& list = record["lists"]["15"];
  ASSERT_EQ(list["tabs"].size(), 3u);
  EXPECT_EQ(list["tabs"][1], json({{"begin", 200}, {"end", 250}, {"justification", 0}, {"truncation", 4096},
                                   {"separator", false}, {"status", true}}));
  // Cells that were never set are empty objects. Row 1 is selected at the end because the script
  // selected it after clicking into row 3.
  EXPECT_EQ(list["rows"][0], json({{"cells", {{{"text", "a"}}, json::object(), json::object()}}, {"selected", true}}));
  EXPECT_EQ(list["rows"][1]["cells"][0]["text"], "b");
  EXPECT_EQ(list["rows"][2]["cells"][1]["icon"], 32729);
  EXPECT_EQ(record["actions"][0], json({{"cell", List}, {"row", 3}, {"column", 2}}));
  EXPECT_EQ(record["actions"].size(), 3u);  // expectations are not actions
  EXPECT_EQ(record["refused"], json::array());
}

TEST_F(ListBoxTest, CallsOutsideTheListAreRefused) {
  ListRecorder recorder;
  recorder.fillWrongly = true;
  EXPECT_EQ(Show(recorder, {{{"click", 2}}}), 2);
  // The refused calls are logged in the order in which they were made, each with its item and
  // reason, and the dialog still runs to its end.
  EXPECT_EQ(sim::TheDialogs().log[0]["refused"],
            json({"DGListSetTabItemText 15: no row 4", "DGListSetTabItemText 15: no tab column 4",
                  "DGListSetTabItemIcon 15: no such icon resource", "DGListInsertItem 1: not a list box"}));
}

TEST_F(ListBoxTest, ScriptedListActionsThatCannotBeDone) {
  const std::string name = "dialog 32501 \"Import Map\": ";
  // The quoted actions show their keys in alphabetical order, column before row, because the JSON
  // library sorts them. A row that was left out is reported as null.
  const struct {
    json action;
    std::string error;
  } cases[] = {
      {{{"cell", List}, {"row", 4}, {"column", 1}}, name + "list 15 has no row 4 for {\"cell\":15,\"column\":1,\"row\":4}"},
      {{{"cell", List}, {"row", 1}, {"column", 4}}, name + "list 15 has no column 4 for {\"cell\":15,\"column\":4,\"row\":1}"},
      {{{"select", List}}, name + "list 15 has no row null for {\"select\":15}"},
      {{{"cell", 1}, {"row", 1}}, name + "item 1 is not a list box"},
      {{{"click", List}}, name + "item 15 cannot be clicked"},
      {{{"expect", List}, {"row", 9}}, name + "the script expects row 9 of a list of 3 rows"},
      {{{"expect", List}, {"row", 1}, {"column", 1}, {"text", "b"}}, name + "item 15 shows text \"a\", the script expects \"b\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action.dump());
    // Clears what the case before left with the user, so that the error compared below comes from
    // this action.
    sim::TheUser().Clear();
    ListRecorder recorder;
    Show(recorder, {c.action, {{"click", 2}}});
    EXPECT_EQ(sim::TheUser().Error(), c.error);
  }
}

}  // namespace

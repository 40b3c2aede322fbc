/*
 * Opens dialogs and alerts through the DG calls while a scripted user answers them, then checks
 * the messages the callback got, the recorded item state and the exact error texts. A test pushes
 * its steps to sim::TheUser() first, because they are consumed while the modal call runs. The
 * callback reaches its Recorder through the user data, and what happened is read back from
 * sim::TheDialogs() or the project JSON. The user's steps and error carry over from one call to
 * the next, so a test that goes on after an error clears them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "ACAPI/Environment.hpp"
#include "ACAPI/UserControl.hpp"
#include "DG/DG.hpp"
#include "sim/Dialogs.hpp"
#include "sim/ScriptedUser.hpp"
#include "support/AddOnTest.hpp"

namespace {

using nlohmann::json;

// Every message the callback got, with the item's value at that moment.
struct Recorder {
  std::vector<std::tuple<short, short, long>> seen;
  short dialId = 0;
  // Runs inside the init message and before that message is recorded, so a test can set items
  // while the dialog exists but no user step has run.
  std::function<void(short dialId)> atInit;
};

// OK and Cancel close; everything else answers 0.
short RecordingCallback(short message, short dialId, short item, DGUserData userData, DGMessageData) {
  // Show passes the recorder's address as user data, so the recorder has to live until the modal
  // call returns.
  auto& recorder = *reinterpret_cast<Recorder*>(userData);
  recorder.dialId = dialId;
  if (message == DG_MSG_INIT && recorder.atInit) recorder.atInit(dialId);
  // Messages about the dialog as a whole, such as init, come with item 0, for which there is no
  // value to ask; 0 is recorded instead.
  recorder.seen.emplace_back(message, item, item > 0 ? DGGetItemValLong(dialId, item) : 0);
  // The answer 1 only says that the dialog may close. DGModalDialog then returns the clicked item,
  // so Cancel gives 2 although the callback answered 1.
  return message == DG_MSG_CLICK && (item == 1 || item == 2) ? 1 : 0;
}

class DialogManagerTest : public AddOnTest {
protected:
  // Blocks until the dialog is closed. Returns the item that closed it, or 0 when the script or
  // the resource did not allow a normal end.
  short Show(Recorder& recorder, short resId = 32502) {
    GSResModule module = ACAPI_GetOwnResModule();
    return DGModalDialog(module, resId, module, RecordingCallback, reinterpret_cast<DGUserData>(&recorder));
  }
  // The step is bound to dialog 32502, the default of Show; another resource id would not match
  // it.
  void Script(const json& actions) { sim::TheUser().Push({{"dialog", {{"id", 32502}, {"actions", actions}}}}); }
};

// The value 7 set at init must leave no trace in the list of messages: only what the user does is
// sent to the callback.
TEST_F(DialogManagerTest, UserActionsBecomeMessagesAndCodeSendsNone) {
  Recorder recorder;
  recorder.atInit = [](short dialId) { DGSetItemValLong(dialId, 32, 7); };
  // Six actions give five messages before the close: setting item 26 to 1 right after the click
  // made it 1 is the silent one. Setting item 27 arrives as a click, while setting item 32 arrives
  // as a change.
  Script({{{"set", 32}, {"value", 300}}, {{"click", 26}}, {{"set", 26}, {"value", 1}}, {{"set", 27}, {"value", 1}},
          {{"click", 5}}, {{"click", 1}}});
  EXPECT_EQ(Show(recorder), 1);
  EXPECT_FALSE(sim::TheUser().Failed()) << sim::TheUser().Error();
  // The dialog's id is the host's, not its resource id.
  EXPECT_GE(recorder.dialId, 1000);
  const std::vector<std::tuple<short, short, long>> expected = {
      {DG_MSG_INIT, 0, 0},
      {DG_MSG_CHANGE, 32, 255},  // the field holds 0 to 255
      {DG_MSG_CLICK, 26, 1},     // a click toggles a check box; setting it to the value it has sends nothing
      {DG_MSG_CLICK, 27, 1},
      {DG_MSG_CLICK, 5, 0},
      {DG_MSG_CLICK, 1, 0},
      {DG_MSG_CLOSE, 1, 0}};
  EXPECT_EQ(recorder.seen, expected);
  const json project = sim::ProjectJson();
  // A reference into project, which therefore has to stay alive while the record is read. Items
  // are keyed by their number as text.
  const json& record = project["dialogs"][0];
  EXPECT_EQ(record["id"], 32502);
  EXPECT_EQ(record["closed_by"], 1);
  EXPECT_EQ(record["values"]["32"], 255);
  EXPECT_EQ(record["texts"]["1"], "OK");
  EXPECT_TRUE(sim::TheDialogs().open.empty());
}

TEST_F(DialogManagerTest, ScriptMismatchesNameTheDialog) {
  const std::string name = "dialog 32502 \"Terrain Import Settings\"";
  const struct {
    const char* what;
    json steps;
    // Steps are quoted as nlohmann::json prints them, with keys sorted by name: "actions" comes
    // before "id" whichever was written first.
    std::string error;
  } cases[] = {
      {"no step", json::array(), name + " opened, but the script has no step left for it"},
      {"other kind", {{{"alert", {{"answer", 1}}}}},
       name + " opened, but the script's next step is {\"alert\":{\"answer\":1}}"},
      {"other dialog", {{{"dialog", {{"id", 32503}, {"actions", json::array()}}}}},
       name + " opened, but the script expects {\"dialog\":{\"actions\":[],\"id\":32503}}"},
      {"left open", {{{"dialog", {{"id", 32502}, {"actions", {{{"set", 32}, {"value", 2}}}}}}}},
       name + ": the script's actions ended, but the dialog is still open"},
      {"no such item", {{{"dialog", {{"actions", {{{"click", 118}}}}}}}},
       name + ": the script names item 118, which the dialog does not have"},
      {"not clickable", {{{"dialog", {{"actions", {{{"click", 32}}}}}}}}, name + ": item 32 cannot be clicked"},
      {"picker not registered", {{{"dialog", {{"actions", {{{"set", 60}, {"value", 2}}}}}}}},
       name + ": item 60 takes no value {\"set\":60,\"value\":2}"},
      {"wrong expectation", {{{"dialog", {{"actions", {{{"expect", 1}, {"text", "Cancel"}}}}}}}},
       name + ": item 1 shows text \"OK\", the script expects \"Cancel\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the error and any unused step of the case before, which would otherwise answer this
    // case's dialog.
    sim::TheUser().Clear();
    for (const json& step : c.steps) sim::TheUser().Push(step);
    Recorder recorder;
    // 0 is no item's number, so a caller can tell a failed script from OK and Cancel.
    EXPECT_EQ(Show(recorder), 0);
    EXPECT_EQ(sim::TheUser().Error(), c.error);
    // A dialog that opened is always closed again.
    if (!recorder.seen.empty()) {
      EXPECT_EQ(std::get<0>(recorder.seen.back()), DG_MSG_CLOSE);
    }
    EXPECT_TRUE(sim::TheDialogs().open.empty());
  }
}

// No step is pushed, yet the error is about the resource and not about a missing step: the
// resource is looked up before the script is asked.
TEST_F(DialogManagerTest, MissingResourceIsAnError) {
  Recorder recorder;
  EXPECT_EQ(Show(recorder, 31000), 0);
  EXPECT_EQ(sim::TheUser().Error(), "dialog 31000 cannot be shown: the add-on's module has no 'GDLG' resource 31000");
  EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(DialogManagerTest, ItemStateAndRefusals) {
  Recorder recorder;
  // Filled by reference during init and checked after the dialog has closed.
  GSErrCode onButton = NoError, onPicker = NoError, badType = NoError;
  recorder.atInit = [&](short dialId) {
    DGSetItemValLong(dialId, 1, 5);   // a button holds no value
    DGSetItemValLong(dialId, 60, 5);  // nor does a user control before it is registered
    DGSetItemImage(dialId, 104, DG::Icon(ACAPI_GetOwnResModule(), 32000));
    DGSetItemText(dialId, 5, "x");
    API_UCCallbackType control;
    control.dialogID = dialId;
    control.itemID = 1;
    onButton = ACAPI_SetUserControlCallback(&control);
    control.itemID = 60;
    // A refused type leaves the item unregistered but free: the next call, with a known type,
    // succeeds.
    control.type = 99;
    badType = ACAPI_SetUserControlCallback(&control);
    control.type = APIUserControlType_Pen;
    onPicker = ACAPI_SetUserControlCallback(&control);
    // The same call was refused for this item above; now that the control is registered the value
    // is kept, and the script's first step sees 9.
    DGSetItemValLong(dialId, 60, 9);
    DGSetItemText(dialId, 103, GS::UniString(std::string(700, 'a').c_str()));
    DGDisableItem(dialId, 26);
    DGHideItem(dialId, 27);
    DGSetItemValLong(31000, 1, 1);  // no such dialog
  };
  Script({{{"expect", 60}, {"value", 9}}, {{"set", 60}, {"value", 12}}, {{"expect", 26}, {"enabled", false}},
          {{"expect", 27}, {"visible", false}}, {{"click", 2}}});
  EXPECT_EQ(Show(recorder), 2);
  EXPECT_FALSE(sim::TheUser().Failed()) << sim::TheUser().Error();
  EXPECT_EQ(onButton, APIERR_BADID);
  EXPECT_EQ(badType, APIERR_BADPARS);
  EXPECT_EQ(onPicker, NoError);
  const json& record = sim::TheDialogs().log[0];
  // Refusals stand in call order. The second value for item 60 is missing because it was accepted.
  EXPECT_EQ(record["refused"], json({"DGSetItemValLong 1: not a value item", "DGSetItemValLong 60: not a value item",
                                     "DGSetItemImage 104: no such icon resource",
                                     "DGSetItemText 5: the item has no text"}));
  EXPECT_EQ(record["values"]["60"], 12);
  EXPECT_EQ(record["texts"]["103"].get<std::string>().size(), 600u);  // the field holds 600 characters
  EXPECT_EQ(record["disabled"], json({26}));
  EXPECT_EQ(record["hidden"], json({27}));
  EXPECT_EQ(record["tool_tips"], json::object());  // tool tips were never enabled
  // A call to a dialog that is not open belongs to no record, so it is kept apart from the
  // refusals.
  EXPECT_EQ(sim::TheDialogs().strayCalls, std::vector<std::string>{"DGSetItemValLong of dialog 31000 item 1"});

  // The user cannot reach a disabled or a hidden item.
  for (int item : {26, 27}) {
    sim::TheUser().Clear();
    Script({{{"click", item}}});
    // The init function runs again for this new dialog and disables item 26 and hides item 27
    // anew.
    Show(recorder);
    EXPECT_NE(sim::TheUser().Error().find("the user cannot reach item " + std::to_string(item)), std::string::npos);
  }
}

TEST_F(DialogManagerTest, ReturnKeyStaysWhereTheItemKeepsIt) {
  Recorder recorder;
  // The recorder answers 0 to message 10: the item keeps the key and nothing closes.
  Script({{{"return", 32}}, {{"click", 1}}});
  EXPECT_EQ(Show(recorder), 1);
  // Index 0 holds the init message, so the user's actions start at 1.
  EXPECT_EQ(recorder.seen[1], std::make_tuple(DG_MSG_RETURNKEY, short(32), 0L));
  EXPECT_EQ(recorder.seen[2], std::make_tuple(DG_MSG_CLICK, short(1), 0L));
  EXPECT_FALSE(sim::TheUser().Failed()) << sim::TheUser().Error();
}

TEST_F(DialogManagerTest, Alerts) {
  sim::TheUser().Push({{"alert", {{"answer", 2}, {"expect", "newer"}}}});
  // Buttons are numbered from 1, so answer 2 is "No". The expected word only has to occur in the
  // alert's text.
  EXPECT_EQ(DGAlert(DG_INFORMATION, "Update", "A newer version exists.", "Open the page?", "Yes", "No"), 2);
  EXPECT_FALSE(sim::TheUser().Failed()) << sim::TheUser().Error();
  sim::TheUser().Push({{"alert", {{"answer", 3}}}});
  EXPECT_EQ(DGAlert(DG_ERROR, "Error", "Broken", "", "OK"), 0);
  EXPECT_EQ(sim::TheUser().Error(), "alert \"Error\" (Broken): the alert has no button 3 for {\"alert\":{\"answer\":3}}");
  const json project = sim::ProjectJson();
  const json& alerts = project["alerts"];
  // The alert that could not be answered is logged too, with answer 0.
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_EQ(alerts[0], json({{"type", DG_INFORMATION},
                             {"title", "Update"},
                             {"large", "A newer version exists."},
                             {"small", "Open the page?"},
                             {"buttons", {"Yes", "No", ""}},
                             {"answer", 2}}));
  EXPECT_EQ(alerts[1]["answer"], 0);

  sim::TheUser().Clear();
  sim::TheUser().Push({{"alert", {{"answer", 1}, {"expect", "nothing like it"}}}});
  DGAlert(DG_WARNING, "Warning", "Text", "", "OK");
  EXPECT_EQ(sim::TheUser().Error(), "alert \"Warning\" (Text): the script expects an alert saying \"nothing like it\"");
}

}  // namespace

namespace {

// An optional answer is used when its dialog opens and passed over when another one does.
TEST_F(DialogManagerTest, OptionalStepsAnswerOnlyTheirOwnDialog) {
  const json optionalHelp = {{"dialog", {{"id", 32503}, {"optional", true}, {"actions", {{{"click", 1}}}}}}};
  sim::TheUser().Push(optionalHelp);
  Script({{{"click", 1}}});
  Recorder settings;
  EXPECT_EQ(Show(settings), 1) << "the settings dialog takes the step after the optional one";
  EXPECT_FALSE(sim::TheUser().Failed()) << sim::TheUser().Error();
  // The optional step for 32503 was dropped when 32502 opened; it does not wait for a later
  // dialog.
  EXPECT_TRUE(sim::TheUser().IsEmpty());

  sim::TheUser().Push({{"dialog", {{"id", 32502}, {"optional", true}, {"actions", {{{"click", 2}}}}}}});
  Recorder again;
  EXPECT_EQ(Show(again), 2) << "the optional step answers its own dialog";
  EXPECT_FALSE(sim::TheUser().Failed()) << sim::TheUser().Error();
}

}  // namespace

// The menu handler: file layer and code pages around every command, and the dispatch.
#include <algorithm>
#include <string>
#include <vector>

#include "Tundrel/MenuCommandHandler.hpp"
#include "shell/ConsoleCodePage.hpp"
#include "sim/FileLayer.hpp"
#include "sim/Menus.hpp"
#include "sim/OpenedDocuments.hpp"
#include "sim/ScriptedUser.hpp"
#include "support/AddOnTest.hpp"

namespace {

// The handler's report lines are compared whole, so rewording either message in the handler breaks
// these tests.
const char* kUnknownCode = "Tundrel / MenuCommandHandler# unknown code???";
const char* kFileLayerFailed = "Fatal Error point: IO::Init()";
// Input is switched before output, first to 65001 (UTF-8) and then back to 437, the code page a
// fresh ConsoleState starts with. Comparing the entire list also catches an extra, missing or
// reordered call.
const std::vector<std::string> kUtf8AndBack = {"SetConsoleCP 65001", "SetConsoleOutputCP 65001", "SetConsoleCP 437",
                                               "SetConsoleOutputCP 437"};

// Runs menu commands by id and inspects what they leave behind: report lines, file layer counters
// and recorded console calls.
class MenuCommandHandlerTest : public AddOnTest {
protected:
  // The console state outlives a single test, so it is replaced here; otherwise calls recorded
  // earlier would spoil the exact comparisons with kUtf8AndBack.
  void SetUp() override {
    AddOnTest::SetUp();
    OS::Console() = OS::ConsoleState{};
  }

  GSErrCode Run(Int16 menuId) { return RunMenuCommand(menuId); }
};

// Covers 32501 to 32506 and the same six commands 20 higher, 32521 to 32526. No user steps are
// scripted, so this proves only that each id is recognised and cleaned up after; the next test
// checks which command ran.
TEST_F(MenuCommandHandlerTest, EveryCommandIdOfBothLanguagesIsDispatched) {
  for (Int16 id : {32501, 32502, 32503, 32504, 32505, 32506, 32521, 32522, 32523, 32524, 32525, 32526}) {
    sim::Reset();
    OS::Console() = OS::ConsoleState{};
    EXPECT_EQ(Run(id), NoError) << id;
    // Other report lines are tolerated here; only the unknown code line would mean that the
    // dispatch missed the id.
    EXPECT_EQ(std::find(Report().begin(), Report().end(), kUnknownCode), Report().end()) << id;
    EXPECT_EQ(sim::TheFileLayer().depth, 0) << "the file layer is ended after " << id;
    EXPECT_EQ(OS::GetConsoleCP(), 437u);
  }
}

// Each id of either language reaches its own command: the dialog it opens or the address it opens
// shows which one ran.
TEST_F(MenuCommandHandlerTest, EachIdReachesItsOwnCommand) {
  // Exactly one of dialog and opened is filled in per row, and an empty dialog selects the address
  // checks below. The trailing space in "dialog 32501 " keeps a longer number from matching.
  const struct {
    std::vector<Int16> ids;
    std::string dialog;  // the first dialog the command opens, with no step scripted for it
    std::string opened;  // or the address it opens
  } commands[] = {
      {{32501, 32521}, "", "https://"},
      {{32502, 32522}, "dialog 32501 ", ""},
      {{32503, 32523}, "dialog 32502 ", ""},
      {{32504, 32524}, "dialog 32503 ", ""},
      {{32505, 32525}, "", "https://"},
      {{32506, 32526}, "dialog 32504 ", ""},
  };
  std::vector<std::string> addresses;
  for (const auto& c : commands) {
    for (Int16 id : c.ids) {
      sim::Reset();
      std::string error;
      // The recorder's path carries the id, so each run gets its own. It must be installed after
      // sim::Reset and before the command opens anything.
      ASSERT_TRUE(sim::InstallOpenRecorder(TestFolder() + "/recorder" + std::to_string(id), &error)) << error;
      // The result is ignored: a dialog without a scripted step leaves an error text in the
      // scripted user, and that text names the dialog that was opened.
      Run(id);
      const std::vector<std::string> opened = sim::OpenedDocuments();
      if (c.dialog.empty()) {
        EXPECT_FALSE(sim::TheUser().Failed()) << id << ": " << sim::TheUser().Error();
        ASSERT_EQ(opened.size(), 1u) << id;
        // rfind with position 0 can match only at the start, so a result of 0 means that the
        // address begins with the expected text.
        EXPECT_EQ(opened[0].rfind(c.opened, 0), 0u) << id << ": " << opened[0];
        addresses.push_back(opened[0]);
      } else {
        EXPECT_EQ(sim::TheUser().Error().rfind(c.dialog, 0), 0u) << id << ": " << sim::TheUser().Error();
        EXPECT_TRUE(opened.empty()) << id;
      }
    }
  }
  // The rows run in table order, so the addresses come from 32501, 32521, 32505 and 32525: entries
  // 0 and 1 are the web shop, 2 and 3 Support.
  ASSERT_EQ(addresses.size(), 4u);
  EXPECT_EQ(addresses[0], addresses[1]) << "both web shop ids open the same address";
  EXPECT_EQ(addresses[2], addresses[3]) << "both Support ids open the same address";
  EXPECT_NE(addresses[0], addresses[2]) << "the web shop and Support open their own addresses";
}

TEST_F(MenuCommandHandlerTest, AnUnknownIdIsReportedInsideTheFileLayerAndCodePages) {
  // These are the neighbours of both ranges (32500, 32507, 32520, 32527), one id between them,
  // zero and a negative one. An unknown id is not an error for the host: the handler reports it
  // and still returns NoError.
  for (Int16 id : {0, 32500, 32507, 32520, 32527, 32511, -1}) {
    sim::Reset();
    OS::Console() = OS::ConsoleState{};
    EXPECT_EQ(Run(id), NoError) << id;
    EXPECT_EQ(Report(), std::vector<std::string>{kUnknownCode}) << id;
    EXPECT_EQ(sim::TheFileLayer().inits, 1);
    EXPECT_EQ(sim::TheFileLayer().ends, 1);
    EXPECT_EQ(OS::Console().calls, kUtf8AndBack);
  }
}

TEST_F(MenuCommandHandlerTest, AFailedFileLayerStartRunsNothing) {
  // 32599 is no command id, so reaching the dispatch would add the unknown code line. The report
  // holding nothing but the file layer line shows that the dispatch was never reached.
  Faults().FailAt("IO::Init", 1, IO::FileSystemErrors + 1);
  EXPECT_EQ(Run(32599), APIERR_GENERAL);
  EXPECT_EQ(Report(), std::vector<std::string>{kFileLayerFailed});
  EXPECT_TRUE(OS::Console().calls.empty()) << "the code pages are not touched";
  // A file layer that did not start must not be ended.
  EXPECT_EQ(Faults().Calls("IO::End"), 0);
}

// The command has already run when the end fails, so both lines appear in that order, the code
// pages are restored, and the failure decides the result.
TEST_F(MenuCommandHandlerTest, AFailedFileLayerEndIsReportedAfterTheCommand) {
  Faults().FailAt("IO::End", 1, IO::FileSystemErrors + 1);
  EXPECT_EQ(Run(32599), APIERR_GENERAL);
  EXPECT_EQ(Report(), (std::vector<std::string>{kUnknownCode, kFileLayerFailed}));
  EXPECT_EQ(OS::Console().calls, kUtf8AndBack);
}

// With UTF-8 unavailable the switch to 65001 is skipped, but the restoring pair is still called
// with the values found at entry, 850 and 1252, so the console ends as it began.
TEST_F(MenuCommandHandlerTest, AnInvalidUtf8CodePageLeavesTheCodePagesAlone) {
  OS::Console().utf8Valid = false;
  OS::Console().input = 850;
  OS::Console().output = 1252;
  EXPECT_EQ(Run(32599), NoError);
  EXPECT_EQ(Report(), std::vector<std::string>{kUnknownCode}) << "the command still runs";
  EXPECT_EQ(OS::Console().calls, (std::vector<std::string>{"SetConsoleCP 850", "SetConsoleOutputCP 1252"}));
  EXPECT_EQ(OS::GetConsoleCP(), 850u);
  EXPECT_EQ(OS::GetConsoleOutputCP(), 1252u);
}

TEST_F(MenuCommandHandlerTest, SomethingThrownInACommandIsReportedAndDoesNotEscape) {
  // The unknown id's own report line is the first call and throws; the handler's line about the
  // exception is the second call and gets through. That leaves one report line, not two.
  Faults().ThrowAt("ACAPI_WriteReport", 1);
  // Starting from an error code makes the NoError below prove that the handler returned a value.
  GSErrCode result = APIERR_GENERAL;
  EXPECT_NO_THROW(result = Run(32599));
  EXPECT_EQ(result, NoError);
  ASSERT_EQ(Report().size(), 1u);
  EXPECT_EQ(Report()[0], "Tundrel / MenuCommandHandler# exception: injected failure of ACAPI_WriteReport");
  EXPECT_EQ(OS::Console().calls, kUtf8AndBack) << "the code pages are restored";
  EXPECT_EQ(sim::TheFileLayer().depth, 0) << "the file layer is ended";
}

TEST_F(MenuCommandHandlerTest, TheHostCallsTheInstalledHandler) {
  // The handler is reached through the menu the add-on installs, not by a direct call, so this
  // covers its registration as well.
  StartAddOn();
  const sim::MenuItem* about = sim::FindMenu("About");
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(sim::RunMenuCommand(*about), NoError);
  EXPECT_EQ(sim::TheFileLayer().inits, 1);
  EXPECT_EQ(sim::TheFileLayer().ends, 1);
}

// Unlike an exception inside a command, which still yields NoError, one thrown by the file layer
// itself makes the handler return APIERR_GENERAL.
TEST_F(MenuCommandHandlerTest, TheFileLayerThrowingIsReportedAndDoesNotEscape) {
  for (const char* operation : {"IO::Init", "IO::End"}) {
    SCOPED_TRACE(operation);
    // Both rounds share one test's state, so the first round's lines are cleared before the
    // second.
    sim::TheOutput().report.clear();
    Faults().ThrowAt(operation, 1);
    GSErrCode result = NoError;
    EXPECT_NO_THROW(result = Run(32599));
    EXPECT_EQ(result, APIERR_GENERAL);
    // Only the last line is compared: when IO::End throws, the command has already reported the
    // unknown code before it.
    EXPECT_EQ(Report().back(), std::string("Tundrel / MenuCommandHandler# exception: injected failure of ") + operation);
  }
}

}  // namespace

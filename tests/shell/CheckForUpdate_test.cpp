// The update check of a run: once, at the first menu command; the alert offering a newer
// version and what its "Update" opens.
#include "shell/CheckForUpdate.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/Dialogs.hpp"
#include "sim/OpenedDocuments.hpp"
#include "sim/ScriptedUser.hpp"
#include "shell/UpdateServerTest.hpp"

namespace {

using nlohmann::json;

// Each run of NoCommand leaves this line in the report, so counting these lines counts the
// commands that got past the update check to the menu handler.
constexpr const char* UnknownCode = "Tundrel / MenuCommandHandler# unknown code???";
constexpr Int16 NoCommand = 32599;

const char* const EnglishText =
    "The Tundrel add-on you are using is not up to date. Click the \"Update\" button to download the latest update "
    "and install it.";
const char* const NorwegianText =
    "Tundrel-tillegget du bruker er ikke oppdatert. Klikk på \"Oppdater\"-knappen for å laste ned den siste "
    "oppdatering og installere denne.";

// Builds a reply for version 3.0.6, one patch above the add-on's own 3.0.5, so the check finds it
// newer. The address goes through json's dump(), which adds the quotes and escapes line breaks and
// NUL characters; pasted in raw, those would make the body invalid JSON.
std::string UpdateTo(const std::string& location) {
  return JsonReply(R"({"version":{"major":3,"minor":0,"patch":6},"update_location":)" + json(location).dump() + "}");
}

class CheckForUpdateTest : public UpdateServerTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    StartAddOn();
    // Taken after StartAddOn, so KeptInMemoryCalls() counts from here and leaves out whatever
    // start-up did.
    keptBefore = sim::TheOutput().keepInMemoryCalls;
  }
  GSErrCode Run(Int16 menuId) { return RunMenuCommand(menuId); }
  // Runs the check alone, with the user's answer to the alert when one is given.
  std::string CheckCapturingStderr(int answer = 0) {
    // An answer is queued only when an alert is expected. The IsEmpty() check below then works
    // both ways: a queued answer that no alert took up fails the test.
    if (answer != 0) sim::TheUser().Push({{"alert", {{"answer", answer}}}});
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(CheckForUpdateOnce(), 0);
    // The capture has to end before the next one starts, since googletest allows one stderr
    // capture at a time.
    std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sim::TheUser().Failed()) << sim::TheUser().Error();
    EXPECT_TRUE(sim::TheUser().IsEmpty());
    return errors;
  }
  int KeptInMemoryCalls() const { return sim::TheOutput().keepInMemoryCalls - keptBefore; }
  const json& Alerts() const { return sim::TheDialogs().alerts; }

  int keptBefore = 0;
};

TEST_F(CheckForUpdateTest, OnlyTheFirstCommandAsksButEveryCommandKeepsTheAddOnInMemory) {
  // The served version equals the add-on's own, so no alert is due.
  Serve({JsonReply(R"({"version":{"major":3,"minor":0,"patch":5}})")});
  for (int command = 1; command <= 3; ++command) {
    EXPECT_EQ(Run(NoCommand), NoError);
    EXPECT_TRUE(UpdateCheckDone);
    EXPECT_EQ(KeptInMemoryCalls(), command);
    EXPECT_TRUE(sim::TheOutput().keptInMemory);
  }
  // One request for three commands: once UpdateCheckDone is set, later commands skip the check,
  // while the keep-in-memory call is still made each time.
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(Alerts(), json::array());
  EXPECT_EQ(Report(), std::vector<std::string>(3, UnknownCode));
}

TEST_F(CheckForUpdateTest, ANewerVersionIsOfferedAndUpdateOpensTheAddressInBothLanguages) {
  const struct {
    const char* language;
    const char* title;
    const char* text;
    const char* update;
    const char* cancel;
  } languages[] = {{"ENG", "Warning!", EnglishText, "Update", "Cancel"},
                   {"NOR", "Advarsel!", NorwegianText, "Oppdater", "Avbryt"}};
  // This one reply serves both passes of the loop.
  Serve({UpdateTo("https://example.com/tundrel/download")});
  for (const auto& l : languages) {
    SCOPED_TRACE(l.language);
    sim::TheDialogs().alerts = json::array();
    sim::Settings().language = l.language;
    // The first pass leaves the flag set, and the second would then return without asking the
    // server. Alerts are cleared for the same reason, while opened documents are left to grow and
    // are compared with a copy taken beforehand plus one address.
    UpdateCheckDone = false;
    std::vector<std::string> openedBefore = sim::OpenedDocuments();
    EXPECT_EQ(CheckCapturingStderr(1), "");
    ASSERT_EQ(Alerts().size(), 1u);
    // nlohmann::json reads a list of pairs that each begin with a string as an object, so this
    // compares every field of the recorded alert, the answer included.
    EXPECT_EQ(Alerts()[0], json({{"type", -2},
                                 {"title", l.title},
                                 {"large", l.text},
                                 {"small", ""},
                                 {"buttons", {l.update, l.cancel, ""}},
                                 {"answer", 1}}));
    openedBefore.push_back("https://example.com/tundrel/download");
    EXPECT_EQ(sim::OpenedDocuments(), openedBefore);
    EXPECT_TRUE(UpdateCheckDone);
  }
}

TEST_F(CheckForUpdateTest, CancelOpensNothing) {
  Serve({UpdateTo("https://example.com/tundrel/download")});
  CheckCapturingStderr(2);
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(Alerts()[0]["answer"], 2);
  EXPECT_TRUE(sim::OpenedDocuments().empty());
  // Declining counts as a finished check, so the next command does not ask again.
  EXPECT_TRUE(UpdateCheckDone);
}

// The alert is shown for every newer version; Update opens only an https:// address.
struct LocationCase {
  // Also used as the suffix of the test's name, so it may hold only letters, digits and
  // underscores.
  const char* name;
  // A std::string and not a char pointer, because one case holds a NUL character.
  std::string location;
  bool opened;
};

// Found by googletest through argument-dependent lookup; without it a failing case would be
// printed as raw bytes.
void PrintTo(const LocationCase& c, std::ostream* out) { *out << c.name; }

class UpdateLocationTest : public CheckForUpdateTest, public ::testing::WithParamInterface<LocationCase> {};

TEST_P(UpdateLocationTest, UpdateOpensOnlyAnHttpsAddress) {
  const LocationCase& c = GetParam();
  Serve({UpdateTo(c.location)});
  CheckCapturingStderr(1);
  EXPECT_EQ(Alerts().size(), 1u);
  EXPECT_EQ(sim::OpenedDocuments(), c.opened ? std::vector<std::string>{c.location} : std::vector<std::string>{});
  EXPECT_TRUE(UpdateCheckDone);
}

// The refused cases fix the rule from several sides: the scheme must stand at the start
// (scheme_later has it further on), something must follow it (scheme_alone), and blanks, line
// breaks and NULs are not accepted. Capitals in the scheme are. The NUL case gives its length
// explicitly, because a plain literal would stop before the NUL and become an acceptable address.
INSTANTIATE_TEST_SUITE_P(
    Locations, UpdateLocationTest,
    ::testing::Values(LocationCase{"https", "https://example.com/get?v=3.0.6", true},
                      LocationCase{"scheme_in_capitals", "HTTPS://example.com/get", true},
                      LocationCase{"utf8_path", "https://example.com/f\xC3\xB8rste", true},
                      LocationCase{"plain_http", "http://example.com/get", false},
                      LocationCase{"no_scheme", "u", false},
                      LocationCase{"empty", "", false},
                      LocationCase{"scheme_alone", "https://", false},
                      LocationCase{"other_scheme", "file:///etc/passwd", false},
                      LocationCase{"scheme_later", "javascript:x='https://example.com'", false},
                      LocationCase{"blank_inside", "https://example.com/a b", false},
                      LocationCase{"line_break", "https://example.com/\n--help", false},
                      LocationCase{"nul_inside", std::string("https://example.com/\0x", 21), false}),
    [](const ::testing::TestParamInfo<LocationCase>& info) { return std::string(info.param.name); });

// The reply has no update_location at all. The user still presses Update, and that must be
// harmless.
TEST_F(CheckForUpdateTest, ANewerVersionWithoutAnAddressStillShowsTheAlert) {
  Serve({JsonReply(R"({"version":{"major":4,"minor":0,"patch":0}})")});
  CheckCapturingStderr(1);
  EXPECT_EQ(Alerts().size(), 1u);
  EXPECT_TRUE(sim::OpenedDocuments().empty());
}

TEST_F(CheckForUpdateTest, AClosedPortGivesTheMessageNoAlertAndTheCheckIsDone) {
  // The fixture's checker points at a closed local port.
  EXPECT_EQ(CheckCapturingStderr(), "curl_easy_perform() failed: Couldn't connect to server\n");
  EXPECT_EQ(Alerts(), json::array());
  EXPECT_TRUE(UpdateCheckDone);
  // No menu command runs in this test, so the one call comes from within CheckForUpdateOnce, and
  // it is made even when the server cannot be reached.
  EXPECT_EQ(KeptInMemoryCalls(), 1);
  EXPECT_EQ(Report(), std::vector<std::string>{});
}

TEST_F(CheckForUpdateTest, SomethingThrownInTheCheckIsReportedLeavesItUndoneAndTheCommandRuns) {
  Faults().ThrowAt("ACAPI_GetApplicationInfo", 1);
  EXPECT_EQ(Run(NoCommand), NoError);
  // The order matters: the exception is reported first and the command's own line follows, which
  // shows that the handler went on after the failed check.
  EXPECT_EQ(Report(), (std::vector<std::string>{
                          "Tundrel / CheckForUpdateOnce# exception: injected failure of ACAPI_GetApplicationInfo",
                          UnknownCode}));
  // An exception leaves the flag clear, unlike a failed connection, which counts as a check made.
  EXPECT_FALSE(UpdateCheckDone);
  EXPECT_EQ(KeptInMemoryCalls(), 1);

  // The next command makes the check.
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Run(NoCommand), NoError);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "curl_easy_perform() failed: Couldn't connect to server\n");
  EXPECT_TRUE(UpdateCheckDone);
  EXPECT_EQ(KeptInMemoryCalls(), 2);
}

TEST_F(CheckForUpdateTest, AnAlertThatThrowsIsOfferedAgainAtTheNextCommand) {
  Serve({UpdateTo("https://example.com/get")});
  // The fault strikes after the server has answered, so the retry has to fetch the version again;
  // that is why two requests are expected below for a single opened address.
  Faults().ThrowAt("DGAlert", 1);
  EXPECT_EQ(Run(NoCommand), NoError);
  EXPECT_FALSE(UpdateCheckDone);
  EXPECT_EQ(Report().front(), "Tundrel / CheckForUpdateOnce# exception: injected failure of DGAlert");

  // Queued only now, because the alert of the first command throws and the answer is meant for the
  // second.
  sim::TheUser().Push({{"alert", {{"answer", 1}}}});
  EXPECT_EQ(Run(NoCommand), NoError);
  EXPECT_TRUE(UpdateCheckDone);
  EXPECT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(sim::OpenedDocuments(), std::vector<std::string>{"https://example.com/get"});
  EXPECT_EQ(KeptInMemoryCalls(), 2);
}

TEST_F(CheckForUpdateTest, TheCheckerIsPointedAtTheServiceWithTheOwnVersionUnlessPointedAlready) {
  UpdateChecker fresh;
  ConfigureUpdateChecker(fresh);
  EXPECT_TRUE(fresh.configured);
  EXPECT_EQ(fresh.url, UpdateServiceUrl);
  EXPECT_EQ(fresh.major, 3u);
  EXPECT_EQ(fresh.minor, 0u);
  EXPECT_EQ(fresh.patch, 5u);

  UpdateChecker pointed;
  // Address and version both differ from the defaults, so any overwriting by
  // ConfigureUpdateChecker would show. An already configured checker has to be left alone, or a
  // test could not aim it at a local port.
  pointed.Init("https://127.0.0.1:1/x", 1, 2, 3);
  ConfigureUpdateChecker(pointed);
  EXPECT_EQ(pointed.url, "https://127.0.0.1:1/x");
  EXPECT_EQ(pointed.major, 1u);
}

}  // namespace

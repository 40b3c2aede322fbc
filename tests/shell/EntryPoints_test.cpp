// Start-up callbacks and menu registration, as the host calls them.
#include <string>
#include <vector>

#include "ACAPI/ACAPinc.hpp"
#include "ACAPI/AddOnEntry.hpp"
#include "Tundrel/MenuCommandHandler.hpp"
#include "shell/ConsoleCodePage.hpp"
#include "shell/Language.hpp"
#include "sim/Menus.hpp"
#include "sim/Memory.hpp"
#include "support/AddOnTest.hpp"

namespace {

class EntryPointsTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    // Gives each test a fresh console state, so the list of code page calls compared below holds
    // only the calls of that test.
    OS::Console() = OS::ConsoleState{};
  }

  // Joins title and text in the form the expected lists use, in the order the items were
  // registered.
  std::vector<std::string> MenuTexts() const {
    std::vector<std::string> texts;
    for (const sim::MenuItem& item : sim::TheMenus()) texts.push_back(item.title + " / " + item.text);
    return texts;
  }
};

TEST_F(EntryPointsTest, CheckEnvironmentNamesTheAddOn) {
  API_EnvirParams envir;
  EXPECT_EQ(CheckEnvironment(&envir), APIAddon_Normal);
  EXPECT_EQ(envir.addOnInfo.name.ToUtf8(), "Tundrel");
  EXPECT_EQ(envir.addOnInfo.description.ToUtf8(), "Tundrel");
}

// Order counts here: the lists are compared whole, and the test of a failing registration takes
// the first two entries as its expected result.
const std::vector<std::string> kEnglishMenus = {
    "Tundrel / Open veltra^32711^E3", "Tundrel / Import offline Map^32712^E3", "Tundrel / Settings^32713^E3",
    "Tundrel / Help^32714^E3",        "Tundrel / Support^32715^E3",            "Tundrel / About^32716^E3"};
const std::vector<std::string> kNorwegianMenus = {
    "Tundrel / Åpne veltra^32711^E3", "Tundrel / Importer kartdata^32712^E3", "Tundrel / Innstillinger^32713^E3",
    "Tundrel / Hjelp^32714^E3",       "Tundrel / Brukerstøtte^32715^E3",      "Tundrel / Om^32716^E3"};

// The expected outcome is a field of its own because the language does not decide it alone: NOR
// with a failing query expects the English menu.
struct LanguageCase {
  const char* language;
  bool queryFails;
  bool norwegian;
};

class MenuLanguageTest : public EntryPointsTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(MenuLanguageTest, RegistersTheMenuOfTheHostLanguage) {
  const LanguageCase& c = GetParam();
  sim::Settings().language = c.language;
  if (c.queryFails) Faults().FailAt("ACAPI_GetApplicationInfo", 1, APIERR_GENERAL, true);

  EXPECT_EQ(IsNorwegianLanguage(), c.norwegian);
  StartAddOn();

  EXPECT_EQ(MenuTexts(), c.norwegian ? kNorwegianMenus : kEnglishMenus);
  const std::vector<sim::MenuItem>& menus = sim::TheMenus();
  ASSERT_EQ(menus.size(), 6u);
  // The Norwegian resources lie 20 above the English ones, and prompts lie 10 above their menus.
  // For the third item, i = 2, that gives menu 32523 and prompt 32533 in Norwegian, 32503 and
  // 32513 in English.
  Int16 base = c.norwegian ? 32521 : 32501;
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(menus[i].menuResID, base + i);
    EXPECT_EQ(menus[i].promptResID, base + 10 + i);
    // Only the third item, Settings, is registered with flags.
    EXPECT_EQ(menus[i].flags, i == 2 ? 3 : 0);
    EXPECT_EQ(menus[i].position, 0);
    EXPECT_NE(menus[i].handler, nullptr) << "one handler is installed for every item";
  }
  EXPECT_EQ(menus[0].prompt, c.norwegian ? "Åpner nettsiden veltra" : "Opens the veltra website");
  EXPECT_EQ(menus[5].prompt, c.norwegian ? "Informasjon om dette tillegget" : "Information about this addon");
}

// "NOR", "nor", "none" for an empty language; "_query_fails" when the host does not answer.
std::string LanguageCaseName(const LanguageCase& c) {
  // googletest needs names that are unique and not empty: the empty language becomes "none", and
  // the suffix keeps the two NOR cases apart.
  return (*c.language != 0 ? std::string(c.language) : "none") + (c.queryFails ? "_query_fails" : "");
}
void PrintTo(const LanguageCase& c, std::ostream* out) { *out << LanguageCaseName(c); }
// "nor" and "NORX" show that the comparison is exact, neither ignoring case nor accepting a
// prefix. Everything but an answered NOR falls back to English.
INSTANTIATE_TEST_SUITE_P(Languages, MenuLanguageTest,
                         ::testing::Values(LanguageCase{"NOR", false, true}, LanguageCase{"ENG", false, false},
                                           LanguageCase{"nor", false, false}, LanguageCase{"NORX", false, false},
                                           LanguageCase{"", false, false}, LanguageCase{"NOR", true, false}),
                         [](const auto& info) { return LanguageCaseName(info.param); });

TEST_F(EntryPointsTest, RegistrationFailingAtTheThirdItemStopsAndRestoresTheCodePages) {
  Faults().FailAt("ACAPI_RegisterMenu", 3, APIERR_BADID);

  EXPECT_EQ(RegisterInterface(), APIERR_BADID);

  // The two items registered before the failure stay, and the call count of three shows that the
  // loop does not go on to the fourth.
  EXPECT_EQ(MenuTexts(), std::vector<std::string>(kEnglishMenus.begin(), kEnglishMenus.begin() + 2));
  EXPECT_EQ(Faults().Calls("ACAPI_RegisterMenu"), 3);
  // 65001 is the UTF-8 code page. Both console pages are switched before the first item and put
  // back to 437 on the error path too, input before output.
  EXPECT_EQ(OS::Console().calls, (std::vector<std::string>{"SetConsoleCP 65001", "SetConsoleOutputCP 65001",
                                                           "SetConsoleCP 437", "SetConsoleOutputCP 437"}));
}

TEST_F(EntryPointsTest, AFailedHandlerInstallationIsReturned) {
  ASSERT_EQ(RegisterInterface(), NoError);
  // The first installation succeeds and the second fails. Initialize must return that code and
  // stop, hence exactly two calls.
  Faults().FailAt("ACAPI_InstallMenuHandler", 2, APIERR_GENERAL);
  EXPECT_EQ(Initialize(), APIERR_GENERAL);
  EXPECT_EQ(Faults().Calls("ACAPI_InstallMenuHandler"), 2);
}

// With no host function behind the slot the call itself answers APIERR_NOTSUPPORTED, and
// RegisterInterface passes that on.
TEST_F(EntryPointsTest, AnEmptySlotAnswersNotSupported) {
  EmptySlot("ACAPI_RegisterMenu");
  EXPECT_EQ(RegisterInterface(), APIERR_NOTSUPPORTED);
  EXPECT_TRUE(sim::TheMenus().empty());
}

// The answers differ by call: writing a report succeeds silently, the main window is null, and the
// application info is refused. The language query then fails, so the add-on takes itself to be
// non-Norwegian.
TEST_F(EntryPointsTest, EmptyReportKeepAndWindowSlotsAreHarmless) {
  EmptySlot("ACAPI_WriteReport");
  EmptySlot("ACAPI_KeepInMemory");
  EmptySlot("ACAPI_Environment");
  EXPECT_EQ(ACAPI_WriteReport("text", true), NoError);
  ACAPI_KeepInMemory(true);
  EXPECT_EQ(ACAPI_GetMainWindow(), nullptr);
  EXPECT_EQ(ACAPI_GetApplicationInfo(nullptr), APIERR_NOTSUPPORTED);
  EXPECT_FALSE(IsNorwegianLanguage());
  EXPECT_TRUE(Report().empty());
  EXPECT_EQ(sim::TheOutput().keepInMemoryCalls, 0);
}

// The add-on holds nothing of the host's between commands: its last callback asks the host for
// nothing and gives nothing back.
TEST_F(EntryPointsTest, FreeDataReleasesNothingAndSucceeds) {
  StartAddOn();
  // A copy, not a reference, so it keeps the counts from before FreeData.
  const sim::MemoryCounts before = sim::TheMemory();
  // Recording starts after StartAddOn; otherwise the calls made at start-up would be in the list
  // that has to be empty.
  Faults().RecordOrder();
  EXPECT_EQ(FreeData(), NoError);
  EXPECT_EQ(Faults().Order(), std::vector<std::string>{});
  EXPECT_EQ(sim::TheMemory().liveBlocks, before.liveBlocks);
  EXPECT_EQ(sim::TheMemory().livePtrs, before.livePtrs);
  EXPECT_EQ(sim::TheMemory().liveHandles, before.liveHandles);
  EXPECT_EQ(sim::TheMenus().size(), 6u);
  EXPECT_TRUE(Report().empty());
}

}  // namespace

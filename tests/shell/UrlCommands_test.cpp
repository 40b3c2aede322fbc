// "url.txt" and the commands that read it: web shop, Support and Help; and the About dialog.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InputOutput/File.hpp"
#include "shell/HelpDialog.hpp"
#include "shell/UrlIni.hpp"
#include "sim/Dialogs.hpp"
#include "sim/OpenedDocuments.hpp"
#include "sim/ScriptedUser.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"

namespace {

using nlohmann::json;
using Lines = std::vector<std::string>;

// One [key=value] record to a line for each key the tests read. The values contain no blanks,
// because a value ends after its first word.
const char* const ShippedUrls =
    "[open_main=https://example.com/shop]\r\n"
    "[help_userguide_file_name=Guide.pdf]\r\n"
    "[help_youtube_videos=https://example.com/videos]\r\n"
    "[help_terrain_data_web_url=https://example.com/data]\r\n"
    "[support_main=https://example.com/support]\r\n";

class UrlCommandsTest : public AddOnTest {
protected:
  // The order matters: the base resets the host and connects the add-on, which StartAddOn relies
  // on, and the path is replaced last so that the commands look in the test's folder.
  void SetUp() override {
    AddOnTest::SetUp();
    StartAddOn();
    // The add-on's folder is the test's own: url.txt and the guide are the test's.
    sim::TheAddOn().path = TestFolder() + "/Tundrel.so";
  }
  void WriteUrls(const std::string& text) { WriteFile(TestFolder() + "/url.txt", text); }
  // RunScripted also expects NoError, a script without failure and no steps left over, so each Run
  // checks these too.
  void Run(Int16 menuId) { RunScripted(menuId); }
  // The command's dialog, answered with `actions`; its record as the host kept it.
  json RunDialog(Int16 menuId, int dialogId, const json& actions) {
    // Pushed before the command runs, because the dialog takes its answers while the command is
    // still under way.
    sim::TheUser().Push({{"dialog", {{"id", dialogId}, {"actions", actions}}}});
    Run(menuId);
    const json& log = sim::TheDialogs().log;
    // A command that showed no dialog gives a null value, so the caller's comparisons fail plainly
    // instead of reading the last element of an empty array.
    return log.empty() ? json() : log.back();
  }
  // Returns an object on the host's heap, owned by the pointer. As a local of the test it is gone
  // before TearDown looks for memory left over.
  HostHeapPtr<url_ini> ReadUrls(const std::string& text) {
    WriteUrls(text);
    HostHeapPtr<url_ini> t_url = NewOnHostHeap<url_ini>();
    // EXPECT and not ASSERT, since GoogleTest's ASSERT macros return without a value and so cannot
    // be used in a function that returns one.
    EXPECT_NE(t_url, nullptr);
    EXPECT_TRUE(t_url->init()) << t_url->error_text;
    return t_url;
  }
};

// ---------------------------------------------------------------------------------------------
// Reading url.txt.

// What url.txt's text gives each of its keys.
struct UrlFieldsCase {
  const char* name;
  std::string text;
  std::string open_main;
  std::string help_userguide_file_name;
  std::string help_youtube_videos;
  std::string help_terrain_data_web_url;
  std::string support_main;
};

void PrintTo(const UrlFieldsCase& c, std::ostream* out) { *out << c.name; }

class UrlFieldsTest : public UrlCommandsTest, public ::testing::WithParamInterface<UrlFieldsCase> {};

TEST_P(UrlFieldsTest, EachKeyHoldsItsValue) {
  const UrlFieldsCase& c = GetParam();
  HostHeapPtr<url_ini> t_url = ReadUrls(c.text);
  EXPECT_EQ(std::string(t_url->open_main), c.open_main);
  EXPECT_EQ(std::string(t_url->help_userguide_file_name), c.help_userguide_file_name);
  EXPECT_EQ(std::string(t_url->help_youtube_videos), c.help_youtube_videos);
  EXPECT_EQ(std::string(t_url->help_terrain_data_web_url), c.help_terrain_data_web_url);
  EXPECT_EQ(std::string(t_url->support_main), c.support_main);
  EXPECT_STREQ(t_url->error_text, "");
}

// With 39 fillers in front, open_main is record 40 and support_main record 41. The case expects
// the first to be read and the second to stay empty.
std::string FortyOneRecords() {
  std::string text;
  for (int k = 0; k < 39; ++k) text += "[filler_" + std::to_string(k) + "=x]\r\n";
  return text + "[open_main=https://example.com/fortieth]\r\n[support_main=https://example.com/forty-first]\r\n";
}

const std::string LongestAddress = "https://example.com/" + std::string(MiniIniValueChars - 1 - 20, 'a');

// In the first case "User Guide.pdf" gives "User", since the blank ends the value, and leading
// blanks or tabs are skipped. A value of blanks only gives the empty text, and a record with an
// unknown key is passed over without an error.
INSTANTIATE_TEST_SUITE_P(
    Texts, UrlFieldsTest,
    ::testing::Values(
        // Values are their first word, and the last record of a key wins.
        UrlFieldsCase{"first_word_and_last_record",
                      "[open_main=  first second]\r\n"
                      "[help_userguide_file_name=User Guide.pdf]\r\n"
                      "[help_youtube_videos=\thttps://example.com/v\tx]\r\n"
                      "[support_main=https://example.com/old]\r\n"
                      "[Support_main=https://example.com/case]\r\n"
                      "[support_main=https://example.com/new]\r\n"
                      "[unknown_key=https://example.com/unknown]\r\n"
                      "[help_terrain_data_web_url=   ]\r\n",
                      "first", "User", "https://example.com/v", "", "https://example.com/new"},
        // Only forty records are read.
        UrlFieldsCase{"forty_records", FortyOneRecords(), "https://example.com/fortieth", "", "", "", ""},
        UrlFieldsCase{"value_of_the_longest_length", "[open_main=" + LongestAddress + "]", LongestAddress, "", "", "",
                      ""}),
    [](const ::testing::TestParamInfo<UrlFieldsCase>& info) { return std::string(info.param.name); });

TEST_F(UrlCommandsTest, TheShippedFileNamesTheGuideBuiltBesideTheAddOn) {
  // Replaces the test's folder, set in SetUp, with the one the add-on was built into, so the
  // url.txt and guide read here are the built ones.
  sim::TheAddOn().path = AddOnFolder() + "/Tundrel.so";
  HostHeapPtr<url_ini> t_url = NewOnHostHeap<url_ini>();
  ASSERT_TRUE(t_url->init()) << t_url->error_text;
  for (const char* address : {t_url->open_main, t_url->help_youtube_videos, t_url->help_terrain_data_web_url,
                              t_url->support_main})
    EXPECT_EQ(std::string(address).rfind("https://example.com/", 0), 0u) << address;
  std::string guide = ReadFile(AddOnFolder() + "/" + t_url->help_userguide_file_name);
  EXPECT_EQ(guide.rfind("%PDF-1.4\n", 0), 0u);
  EXPECT_NE(guide.find("(Tundrel User Guide) Tj"), std::string::npos);
  // Every object stands where the cross-reference table says it does.
  size_t xref = std::stoul(guide.substr(guide.rfind("startxref\n") + 10));
  // "startxref\n" is ten characters long, and the number after it is the table's byte offset. The
  // walk below counts from that place, so the test stops if the table is not there.
  ASSERT_EQ(guide.compare(xref, 5, "xref\n"), 0);
  // A cross-reference entry is 20 bytes: ten digits of offset, a blank, five of generation, a
  // blank, the letter n or f, and two bytes of line end. Entry 0 heads the list of free objects,
  // so adding 20 leads to object 1.
  size_t entry = guide.find("0000000000 65535 f \n", xref) + 20;
  // Eleven bytes into an entry come the generation and the letter, and the walk goes on while they
  // mark an object in use.
  for (int object = 1; guide.compare(entry + 11, 7, "00000 n") == 0; ++object, entry += 20) {
    size_t offset = std::stoul(guide.substr(entry, 10));
    // The 8 characters compared are the length of "1 0 obj" with its line end, which fits object
    // numbers of one digit, 1 to 9.
    EXPECT_EQ(guide.compare(offset, 8, std::to_string(object) + " 0 obj\n"), 0) << object;
  }
  // A damaged entry would end the loop as well, so this makes sure that it ran up to the end of
  // the table.
  EXPECT_EQ(guide.compare(entry, 8, "trailer\n"), 0);
}

// ---------------------------------------------------------------------------------------------
// The web shop and Support.

TEST_F(UrlCommandsTest, WebShopAndSupportOpenTheirAddressesInEitherLanguage) {
  WriteUrls(ShippedUrls);
  // Each command has two menu ids, 20 apart, one for each language: 32501 and 32521 for the shop,
  // 32505 and 32525 for Support.
  const struct {
    Int16 menuId;
    const char* address;
  } commands[] = {{32501, "https://example.com/shop"},
                  {32521, "https://example.com/shop"},
                  {32505, "https://example.com/support"},
                  {32525, "https://example.com/support"}};
  // Grows with the loop because the record of opened documents is not cleared between commands.
  // Comparing the whole list also shows a command that opened something twice.
  Lines expected;
  for (const auto& c : commands) {
    Run(c.menuId);
    expected.push_back(c.address);
    EXPECT_EQ(sim::OpenedDocuments(), expected) << c.menuId;
  }
  EXPECT_EQ(Report(), Lines{});
}

TEST_F(UrlCommandsTest, AMissingKeyOpensTheEmptyText) {
  WriteUrls("[help_youtube_videos=https://example.com/videos]");
  Run(32501);
  // One opening with an empty text, which is not the same as Lines{}, no opening at all. The
  // missing key is not reported as an error either.
  EXPECT_EQ(sim::OpenedDocuments(), Lines{""});
  EXPECT_EQ(Report(), Lines{});
}

// url.txt cannot be read: the command's error point and nothing opened or shown.
struct UnreadableCase {
  const char* name;
  const char* content;  // null: no file
  const char* fault;    // a host operation that fails, or null
  const char* reason;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

class UnreadableUrlFileTest : public UrlCommandsTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableUrlFileTest, EachCommandReportsItsErrorPointAndOpensNothing) {
  const UnreadableCase& c = GetParam();
  if (c.content != nullptr) WriteUrls(c.content);
  const struct {
    Int16 menuId;
    const char* command;
  } commands[] = {{32501, "MenuWebsiteLogin"}, {32505, "MenuSupportOpen"}, {32504, "MenuHelpOpen"}};
  for (const auto& command : commands) {
    // Each command is judged by its own report, so the lines of the one before must go.
    sim::TheOutput().report.clear();
    // Set again in every round, because each command reads url.txt for itself and has to meet the
    // fault.
    if (c.fault != nullptr) Faults().FailAt(c.fault, 1, IO::AccessDenied);
    Run(command.menuId);
    // The line names the calls from the outside in: the command, t_url->init(), url_ini::init(),
    // and then the reason from the reading.
    EXPECT_EQ(Report(), Lines{std::string("Error point: TUNDREL / ") + command.command +
                              "() / t_url->init() / url_ini::init() / " + c.reason});
  }
  // Neither record is cleared in the loop, so one look here covers all three commands.
  EXPECT_EQ(sim::OpenedDocuments(), Lines{});
  EXPECT_EQ(sim::TheDialogs().log, json::array());
}

// The missing file and the empty one are both noticed when the length is asked for, so their
// reasons name GetDataLength. With open_refused the content is good and only the host's Open
// fails.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableUrlFileTest,
    ::testing::Values(
        UnreadableCase{"missing", nullptr, nullptr,
                       "MiniIniConfigRead# IO::File::GetDataLength *-2130640640:FileNotFound:File is not found, "
                       "connection failed.*"},
        UnreadableCase{"empty", "", nullptr,
                       "MiniIniConfigRead# IO::File::GetDataLength - Illegal file length (0 bytes)"},
        UnreadableCase{"open_refused", ShippedUrls, "IO::File::Open",
                       "MiniIniConfigRead# IO::File::Open *-2130640638:AccessDenied:Access to file or file data is "
                       "denied.*"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Help.

TEST_F(UrlCommandsTest, HelpOpensItsThreeLinksAndStaysOpenUntilOk) {
  WriteUrls(ShippedUrls);
  // The guide has to exist, because the link to a file that is not there opens nothing.
  WriteFile(TestFolder() + "/Guide.pdf", "%PDF-1.4\n");
  json dialog =
      RunDialog(32504, 32503, {{{"click", 3}}, {{"click", 5}}, {{"click", 7}}, {{"click", 5}}, {{"click", 1}}});
  EXPECT_EQ(dialog["closed_by"], 1);
  EXPECT_EQ(dialog["title"], "Help");
  // The guide's name is joined to the add-on's folder, while the web addresses are opened as they
  // stand. Item 5 was clicked twice and opens its page twice.
  EXPECT_EQ(sim::OpenedDocuments(), (Lines{TestFolder() + "/Guide.pdf", "https://example.com/videos",
                                           "https://example.com/data", "https://example.com/videos"}));
  EXPECT_EQ(Report(), Lines{});
}

TEST_F(UrlCommandsTest, ALinkLeavesHelpOpen) {
  WriteUrls(ShippedUrls);
  // Run through RunMenuCommand because the script is meant to fail here, which RunScripted would
  // count as a test failure.
  EXPECT_EQ(RunMenuCommand(32504, {{{"dialog", {{"id", 32503}, {"actions", {{{"click", 5}}}}}}}}), NoError);
  // The script has no click on OK. The simulated user complains only because the dialog is still
  // waiting after the link, and that is the proof wanted.
  EXPECT_EQ(sim::TheUser().Error(),
            "dialog 32503 \"Help\": the script's actions ended, but the dialog is still open");
  EXPECT_EQ(sim::OpenedDocuments(), Lines{"https://example.com/videos"});
}

TEST_F(UrlCommandsTest, NorwegianHelpShowsItsOwnTexts) {
  sim::Settings().language = "NOR";
  WriteUrls(ShippedUrls);
  // The same menu id as in the English test; the language alone makes it dialog 32523 instead of
  // 32503.
  json dialog = RunDialog(32504, 32523, {{{"click", 1}}});
  EXPECT_EQ(dialog["title"], "Hjelp");
  EXPECT_EQ(dialog["texts"]["3"], "Åpne leveransebeskrivelse (pdf)");
  EXPECT_EQ(dialog["texts"]["5"], "Opplæringsvideoer (web)");
}

TEST_F(UrlCommandsTest, AGuideThatIsNotThereOpensNothingAndSaysNothing) {
  for (const char* record : {"[help_userguide_file_name=Guide.pdf]", "[help_userguide_file_name=User Guide.pdf]"}) {
    WriteUrls(record);
    // In the second round a file with the full name is there, but the value read is only "User",
    // so the link still finds nothing to open.
    WriteFile(TestFolder() + "/User Guide.pdf", "%PDF-1.4\n");
    RunDialog(32504, 32503, {{{"click", 3}}, {{"click", 1}}});
    EXPECT_EQ(sim::OpenedDocuments(), Lines{}) << record;
    EXPECT_EQ(Report(), Lines{}) << record;
  }
}

// The guide's location cannot be made: one report each, nothing opened.
TEST_F(UrlCommandsTest, TheGuidesLocationFailuresAreReported) {
  HostHeapPtr<url_ini> t_url = ReadUrls("[help_userguide_file_name=Guide.pdf]");
  WriteFile(TestFolder() + "/Guide.pdf", "%PDF-1.4\n");

  // The function is called directly with url.txt already read, so the fault can only strike where
  // the guide's path is made.
  Faults().FailAt("ACAPI_GetOwnLocation", 1, APIERR_GENERAL);
  MenuHelpOpen_UserGuide(*t_url);
  EXPECT_EQ(Report().back(),
            "MenuHelpOpen_UserGuide# query IO::FileSystem::ApplicationFilePath *-2130313215:APIERR_GENERAL:General "
            "error code.*");

  // The root has no folder above it: the path query now succeeds and the next step, finding the
  // folder, is the one that fails.
  sim::TheAddOn().path = "/";
  MenuHelpOpen_UserGuide(*t_url);
  EXPECT_EQ(Report().back(), "MenuHelpOpen_UserGuide# query IO::FileSystem::ApplicationFolder *-2130640894:"
                             "LocationErrors:Unknown LocationErrors*");

  // A good path again, so that only the guide's name can be at fault below.
  sim::TheAddOn().path = TestFolder() + "/Tundrel.so";
  for (const char* name : {"", "../Guide.pdf"}) {
    // Written straight into the field to avoid another read of url.txt; snprintf keeps it within
    // UrlTextChars, terminator included.
    std::snprintf(t_url->help_userguide_file_name, UrlTextChars, "%s", name);
    MenuHelpOpen_UserGuide(*t_url);
    EXPECT_EQ(Report().back(), "MenuHelpOpen_UserGuide# IO::FileSystem::ApplicationFolder + path3 *-2130640895:"
                               "LocationErrors:Unknown LocationErrors*")
        << name;
  }
  // One report for the failed query, one for the folder and one for each of the two names. The
  // report is not cleared in between, which is why the checks above look at its last line.
  EXPECT_EQ(Report().size(), 4u);
  EXPECT_EQ(sim::OpenedDocuments(), Lines{});
}

// ---------------------------------------------------------------------------------------------
// About.

TEST_F(UrlCommandsTest, AboutShowsTheVersionAndDateInBothLanguagesAndOnlyOkCloses) {
  const struct {
    const char* language;
    int dialogId;
    const char* title;
    const char* version;
  } languages[] = {{"ENG", 32504, "About Tundrel", "Plug-in version: 3.0.5"},
                   {"NOR", 32524, "Om Tundrel", "Plug-in versjon: 3.0.5"}};
  for (const auto& l : languages) {
    // Must be set before the command runs, since menu id 32506 leads to dialog 32504 or 32524
    // according to the language.
    sim::Settings().language = l.language;
    json dialog = RunDialog(32506, l.dialogId, {{{"expect", 4}, {"text", l.version}},
                                                {{"expect", 5}, {"text", "Plug-in date: 2025.10.15"}},
                                                {{"expect", 2}, {"text", l.title}},
                                                {{"return", 4}},
                                                {{"click", 1}}});
    EXPECT_EQ(dialog["title"], l.title) << l.language;
    // The script returns item 4 before it clicks 1, so a dialog that closed for any item would
    // show 4 here.
    EXPECT_EQ(dialog["closed_by"], 1) << l.language;
  }
  EXPECT_EQ(Report(), Lines{});
  EXPECT_EQ(sim::OpenedDocuments(), Lines{});
}

}  // namespace

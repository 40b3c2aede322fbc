/*
 * Checks the shell helpers: fitting text into fixed buffers, reading resource strings, choosing
 * files and folders, opening documents and starting programs. A test first sets its scene with
 * scripted answers, injected faults or files in the test's folder, then calls the helper and
 * compares the result with what the simulated host recorded. Answers are pushed before the chooser
 * is called, one for each dialog. The process tests start real children and look in /proc for any
 * left unreaped.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

#include "GSRoot/MemoryManager.hpp"
#include "shell/FileChooser.hpp"
#include "shell/Process.hpp"
#include "shell/ResourceStrings.hpp"
#include "shell/ShellOpen.hpp"
#include "shell/TextConversion.hpp"
#include "sim/Dialogs.hpp"
#include "sim/FileTypes.hpp"
#include "sim/OpenedDocuments.hpp"
#include "sim/ScriptedUser.hpp"
#include "sim/TextCodes.hpp"
#include "sim/WholeFile.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"

namespace {

namespace fs = std::filesystem;

class ShellUtilitiesTest : public AddOnTest {
protected:
  IO::Location At(const std::string& path) { return IO::Location(GS::UniString(path.c_str(), GS::CC_UTF8)); }
};

TEST_F(ShellUtilitiesTest, AnsiToUnicodeStaysInItsBuffer) {
  // 150 letters of two bytes make 300 bytes, so the cut falls inside a letter: 127 whole letters,
  // the broken one and the terminator give the 129 below.
  std::string twoByteLetters;
  for (int k = 0; k < 150; ++k) twoByteLetters += "\xC3\xB8";
  const struct {
    std::string text;
    // The count includes the terminator and stops at 256: "abc" gives 4, 255 letters give 256, and
    // so do 300.
    Int32 count;
  } cases[] = {
      {"abc", 4},
      {"", 1},
      {std::string(254, 'a'), 255},
      {std::string(255, 'a'), 256},
      {std::string(300, 'a'), 256},
      // Two bytes a letter: 255 bytes give 127 letters and a broken one.
      {twoByteLetters, 129},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.size());
    // 400 units where at most 256 may be written: the '#' beyond them shows any overrun in the
    // loop below.
    std::vector<GS::UniChar> buffer(400, u'#');
    Int32 count = -1;
    AnsiToUnicode(c.text.c_str(), buffer.data(), &count);
    EXPECT_EQ(count, c.count);
    // Slot 255 must be zero even after "abc", whose own terminator is in slot 3.
    EXPECT_EQ(buffer[255], 0);
    EXPECT_EQ(buffer[count - 1], 0);
    for (size_t k = 256; k < buffer.size(); ++k) ASSERT_EQ(buffer[k], u'#') << k;
  }
  std::vector<GS::UniChar> buffer(256, u'#');
  Int32 count = 0;
  AnsiToUnicode("abc", buffer.data(), &count);
  EXPECT_EQ(std::u16string(buffer.data()), u"abc");
}

TEST_F(ShellUtilitiesTest, AnsiToUnicodeOutOfMemory) {
  // The conversion makes this call at least twice, and a failure at either must end the same way:
  // count 0, not the 1 that stands for a converted empty text, and an empty string in the buffer.
  for (int nth : {1, 2}) {
    SCOPED_TRACE(nth);
    std::vector<GS::UniChar> buffer(256, u'#');
    Int32 count = -1;
    Faults().FailAt("CHANSI2Unicode", nth, APIERR_MEMFULL);
    AnsiToUnicode("abc", buffer.data(), &count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_FALSE(sim::TheConversionCache().held);
  }
}

TEST_F(ShellUtilitiesTest, NamesAreCutAtACharacterBoundary) {
  const std::u16string clef = u"\U0001D11E";  // two units, four bytes
  const struct {
    std::u16string text;
    // Neither limit includes a terminator, and each cuts by its own measure: with 3 and 3, "abø"
    // keeps all three units but only the bytes "ab", because ø would need bytes three and four.
    USize maxUnits;
    size_t maxBytes;
    std::u16string units;  // what CopyWholeUnits keeps
    std::string bytes;     // what ToSystemBytes keeps
  } cases[] = {
      {u"Tundrel", 255, 255, u"Tundrel", "Tundrel"},
      {u"", 3, 3, u"", ""},
      {u"abcd", 3, 3, u"abc", "abc"},
      {u"ab\u00F8", 3, 3, u"ab\u00F8", "ab"},  // 'ø' is one unit and two bytes
      {u"ab" + clef, 3, 5, u"ab", "ab"},
      {u"ab" + clef, 4, 6, u"ab" + clef, "ab\xF0\x9D\x84\x9E"},
      {u"a\u00F8\u00F8", 2, 4, u"a\u00F8", "a\xC3\xB8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxUnits);
    // One unit more for the terminator, at index maxUnits at the latest, and one as a guard behind
    // it.
    std::vector<GS::UniChar> buffer(c.maxUnits + 2, u'#');
    const GS::UniString text{std::u16string(c.text)};
    EXPECT_EQ(CopyWholeUnits(text, buffer.data(), c.maxUnits), c.units.size());
    EXPECT_EQ(std::u16string(buffer.data()), c.units);
    EXPECT_EQ(buffer[c.maxUnits + 1], u'#') << "nothing written past the terminator's place";
    EXPECT_EQ(ToSystemBytes(text, c.maxBytes), c.bytes);
  }
}

TEST_F(ShellUtilitiesTest, ResourceStrings) {
  EXPECT_EQ(GetResUniString(32503, 2).ToUtf8(), "Settings^32713^E3");
  EXPECT_TRUE(GetResUniString(32503, 3).IsEmpty());
  EXPECT_TRUE(GetResUniString(31999, 1).IsEmpty());
  // Unlike GetResUniString, which answers a missing item with an empty string, this one returns
  // null.
  char* item = GetResString(32000, 1);
  ASSERT_NE(item, nullptr);
  EXPECT_STREQ(item, "Tundrel");
  // The string belongs to the caller, who has to give the memory back.
  BMKillPtr(&item);
  EXPECT_EQ(GetResString(32000, 3), nullptr);
  // The item read a moment ago now gives null, so a caller cannot tell a missing string from a
  // failed allocation.
  Faults().FailAt("BMAllocatePtr", 1, APIERR_MEMFULL);
  EXPECT_EQ(GetResString(32000, 1), nullptr);
}

TEST_F(ShellUtilitiesTest, ChooseFolder) {
  fs::create_directories(TestFolder() + "/maps");
  WriteFile(TestFolder() + "/maps/area.zip", "x");
  const struct {
    nlohmann::json answer;
    std::string location;
  } cases[] = {
      {TestFolder() + "/maps", TestFolder() + "/maps"},
      {TestFolder() + "/maps/area.zip", TestFolder() + "/maps"},  // a file chosen: its folder
      {nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.dump());
    sim::TheUser().Push({{"folder", c.answer}});
    // A location that is already filled shows that the null answer, a cancelled dialog, empties it
    // rather than leaving it as it was.
    IO::Location location = At("/somewhere");
    ChooseFolder(location);
    EXPECT_EQ(location.ToDisplayText().ToUtf8(), c.location);
    EXPECT_FALSE(sim::TheUser().Failed()) << sim::TheUser().Error();
  }
}

TEST_F(ShellUtilitiesTest, ChooseZipFileRegistersTheTypeOnce) {
  WriteFile(TestFolder() + "/North.West.zip", "x");
  sim::TheUser().Push({{"file", TestFolder() + "/North.West.zip"}});
  sim::TheUser().Push({{"file", nullptr}});
  IO::Location location;
  ChooseZipFile(location);
  EXPECT_EQ(location.ToDisplayText().ToUtf8(), TestFolder() + "/North.West.zip");
  // The location still holds the first file here, so the empty result comes from the cancelled
  // dialog.
  ChooseZipFile(location);
  EXPECT_TRUE(location.IsEmpty());
  ASSERT_EQ(sim::TheFileTypes().size(), 1u);
  EXPECT_EQ(sim::TheFileTypes()[0].manager, "tundrel_file_manager");
  EXPECT_EQ(sim::TheFileTypes()[0].type.GetExtension(), "zip");
  EXPECT_EQ(sim::TheDialogs().log[0]["filters"], nlohmann::json({"*.zip"}));
  // This has to stand before the next answer, which is refused on purpose and leaves an error with
  // the scripted user.
  EXPECT_FALSE(sim::TheUser().Failed()) << sim::TheUser().Error();

  // The filter offers .zip files only.
  WriteFile(TestFolder() + "/notes.txt", "x");
  sim::TheUser().Push({{"file", TestFolder() + "/notes.txt"}});
  ChooseZipFile(location);
  EXPECT_TRUE(location.IsEmpty());
  EXPECT_NE(sim::TheUser().Error().find("is not offered by the dialog's filters"), std::string::npos);
}

TEST_F(ShellUtilitiesTest, OpeningGoesToTheSystemsOpener) {
  std::string guide = TestFolder() + "/User Guide.pdf";
  WriteFile(guide, "%PDF");
  EXPECT_TRUE(FileExists(At(guide)));
  EXPECT_FALSE(FileExists(At(TestFolder() + "/missing.pdf")));
  // A folder exists but does not count as a file.
  EXPECT_FALSE(FileExists(At(TestFolder())));
  EXPECT_TRUE(OpenLocationWithShell(At(guide)));
  EXPECT_FALSE(OpenLocationWithShell(At(TestFolder() + "/missing.pdf")));
  // Quotes, spaces and $(x) must arrive as one unchanged argument; a shell in between would split
  // or expand them.
  ShellOpen("https://example.com/shop?a=1&b='2' $(x)");
  ShellOpen("");
  // The missing file is not in the list: it was refused before the opener was reached.
  EXPECT_EQ(sim::OpenedDocuments(), (std::vector<std::string>{guide, "https://example.com/shop?a=1&b='2' $(x)", ""}));
  EXPECT_EQ(sim::ProjectJson()["opened"].size(), 3u);
}

// Children of this process that have ended and not been reaped. A thread or a child that is
// gone by the time its file is read (ESRCH, ENOENT) holds no zombie.
std::vector<std::string> Zombies() {
  std::vector<std::string> zombies;
  // Linux lists children under the thread that started them, so the main thread's list alone could
  // miss some.
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::string list;
    if (sim::ReadWholeFile((task.path() / "children").string(), &list) != 0) continue;
    std::istringstream children(list);
    for (std::string pid; children >> pid;) {
      std::string stat;
      if (sim::ReadWholeFile("/proc/" + pid + "/stat", &stat) != 0) continue;
      // The program's name stands in parentheses and may itself contain blanks or a ')', so the
      // state is looked for after the last one: "123 (sh) Z 1" gives " Z ".
      size_t end = stat.rfind(')');
      if (end != std::string::npos && stat.compare(end + 1, 3, " Z ") == 0) zombies.push_back(pid);
    }
  }
  return zombies;
}

// An opener that stays as long as its viewer is open does not hold the host up, and what has
// ended leaves no zombie behind.
TEST_F(ShellUtilitiesTest, OpeningReturnsWhileTheOpenerRuns) {
  const std::string bin = TestFolder() + "/slow";
  const std::string pidFile = TestFolder() + "/opener.pid";
  fs::create_directories(bin);
  // The pid is written under another name and then moved, so the file never appears half written.
  // exec keeps the pid, which makes the recorded number that of the sleep itself.
  WriteFile(bin + "/xdg-open", "#!/bin/sh\necho $$ > \"$PID_FILE.part\"\nmv \"$PID_FILE.part\" \"$PID_FILE\"\nexec sleep 20\n");
  fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
  const std::string path = std::getenv("PATH");
  // The slow opener is found first, while the rest of PATH still supplies mv and sleep to its
  // script.
  setenv("PATH", (bin + ":" + path).c_str(), 1);
  setenv("PID_FILE", pidFile.c_str(), 1);
  std::string guide = TestFolder() + "/Guide.pdf";
  WriteFile(guide, "%PDF");
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    // Otherwise the second round would read the pid of the first round's opener.
    fs::remove(pidFile);
    const auto start = std::chrono::steady_clock::now();
    if (k == 0) {
      ShellOpen("https://example.com/videos");
    } else {
      EXPECT_TRUE(OpenLocationWithShell(At(guide)));
    }
    // The opener sleeps 20 seconds, so a call that waited for it would go well past the limit of
    // 10.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "the call waited for the opener";
    for (int wait = 0; wait < 1000 && !fs::exists(pidFile); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const pid_t opener = pid_t(std::stol(ReadFile(pidFile)));
    // Signal 0 delivers nothing and only tells whether the process exists.
    EXPECT_EQ(::kill(opener, 0), 0) << "the opener still runs";
    EXPECT_TRUE(Zombies().empty());
    ::kill(opener, SIGKILL);
  }
  setenv("PATH", (TestFolder() + "/nowhere").c_str(), 1);
  EXPECT_FALSE(OpenLocationWithShell(At(guide))) << "no opener to start";
  setenv("PATH", path.c_str(), 1);
  EXPECT_TRUE(Zombies().empty());
}

TEST_F(ShellUtilitiesTest, SplitCommandLine) {
  const struct {
    const char* line;
    // A doubled quote inside quotes is one quote character, so "say ""hi""" becomes say "hi".
    // Quotes may open in the middle of a word, an unclosed one runs to the end of the line, and
    // backslashes, $ and ; are ordinary characters.
    std::vector<std::string> argv;
  } cases[] = {
      {"prog a b", {"prog", "a", "b"}},
      {"  prog   a\tb  ", {"prog", "a", "b"}},
      {"prog \"a b\" c", {"prog", "a b", "c"}},
      {"prog \"\"", {"prog", ""}},
      {"prog \"say \"\"hi\"\"\"", {"prog", "say \"hi\""}},
      {"prog a\"b c\"d", {"prog", "ab cd"}},
      {"prog C:\\Maps\\x.zip", {"prog", "C:\\Maps\\x.zip"}},
      {"prog \"unclosed a", {"prog", "unclosed a"}},
      {"prog $(rm -rf x); y", {"prog", "$(rm", "-rf", "x);", "y"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(OS::SplitCommandLine(c.line), c.argv);
  }
}

TEST_F(ShellUtilitiesTest, RunCommandLineHiddenWaitsForTheProgram) {
  std::string recorder = TestFolder() + "/record.sh";
  std::string out = TestFolder() + "/args.txt";
  // The pause makes a call that does not wait return before args.txt is written, and the bar after
  // each argument shows where it ends.
  WriteFile(recorder, "#!/bin/sh\nsleep 0.1\nprintf '%s|' \"$@\" > \"$OUT\"\n");
  fs::permissions(recorder, fs::perms::owner_all);
  setenv("OUT", out.c_str(), 1);
  RunCommandLineHidden(GS::UniString((recorder + " one \"two three\" $(four)").c_str(), GS::CC_UTF8));
  // Nothing of the command line reached a shell, and the call returned after the program ended.
  EXPECT_EQ(ReadFile(out), "one|two three|$(four)|");
  // A program that does not start passes in silence and leaves nothing to wait for.
  RunCommandLineHidden("no-such-program-anywhere arg");
  EXPECT_TRUE(Report().empty());
  EXPECT_TRUE(Zombies().empty());
  // -1 stands for a program that could not be started; otherwise the result is the program's exit
  // code.
  EXPECT_EQ(OS::SpawnAndWait({"no-such-program-anywhere"}, true), -1);
  EXPECT_EQ(OS::SpawnAndWait({"sh", "-c", "exit 3"}, true), 3);
}

}  // namespace

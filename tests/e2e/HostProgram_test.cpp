// The host program on the built add-on, as a person or another tool runs it.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/HostSim.hpp"

namespace {

class HostProgramTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = FreshRunFolder("e2e");
  }

  // The stream is a temporary, closed at the end of its statement, so the text is wholly on disk
  // before the returned path reaches the program.
  std::string WriteScript(const std::string& name, const std::string& text) {
    std::string path = folder + "/" + name;
    std::ofstream(path) << text;
    return path;
  }

  // Parsing throws when the file is missing or is not JSON, which gtest reports as a failure of
  // the test; the callers assert the exit code first, so that a failed run shows its own output
  // instead.
  nlohmann::json Project(const std::string& out) {
    std::ifstream in(out + "/project.json");
    return nlohmann::json::parse(in);
  }

  // The tests put this path between single quotes in their command lines, so it must hold no
  // single quote itself.
  std::string folder;
};

TEST_F(HostProgramTest, LoadsTheAddOnAndWritesTheProjectInBothLanguages) {
  std::string session = std::string(TUNDREL_SOURCE_DIR) + "/tests/e2e/sessions/menus.json";
  for (std::string lang : {"ENG", "NOR"}) {
    std::string out = folder + "/out-" + lang;
    ShellRun run = RunHostSim("--lang " + lang + " --script '" + session + "' --out '" + out + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json project = Project(out);
    EXPECT_EQ(project["addon"]["name"], "Tundrel");
    // An assertion rather than an expectation, because the lines below index the array, and a
    // non-const json array grows with nulls when indexed past its end.
    ASSERT_EQ(project["menus"].size(), 6u);
    EXPECT_EQ(project["menus"][0]["item"], lang == "NOR" ? "Åpne veltra^32711^E3" : "Open veltra^32711^E3");
    EXPECT_EQ(project["menus"][2]["flags"], 3);
    for (const char* key : {"report", "debug", "undo_steps", "elements", "attributes", "libraries", "library_parts",
                            "geolocation", "stories", "alerts", "opened", "solid_links"})
      EXPECT_TRUE(project.contains(key)) << key;
    EXPECT_TRUE(std::filesystem::exists(out + "/report.txt"));
    std::ifstream plan(out + "/plan.svg");
    std::string svg((std::istreambuf_iterator<char>(plan)), std::istreambuf_iterator<char>());
    // rfind from position 0 can match only at the very start, so this asks for a prefix.
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u) << "the plan beside project.json";
    EXPECT_NE(svg.find(">No elements</text>"), std::string::npos);
  }
}

// The name becomes both the script's file name and the test's suffix, so it keeps to letters,
// digits and underscores, as gtest requires. The message is a part of the output to look for, not
// the whole of it.
struct BadSession {
  const char* name;
  const char* script;
  const char* message;
};

// WithParamInterface adds only GetParam; TestWithParam would bring in a second ::testing::Test
// beside the fixture's.
class BadSessionTest : public HostProgramTest, public ::testing::WithParamInterface<BadSession> {};

TEST_P(BadSessionTest, EndsWithAClearErrorAndANonZeroExit) {
  const BadSession& c = GetParam();
  std::string script = WriteScript(std::string(c.name) + ".json", c.script);
  ShellRun run = RunHostSim("--script '" + script + "' --out '" + folder + "/out'");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
}

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of BadSession.
// Without it a failing case would be printed as the struct's raw bytes.
void PrintTo(const BadSession& c, std::ostream* out) { *out << c.name; }
INSTANTIATE_TEST_SUITE_P(
    Sessions, BadSessionTest,
    ::testing::Values(BadSession{"unknown_command", R"({"steps":[{"menu":"Print"}]})", "unknown menu command: Print"},
                      BadSession{"not_json", "{steps", "must be a JSON object"},
                      BadSession{"two_keys", R"({"steps":[{"menu":"About","alert":1}]})", "one key"},
                      BadSession{"left_over", R"({"steps":[{"menu":"#1"},{"alert":{"answer":1}}]})",
                                 "left over"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the program cannot take ends it with one line naming the reason, writing nothing.
TEST_F(HostProgramTest, RefusedInvocationsEndWithOneLine) {
  // 200000 open brackets could exhaust the stack of a parser that recurses once per level; the
  // program has to answer with its limit of 64 instead.
  const std::string deep = WriteScript("deep.json", "{\"steps\": [" + std::string(200000, '[') +
                                                        std::string(200000, ']') + "]}");
  const std::string package = folder + "/North.zip";
  // Two bytes are no readable archive, so the import cases below also show that a bad project name
  // is reported ahead of a bad package.
  std::ofstream(package) << "PK";
  // From the output folder, ../../Outside leads to the parent of this test's folder. A file left
  // there by an earlier run would fail the last check of this test, so it goes first.
  std::filesystem::remove(folder + "/../Outside.zip");
  // The deep script comes twice: with --lang DEU the complaint is about the language, so that
  // option is judged before the script's nesting.
  const struct {
    std::string arguments;
    std::string message;
  } cases[] = {
      {"--script '" + folder + "' --out '" + folder + "/out'", "hostsim: the session script is not a file: " + folder},
      {"--script '" + deep + "' --out '" + folder + "/out'",
       "hostsim: the session script nests deeper than 64 levels: " + deep},
      {"--script '" + deep + "' --out '" + folder + "/out' --lang DEU", "hostsim: --lang takes ENG or NOR, not DEU"},
      {"import '" + package + "' --out '" + folder + "/out' --project ../../Outside",
       "hostsim: --project takes a plain folder name, not ../../Outside"},
      {"import '" + package + "' --out '" + folder + "/out' --project ..", "hostsim: --project takes a plain folder name, not .."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    ShellRun run = RunHostSim(c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    // The first line must equal the message, so nothing may be printed before it. With no newline
    // at all, find gives npos and substr takes the whole output.
    EXPECT_EQ(run.output.substr(0, run.output.find('\n')), c.message);
    // The cases share one output folder, so a case that creates it makes the later ones fail here
    // as well.
    EXPECT_FALSE(std::filesystem::exists(folder + "/out"));
  }
  EXPECT_FALSE(std::filesystem::exists(folder + "/../Outside.zip"));
}

// The models' trace is the add-on's standard output: a log beside the project, or with --print
// the terminal.
TEST_F(HostProgramTest, TheAddOnsOutputGoesToALogUnlessPrinted) {
  // The quote after --out is left open on purpose: each run adds its own subfolder and the closing
  // quote.
  const std::string import = "import '" + std::string(TUNDREL_SAMPLE_PACKAGE) + "' --out '" + folder;
  ShellRun quiet = RunHostSim(import + "/quiet'");
  ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
  EXPECT_EQ(quiet.output.find("Chunk ID:"), std::string::npos);
  std::ifstream log(folder + "/quiet/trace.log");
  std::string first;
  std::getline(log, first);
  EXPECT_EQ(first, "Chunk ID: 4d4d (CHUNK_M3DMAGIC)");
  ShellRun printed = RunHostSim(import + "/printed' --print");
  ASSERT_EQ(printed.exitCode, 0) << printed.output;
  EXPECT_FALSE(std::filesystem::exists(folder + "/printed/trace.log"));
  EXPECT_NE(printed.output.find("Chunk ID: 4d4d (CHUNK_M3DMAGIC)"), std::string::npos);
  EXPECT_NE(printed.output.find("Add-on: "), std::string::npos) << "the summary";
}

TEST_F(HostProgramTest, TimingsTellTheStartTheCommandsAndTheOutputApart) {
  const std::string session = std::string(TUNDREL_SOURCE_DIR) + "/tests/e2e/sessions/menus.json";
  const std::string timings = folder + "/timings.txt";
  ShellRun run = RunHostSim("--script '" + session + "' --out '" + folder + "/out' --timings '" + timings + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(timings);
  // Reading word by word fixes the order of the parts as well as their names.
  for (const char* part : {"start", "commands", "output"}) {
    std::string name;
    double seconds = -1;
    ASSERT_TRUE(in >> name >> seconds) << part;
    EXPECT_EQ(name, part);
    EXPECT_GE(seconds, 0) << part;
  }
  // This session's file must end after the three parts; the step lines of an import would be
  // caught here.
  std::string rest;
  EXPECT_FALSE(in >> rest) << rest;
}

// After the parts, each undoable step of an import with its own seconds, in the project's order.
TEST_F(HostProgramTest, TimingsNameEachUndoableStepInOrder) {
  const std::string timings = folder + "/timings.txt", out = folder + "/out";
  ShellRun run = RunHostSim("import '" + std::string(TUNDREL_SAMPLE_PACKAGE) + "' --out '" + out + "' --timings '" +
                            timings + "' --no-pictures");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(timings);
  std::string line;
  // The three parts' lines come first and are tested above; here they are only passed over.
  for (int part = 0; part < 3; ++part) ASSERT_TRUE(std::getline(in, line));
  std::vector<std::string> titles;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string word, title;
    double seconds = -1;
    ASSERT_TRUE(fields >> word >> seconds) << line;
    EXPECT_EQ(word, "step");
    EXPECT_GE(seconds, 0) << line;
    // A title may hold blanks, so it is read to the end of the line rather than with >>. Skipping
    // the white space first keeps the separating blank out of the title, which would otherwise
    // differ from the project's.
    std::getline(fields >> std::ws, title);
    titles.push_back(title);
  }
  const nlohmann::json project = Project(out);
  std::vector<std::string> expected;
  for (const auto& step : project["undo_steps"]) expected.push_back(step["title"]);
  // The fixed count keeps two empty lists from passing as equal, and shows a change in the number
  // of steps by itself.
  EXPECT_EQ(titles.size(), 7u);
  EXPECT_EQ(titles, expected);
}

TEST_F(HostProgramTest, MissingOptionsShowTheUsage) {
  ShellRun run = RunHostSim("--out x");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("usage: hostsim"), std::string::npos);
}

// Asked for, the usage is the whole answer: every option of both forms, nothing cut.
TEST_F(HostProgramTest, HelpShowsTheWholeUsageAndSucceeds) {
  for (const char* ask : {"--help", "-h"}) {
    SCOPED_TRACE(ask);
    ShellRun run = RunHostSim(ask);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.rfind("usage: hostsim", 0), 0u) << run.output;
    EXPECT_EQ(run.output.find("..."), std::string::npos) << run.output;
    // Searched from the import form onward, so an option named only in the script form above it
    // does not count. If that form is missing, find gives npos and substr throws, which fails the
    // test.
    const std::string import = run.output.substr(run.output.find("hostsim import"));
    for (const char* option : {"--project", "--as-settings", "--home", "--print", "--no-pictures", "--timings"})
      EXPECT_NE(import.find(option), std::string::npos) << option;
  }
}

TEST_F(HostProgramTest, AnImportSaysInOneLineWhereItWroteWhat) {
  const std::string out = folder + "/out";
  ShellRun run = RunHostSim("import '" + std::string(TUNDREL_SAMPLE_PACKAGE) + "' --out '" + out + "' --no-pictures");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json project = Project(out);
  // The numbers are taken from project.json, so the line is held to what was really written. The
  // closing words are fixed: the sample must import with no violation and no GDL error.
  const std::string expected = "hostsim: wrote " + out + " (project.json, report.txt, plan.svg): " +
                               std::to_string(project["elements"].size()) + " elements, " +
                               std::to_string(project["report"].size()) +
                               " report lines, no contract violations, no GDL errors\n";
  // Before it, only the update check's line of a machine without its service may stand.
  ASSERT_GE(run.output.size(), expected.size()) << run.output;
  // The size assertion above keeps this unsigned subtraction from wrapping round.
  EXPECT_EQ(run.output.substr(run.output.size() - expected.size()), expected);
  // The first "hostsim: " of the output must be the one that starts the expected line, so the
  // program has said nothing else under its own name.
  EXPECT_EQ(run.output.find("hostsim: "), run.output.size() - expected.size()) << run.output;
}

// The output's threads change nothing of what is written: the sample's buildings, generated parts
// and trees give the same project and plan from one thread as from many.
TEST_F(HostProgramTest, AnImportWritesTheSameBytesOnOneThreadAsOnMany) {
  // Both runs use the same two paths, emptied in between, so neither a path written into a file
  // nor anything kept in the home folder can make the results differ.
  const std::string out = folder + "/out", home = folder + "/home";
  std::map<std::string, std::string> first;
  for (const char* workers : {"1", "8"}) {
    SCOPED_TRACE(workers);
    std::filesystem::remove_all(out);
    std::filesystem::remove_all(home);
    // Run through the shell directly, since the number of workers is passed as an environment
    // variable before the command.
    const ShellRun run = RunShell(std::string("HOSTSIM_OUTPUT_WORKERS=") + workers + " '" + TUNDREL_ADDON_DIR +
                                  "/hostsim' import '" + TUNDREL_SAMPLE_PACKAGE + "' --out '" + out + "' --home '" +
                                  home + "' --no-pictures");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* file : {"project.json", "plan.svg", "report.txt"}) {
      std::ifstream in(out + "/" + file, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // The run with one worker stores the bytes and the run with eight is compared to them.
      // Comparing inside EXPECT_TRUE keeps gtest from printing two whole files on a difference.
      if (first.count(file) == 0)
        first[file] = bytes;
      else
        EXPECT_TRUE(bytes == first[file]) << file << " differs";
    }
  }
  // Equal files would prove little if the sample lacked the objects that the threads work on, so
  // their presence is checked as well.
  const nlohmann::json project = nlohmann::json::parse(first["project.json"]);
  std::set<std::string> parts;
  for (const nlohmann::json& e : project["elements"])
    if (e["type"] == "Object") parts.insert(e["library_part"].get<std::string>());
  for (const char* part : {"Tundrel_Building", "Tundrel_Birch_Tree", "Eksempelprosjekt_Veg"})
    EXPECT_EQ(parts.count(part), 1u) << part;
  EXPECT_NE(first["plan.svg"].find("class=\"outline\""), std::string::npos);
}

// The renderer's library is loaded for a picture alone, and one that cannot be loaded costs the run
// only its view.png: a line says why, and the project and scene.obj are written as ever.
TEST_F(HostProgramTest, TheRenderersLibraryIsLoadedOnlyForAPicture) {
  const std::string package = std::string("import '") + TUNDREL_SAMPLE_PACKAGE + "' --out '";
  for (const bool pictures : {false, true}) {
    SCOPED_TRACE(pictures);
    const std::string out = folder + (pictures ? "/with" : "/without");
    // LD_DEBUG=files makes glibc's loader report the libraries it opens, those loaded while the
    // program runs included, so the library's name in the output tells whether it was loaded.
    const ShellRun run = RunShell("LD_DEBUG=files '" + std::string(TUNDREL_ADDON_DIR) + "/hostsim' " + package + out +
                                  "'" + (pictures ? "" : " --no-pictures"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("libhostviewpng.so") != std::string::npos, pictures);
    EXPECT_EQ(std::filesystem::exists(out + "/view.png"), pictures);
  }

  // The host program alone in a folder of its own, without the library beside it.
  const std::string bin = folder + "/bin", out = folder + "/out";
  std::filesystem::create_directories(bin);
  // Only the executable is copied, so the add-on has to be named with --addon, and the renderer's
  // library is missing from the folder where the program looks for it.
  std::filesystem::copy_file(std::string(TUNDREL_ADDON_DIR) + "/hostsim", bin + "/hostsim");
  const ShellRun run = RunShell("'" + bin + "/hostsim' " + package + out + "' --addon '" + TUNDREL_ADDON_DIR +
                                "/Tundrel.so'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The text ends at the colon because the reason after it is not part of the check.
  EXPECT_NE(run.output.find("hostsim: no view.png: cannot load " + bin + "/libhostviewpng.so: "), std::string::npos)
      << run.output;
  EXPECT_FALSE(std::filesystem::exists(out + "/view.png"));
  EXPECT_TRUE(std::filesystem::exists(out + "/scene.obj"));
  EXPECT_TRUE(std::filesystem::exists(out + "/project.json"));
}

// The summary's columns line up on the terminal, where "å" and "ø" take one column each.
TEST_F(HostProgramTest, TheSummaryPadsItsColumnsByCharacters) {
  const std::string session = std::string(TUNDREL_SOURCE_DIR) + "/tests/e2e/sessions/menus.json";
  ShellRun run = RunHostSim("--lang NOR --script '" + session + "' --out '" + folder + "/out' --print");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json project = Project(folder + "/out");
  // Counts the bytes that begin a UTF-8 character and skips continuation bytes, whose top bits are
  // 10. "å" is C3 A5: C3 counts, A5 does not, so it makes one character of two bytes.
  auto characters = [](const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
  };
  bool wideItem = false;
  for (const auto& menu : project["menus"]) {
    // The item's text ends at the first '^', so "Åpne veltra^32711^E3" gives "Åpne veltra"; an
    // item without one is taken whole.
    const std::string item = menu["item"].get<std::string>().substr(0, menu["item"].get<std::string>().find('^'));
    const std::string head = "  " + menu["title"].get<std::string>() + " > " + item;
    const size_t at = run.output.find(head);
    ASSERT_NE(at, std::string::npos) << head;
    // On a last line without a newline the length becomes very large, and substr stops at the end
    // of the output.
    const std::string line = run.output.substr(at, run.output.find('\n', at) - at);
    const std::string prompt = menu["prompt"];
    // The prompt must close the line, as the check below takes all that stands before it for the
    // padded columns.
    ASSERT_EQ(line.substr(line.size() - prompt.size()), prompt) << line;
    // The prompt begins 22 characters and a space after the item's own column.
    EXPECT_EQ(characters(line.substr(0, line.size() - prompt.size())),
              characters("  " + menu["title"].get<std::string>() + " > ") + 23)
        << line;
    // "Åpne veltra" has 11 characters in 12 bytes, so padding by bytes would put its prompt one
    // column too early. Only such an item can tell the two ways of padding apart.
    wideItem = wideItem || characters(item) != item.size();
  }
  EXPECT_TRUE(wideItem) << "no item beyond ASCII, so the case is not shown";
}

}  // namespace

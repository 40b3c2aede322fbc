// Fault sweeps over whole commands: a clean run counts every host operation the command calls,
// then each call of each operation fails in a run of its own on a fresh host (once, from then on,
// or by throwing), and every run must leave the host as a careful add-on leaves it.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ACAPI/APIErrors.hpp"
#include "ImportSession.hpp"
#include "InputOutput/FileSystem.hpp"
#include "Tundrel/MenuCommandHandler.hpp"
#include "import/FolderListing.hpp"
#include "samplepkg/SamplePackage.hpp"
#include "shell/ConsoleCodePage.hpp"
#include "sim/AddOnCommands.hpp"
#include "sim/FileLayer.hpp"
#include "sim/Memory.hpp"
#include "sim/ScriptedUser.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"
#include "support/FolderTree.hpp"
#include "support/LeaksOnPurpose.hpp"
#include "support/StdoutSilenced.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

enum class Command { ImportMap, Settings, Help, About };
enum class Mode { Once, FromThenOn, Throws };

// A sweep of many runs is split into shards, each a test of its own, so that they run side by side:
// shard k takes every `shards`-th run from the k-th.
struct SweepCase {
  Command command;
  Mode mode;
  int shard = 0;
  int shards = 1;
};

std::string CaseName(const ::testing::TestParamInfo<SweepCase>& info) {
  static const char* commands[] = {"ImportMap", "Settings", "Help", "About"};
  static const char* modes[] = {"Once", "FromThenOn", "Throws"};
  std::string name = std::string(commands[int(info.param.command)]) + "_" + modes[int(info.param.mode)];
  if (info.param.shards > 1) name += "_" + std::to_string(info.param.shard + 1) + "of" + std::to_string(info.param.shards);
  return name;
}

void PrintTo(const SweepCase& c, std::ostream* out) {
  *out << CaseName(::testing::TestParamInfo<SweepCase>(c, 0));
}

// Large counts (memory blocks, file reads, the objects of a whole package) are sampled: the
// first, second and last call, and this many others drawn with a seed of the operation's name,
// so that every run of the sweep fails the same calls.
constexpr int SampledCallsPerOperation = 200;

std::vector<int> CallNumbers(const std::string& operation, int count) {
  std::vector<int> numbers;
  if (count <= SampledCallsPerOperation + 3) {
    for (int n = 1; n <= count; ++n) numbers.push_back(n);
    return numbers;
  }
  std::set<int> drawn{1, 2, count};
  std::mt19937 random(uint32_t(std::hash<std::string>{}(operation)));
  std::uniform_int_distribution<int> between(3, count - 1);
  while (drawn.size() < size_t(SampledCallsPerOperation + 3)) drawn.insert(between(random));
  return std::vector<int>(drawn.begin(), drawn.end());
}

// What the real host would answer when the operation fails.
GSErrCode PlausibleCode(const std::string& operation) {
  if (operation.rfind("BM", 0) == 0 || operation.rfind("GS::MemoryManager", 0) == 0) return APIERR_MEMFULL;
  if (operation.rfind("IO::", 0) == 0) return IO::FileSystemAccessDenied;
  return APIERR_GENERAL;
}

// The user's own windows: when one of them does not open, the script's answers no longer line up
// with what the command shows, and the command ends as if the user had cancelled.
bool IsUserInteraction(const std::string& operation) {
  return operation == "DGModalDialog" || operation == "DGAlert" || operation == "DG::FileDialog::Invoke";
}

// A refused release is the host's own word: what it should have freed stays alive. The Utility
// slot carries the release of command parameter lists among its selectors.
bool IsRelease(const std::string& operation) {
  return operation == "ACAPI_DisposeElemMemoHdls" || operation == "ACAPI_FreeCommandParameters" ||
         operation == "ACAPI_Utility";
}

// Failures the add-on passes over on purpose, each where the code says so: a picker the host
// refuses keeps no value (SettingsDialog.cpp), a base-map element keeps the tool's settings when
// the defaults cannot be had (BaseMapElements.cpp), a folder that cannot be read lists nothing
// (FolderListing.cpp), a vegetation object whose parameter script does not run keeps its part's
// defaults (ObjectPlacement.cpp; the Utility slot carries that run among its selectors).
bool IsSilentByDesign(const std::string& operation) {
  return operation == "ACAPI_SetUserControlCallback" || operation == "ACAPI_Interface" ||
         operation == "ACAPI_Element_GetDefaults" || operation == "IO::TreeEnumerator::Do" ||
         operation == "ACAPI_RunParameterScript" || operation == "ACAPI_Utility";
}

// The import's inputs are found, not required: a folder of the package that cannot be opened,
// or a path that cannot be made, counts as not there (ImportFolderScan.cpp, ImportSources.cpp).
bool IsFoundNotRequired(const std::string& operation) {
  return operation == "IO::Folder::Folder" || operation == "IO::Folder::Enumerate" ||
         operation == "IO::Location::AppendToLocal" || operation == "IO::Location::DeleteLastLocalName";
}

// The file reads after the placement run's last step are the origin file's for the geolocation,
// which a file that cannot be read skips without a word (GeoLocation.cpp). By operation, the
// number of its calls up to that step in the clean run.
using CallsBefore = std::map<std::string, int>;
CallsBefore FileCallsBeforeTheGeolocation(const std::vector<std::string>& order) {
  CallsBefore before, running;
  for (const std::string& operation : order) {
    ++running[operation];
    if (operation == "ACAPI_CallUndoableCommand") before = running;
  }
  return before;
}

// Every record written, up to the last one's end: not cut short.
bool IsWholeSettingsFile(const std::string& text) {
  const size_t last = text.rfind("[user_import_folder=");
  return last != std::string::npos && text.size() >= 3 && text.compare(text.size() - 3, 3, "]\r\n") == 0 &&
         text.find('\n', last) == text.size() - 1;
}

struct Injection {
  std::string operation;
  int call = 0;
  Mode mode = Mode::Once;
  std::string Text() const {
    static const char* modes[] = {"fails once", "fails from then on", "throws"};
    return operation + " call " + std::to_string(call) + " " + modes[int(mode)];
  }
};

// What one run of the command left behind.
struct RunResult {
  std::map<std::string, int> calls;
  std::vector<std::string> order;  // of the calls
  std::vector<std::string> problems;  // broken invariants, each named
  std::vector<std::string> report;
  json outcome;
};

class FaultSweepTest : public AddOnTest, public ::testing::WithParamInterface<SweepCase> {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    package = TestFolder() + "/packages/Nordmarka.zip";
    fs::create_directories(TestFolder() + "/packages");
    std::string error;
    ASSERT_TRUE(samplepkg::WriteSamplePackage(package, 7, 1, &error)) << error;
    oldSettings = "[include_terrain=1]\r\n[pen_terrain=5]\r\n";
  }

  std::string Home() const { return sim::Settings().home; }
  std::string ImportFolder() const { return Home() + "/Tundrel"; }

  short MenuId() const {
    switch (GetParam().command) {
      case Command::ImportMap: return 32502;
      case Command::Settings: return 32503;
      case Command::Help: return 32504;
      case Command::About: return 32506;
    }
    return 0;
  }

  std::vector<json> Steps() {
    switch (GetParam().command) {
      case Command::ImportMap: {
        // The ready-made session of `hostsim import`, without its menu step.
        json steps;
        std::string error;
        EXPECT_TRUE(ImportSessionSteps(ImportSessionOptions{package}, Home(), &steps, &error)) << error;
        return std::vector<json>(steps.begin() + 1, steps.end());
      }
      case Command::Settings:
        return {{{"dialog", {{"id", 32502}, {"actions", {{{"set", 33}, {"value", 7}}, {{"click", 1}}}}}}}};
      case Command::Help:
        return {{{"dialog", {{"id", 32503}, {"actions", {{{"click", 3}}, {{"click", 5}}, {{"click", 7}}, {{"click", 1}}}}}}}};
      case Command::About:
        return {{{"dialog", {{"id", 32504}, {"actions", {{{"click", 1}}}}}}}};
    }
    return {};
  }

  // What the command changed that the user sees: the project (less the windows shown and the
  // text output, which the report rule looks at), the projects unpacked, the saved settings.
  json Outcome() const {
    json project = sim::ProjectJson();
    for (const char* key : {"dialogs", "alerts", "report", "debug", "menus"}) project.erase(key);
    json outcome = {{"project", project}, {"settings", ReadFile(UserSettingsFolder() + "/terrainsettings.txt")}};
    outcome["projects"] = PathsBelow(ImportFolder());
    return outcome;
  }

  // One run on a fresh host: the command with the scripted user, the injection if any, and
  // the invariants checked afterwards.
  RunResult Run(const Injection* injection) {
    RunResult result;
    auto problem = [&](const std::string& what) { result.problems.push_back(what); };
    ResetHost();
    fs::remove_all(Home());
    fs::create_directories(UserSettingsFolder());
    WriteFile(UserSettingsFolder() + "/terrainsettings.txt", oldSettings);
    StartAddOn();

    const sim::MemoryCounts memoryBefore = sim::TheMemory();
    const UInt32 inputCodePage = OS::Console().input, outputCodePage = OS::Console().output;
    const size_t listsBefore = sim::TheCommandParameterLists().Live();
    Faults().Clear();
    if (injection != nullptr) {
      if (injection->mode == Mode::Throws)
        Faults().ThrowAt(injection->operation, injection->call);
      else
        Faults().FailAt(injection->operation, injection->call, PlausibleCode(injection->operation),
                        injection->mode == Mode::FromThenOn);
    }
    for (const json& step : Steps()) sim::TheUser().Push(step);
    Faults().RecordOrder();
    API_MenuParams params;
    params.menuResID = MenuId();
    try {
      const StdoutSilenced quiet;  // the model reader's trace
      std::optional<LeaksOnPurpose> kept;
      if (injection != nullptr && IsRelease(injection->operation)) kept.emplace();
      MenuCommandHandler(&params);
    } catch (...) {
      problem("an exception escaped MenuCommandHandler");
    }
    result.calls = Faults().Counted();
    result.order = Faults().Order();
    Faults().Clear();

    // Answers left for what did not open are dropped; a dialog that opened out of turn is not.
    bool leftOver = false;
    while (!sim::TheUser().Failed() && !sim::TheUser().IsEmpty()) {
      json step;
      sim::TheUser().Take(sim::TheUser().NextKind(), "", &step);
      if (!sim::IsOptionalStep(step)) leftOver = true;
    }
    const std::string error = sim::TheUser().Error();
    sim::TheUser().Clear();
    bool outOfTurn = !error.empty() && error.find("no step left") == std::string::npos;
    if (injection == nullptr && (leftOver || !error.empty()))
      problem("the clean run's session: " + (error.empty() ? "a step was left over" : error));
    result.report = sim::TheOutput().report;
    // The script does not adapt: after a failure the user was told of, or one passed over on
    // purpose, what the command shows next may not be what the script answers.
    if (injection != nullptr && outOfTurn && !Told(result) && ReportRuleHolds(*injection))
      problem("the session failed: " + error);

    for (const sim::ContractViolation& v : TakeViolations())
      problem("contract violation: " + v.operation + " answered " + std::to_string(v.code) + ": " + v.detail);
    // A part whose section the host refused keeps what the host kept of it, a script cut short.
    const bool sectionRefused = injection != nullptr && injection->operation.rfind("ACAPI_LibPart_", 0) == 0;
    for (const sim::GdlError& e : TakeGdlErrors()) {
      if (!sectionRefused) problem("GDL error: " + e.part + " " + e.section + " line " + std::to_string(e.line) + ": " + e.message);
    }
    const sim::MemoryCounts& memory = sim::TheMemory();
    bool releaseRefused = injection != nullptr && IsRelease(injection->operation);
    if (!releaseRefused && (memory.liveBlocks != memoryBefore.liveBlocks || memory.livePtrs != memoryBefore.livePtrs ||
        memory.liveHandles != memoryBefore.liveHandles)) {
      std::ostringstream text;
      text << "host memory left alive: blocks " << memory.liveBlocks - memoryBefore.liveBlocks << ", pointers "
           << memory.livePtrs - memoryBefore.livePtrs << ", handles " << memory.liveHandles - memoryBefore.liveHandles;
      problem(text.str());
    }
    if (!releaseRefused && sim::TheCommandParameterLists().Live() != listsBefore) problem("a command parameter list left alive");
    // A failed IO::End is the host's own: the layer then stays open, as the host said.
    bool endRefused = injection != nullptr && injection->operation == "IO::End";
    if (sim::TheFileLayer().depth != 0 && !endRefused)
      problem("the file layer is not ended: depth " + std::to_string(sim::TheFileLayer().depth));
    if (OS::Console().input != inputCodePage || OS::Console().output != outputCodePage)
      problem("the console code pages are not restored");
    if (fs::exists(ImportFolder() + "/" + UnpackingFolderName)) problem("the unpacking folder is left");
    const std::set<std::string> settingsFiles = PathsBelow(UserSettingsFolder());
    // A user's file that could not be read is kept aside, whole, before the save replaces it.
    std::set<std::string> expectedFiles{"terrainsettings.txt"};
    const std::string aside = UserSettingsFolder() + "/terrainsettings.txt.unreadable";
    const std::string keptLine = "Error point: TUNDREL / terrain_import_ini::save() / the settings file that could not be "
                                 "read is kept as " + aside;
    if (std::find(result.report.begin(), result.report.end(), keptLine) != result.report.end()) {
      expectedFiles.insert("terrainsettings.txt.unreadable");
      if (ReadFile(aside) != oldSettings) problem("the unreadable settings file was not kept whole");
    }
    if (settingsFiles != expectedFiles) {
      std::string names;
      for (const std::string& name : settingsFiles) names += " " + name;
      problem("the settings folder holds:" + names);
    }
    result.outcome = Outcome();
    return result;
  }

  // Whether the failure must be reported or leave the outcome unchanged.
  bool ReportRuleHolds(const Injection& injection) const {
    const std::string& operation = injection.operation;
    if (IsUserInteraction(operation) || IsSilentByDesign(operation)) return false;
    if (GetParam().command != Command::ImportMap || operation.rfind("IO::", 0) != 0) return true;
    if (IsFoundNotRequired(operation)) return false;
    auto before = fileCallsBeforeTheGeolocation.find(operation);
    const int limit = before == fileCallsBeforeTheGeolocation.end() ? 0 : before->second;
    return !(operation.rfind("IO::File::", 0) == 0 && injection.mode == Mode::Once && injection.call > limit);
  }

  // A line the clean run did not report: the user was told of the failure.
  bool Told(const RunResult& run) const {
    return std::any_of(run.report.begin(), run.report.end(),
                       [&](const std::string& line) { return cleanReport.count(line) == 0; });
  }

  std::string package;
  std::string oldSettings;
  std::set<std::string> cleanReport;
  CallsBefore fileCallsBeforeTheGeolocation;
};


std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n    " + line;
  return text;
}

TEST_P(FaultSweepTest, EveryFailureLeavesTheHostWhole) {
  const RunResult clean = Run(nullptr);
  ASSERT_TRUE(clean.problems.empty()) << "the clean run:" << Joined(clean.problems);
  ASSERT_FALSE(clean.calls.empty());
  if (GetParam().command == Command::ImportMap) {
    // The package has every category: the clean run goes through every step of the placement.
    std::vector<std::string> titles;
    for (const json& step : clean.outcome["project"]["undo_steps"]) titles.push_back(step["title"]);
    ASSERT_EQ(titles, (std::vector<std::string>{"Placing TUNDREL Geocoordinate", "Placing TUNDREL elements",
                                                "Placing TUNDREL mesh elements", "Placing TUNDREL elements",
                                                "SketchUp Import", "Change Surrounding elements",
                                                "Cutting TUNDREL mesh elements"}));
  }
  const std::string newSettings = clean.outcome["settings"];
  cleanReport = std::set<std::string>(clean.report.begin(), clean.report.end());
  fileCallsBeforeTheGeolocation = FileCallsBeforeTheGeolocation(clean.order);

  std::vector<Injection> injections;
  for (const auto& [operation, count] : clean.calls) {
    if (count == 0) continue;
    switch (GetParam().mode) {
      case Mode::Once:
        for (int n : CallNumbers(operation, count)) injections.push_back({operation, n, Mode::Once});
        break;
      case Mode::FromThenOn: injections.push_back({operation, 1, Mode::FromThenOn}); break;
      case Mode::Throws: injections.push_back({operation, 1, Mode::Throws}); break;
    }
  }
  int failures = 0, runs = 0;
  for (size_t i = size_t(GetParam().shard); i < injections.size(); i += size_t(GetParam().shards), ++runs) {
    const Injection& injection = injections[i];
    RunResult run = Run(&injection);
    const std::string settings = run.outcome["settings"];
    // A run that went another way, and said so or did so on purpose, may save other settings, but whole.
    bool otherWay = Told(run) || !ReportRuleHolds(injection);
    if (settings != oldSettings && settings != newSettings && !(otherWay && IsWholeSettingsFile(settings)))
      run.problems.push_back("the settings file is half written");
    if (!Told(run) && run.outcome != clean.outcome && ReportRuleHolds(injection))
      run.problems.push_back("the outcome changed and nothing was reported");
    if (!run.problems.empty() && ++failures <= 40)
      ADD_FAILURE() << injection.Text() << ":" << Joined(run.problems) << "\n  report:" << Joined(run.report);
  }
  EXPECT_EQ(failures, 0) << "of " << runs << " runs";
}

// The import's single failures are some two thousand runs.
constexpr int ImportOnceShards = 8;

std::vector<SweepCase> AllCases() {
  std::vector<SweepCase> cases;
  for (Command command : {Command::ImportMap, Command::Settings, Command::Help, Command::About}) {
    for (Mode mode : {Mode::Once, Mode::FromThenOn, Mode::Throws}) {
      const int shards = command == Command::ImportMap && mode == Mode::Once ? ImportOnceShards : 1;
      for (int shard = 0; shard < shards; ++shard) cases.push_back({command, mode, shard, shards});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Commands, FaultSweepTest, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace

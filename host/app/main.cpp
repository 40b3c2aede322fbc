// hostsim: loads the add-on, runs a session of menu commands against a scripted user,
// and writes the resulting project, its plan and its 3D pictures to a folder.
#include <fcntl.h>
#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

#include "ImportSession.hpp"
#include "Summary.hpp"
#include "ViewPngLibrary.hpp"
#include "sim/AddOn.hpp"
#include "sim/Checker.hpp"
#include "sim/Host.hpp"
#include "sim/Menus.hpp"
#include "sim/OpenedDocuments.hpp"
#include "sim/ProjectFiles.hpp"
#include "sim/ScriptedUser.hpp"
#include "sim/SketchUpImporter.hpp"
#include "sim/Workers.hpp"
#include "sim/WholeFile.hpp"
#include "view/OsMesaLeaks.hpp"
#include "view/SceneObj.hpp"
#include "view/SetAside.hpp"

namespace {

const char* kUsage =
    "usage: hostsim --script SESSION.json --out DIR [--lang ENG|NOR] [--addon PATH] [--home DIR] [--skp-objects N] [--print]\n"
    "               [--timings FILE] [--no-pictures]\n"
    "       hostsim import PACKAGE.zip --out DIR [--project NAME] [--as-settings] [--lang ENG|NOR] [--addon PATH]\n"
    "               [--home DIR] [--skp-objects N] [--print] [--timings FILE] [--no-pictures]\n"
    "       hostsim --help\n";

struct Options {
  std::string script, out, addon, home, lang = "ENG", skpObjects = "1";
  std::string timings;  // where the run's own times go, when given
  bool print = false;
  bool pictures = true;  // scene.obj and view.png, which benchmarks of the add-on leave out
  bool importing = false;  // the ready-made import session in place of a script
  ImportSessionOptions import;
};

std::string ProgramFolder() {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : self.parent_path().string();
}

bool ParseOptions(int argc, char** argv, Options* options, std::string* error) {
  int first = 1;
  if (argc > 2 && std::string(argv[1]) == "import") {
    options->importing = true;
    options->import.package = argv[2];
    first = 3;
  }
  for (int i = first; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--no-pictures") {
      options->pictures = false;
      continue;
    }
    if (arg == "--print" || (options->importing && arg == "--as-settings")) {
      (arg == "--print" ? options->print : options->import.asSettings) = true;
      continue;
    }
    std::string* target = arg == "--script" ? &options->script
                          : arg == "--out"  ? &options->out
                          : arg == "--addon" ? &options->addon
                          : arg == "--home" ? &options->home
                          : arg == "--lang" ? &options->lang
                          : arg == "--skp-objects" ? &options->skpObjects
                          : arg == "--timings" ? &options->timings
                          : arg == "--project" && options->importing ? &options->import.project
                                            : nullptr;
    if (target == nullptr || i + 1 >= argc) {
      *error = "unknown or incomplete option: " + arg;
      return false;
    }
    *target = argv[++i];
  }
  if (options->skpObjects.empty() || options->skpObjects.size() > 4 ||
      options->skpObjects.find_first_not_of("0123456789") != std::string::npos) {
    *error = "--skp-objects takes a count from 0 to 9999";
    return false;
  }
  if ((options->script.empty() && !options->importing) || options->out.empty()) {
    *error = options->importing ? "--out is required" : "--script and --out are required";
    return false;
  }
  if (options->lang != "ENG" && options->lang != "NOR") {
    *error = "--lang takes ENG or NOR, not " + options->lang;
    return false;
  }
  // The package's copy goes into the home folder under this name, and nowhere else.
  const std::string& project = options->import.project;
  if (options->importing && !project.empty() &&
      (project == "." || project == ".." || project.find('/') != std::string::npos)) {
    *error = "--project takes a plain folder name, not " + project;
    return false;
  }
  if (options->addon.empty()) options->addon = ProgramFolder() + "/Tundrel.so";
  if (options->home.empty()) {
    std::filesystem::path out = std::filesystem::absolute(options->out).lexically_normal();
    if (!out.has_filename()) out = out.parent_path();
    options->home = (out.parent_path() / (out.filename().string() + "-home")).string();
  }
  return true;
}

// Deeper than any session needs; the errors that show a step print it recursively.
constexpr int MaxSessionDepth = 64;
constexpr int PictureArenas = 8;  // of the allocator, while the output and the pictures are made

// Counts the nesting as the parser goes and stops it past the limit.
class DepthCheck : public nlohmann::json_sax<nlohmann::json> {
public:
  bool tooDeep = false;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
  bool Enter() {
    tooDeep = ++depth > MaxSessionDepth;
    return !tooDeep;
  }
  bool Leave() {
    --depth;
    return true;
  }
  int depth = 0;
};

bool ReadSession(const std::string& path, nlohmann::json* steps, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    *error = "the session script is not a file: " + path;
    return false;
  }
  std::string text;
  bool opened = false;
  if (const int failed = sim::ReadWholeFile(path, &text, &opened); failed != 0) {
    *error = std::string(opened ? "cannot read the session script " : "cannot open the session script ") + path +
             ": " + std::strerror(failed);
    return false;
  }
  DepthCheck depth;
  nlohmann::json::sax_parse(text, &depth);
  if (depth.tooDeep) {
    *error = "the session script nests deeper than " + std::to_string(MaxSessionDepth) + " levels: " + path;
    return false;
  }
  nlohmann::json session = nlohmann::json::parse(text, nullptr, false);
  if (session.is_discarded() || !session.is_object() || !session.contains("steps") || !session["steps"].is_array()) {
    *error = "the session script must be a JSON object with a \"steps\" array: " + path;
    return false;
  }
  for (const auto& step : session["steps"]) {
    if (!step.is_object() || step.size() != 1) {
      *error = "every step is an object with one key naming its kind: " + step.dump();
      return false;
    }
  }
  *steps = session["steps"];
  return true;
}

// Runs the menu steps in order; the steps between them belong to the command before.
bool RunSession(std::string* error) {
  sim::ScriptedUser& user = sim::TheUser();
  while (!user.IsEmpty()) {
    nlohmann::json step;
    if (user.NextKind() == "stories") {
      user.Take("stories", "the project's stories", &step);
      if (!SetStoriesFromSession(step["stories"], error)) return false;
      continue;
    }
    if (user.NextKind() != "menu") {
      user.Take(user.NextKind(), "", &step);
      if (sim::IsOptionalStep(step)) continue;
      *error = "a script step was left over, no dialog asked for it: " + step.dump();
      return false;
    }
    user.Take("menu", "menu command", &step);
    const nlohmann::json& which = step["menu"];
    std::string name = which.is_number_integer() ? std::to_string(which.get<int>())
                       : which.is_string()       ? which.get<std::string>()
                                                 : which.dump();
    const sim::MenuItem* item = sim::FindMenu(name);
    if (item == nullptr) {
      *error = "unknown menu command: " + name;
      return false;
    }
    GSErrCode result = sim::RunMenuCommand(*item);
    if (user.Failed()) {
      *error = "during \"" + name + "\": " + user.Error();
      return false;
    }
    if (result != NoError) std::fprintf(stderr, "hostsim: \"%s\" returned %d\n", name.c_str(), result);
  }
  return true;
}

// The add-on's standard output (the 3DS reader's trace of every model read) into a file; the
// terminal's is kept in `saved` to be put back.
bool StandardOutputTo(const std::string& path, int* saved, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  int log = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  std::fflush(stdout);
  *saved = log < 0 ? -1 : ::dup(STDOUT_FILENO);
  if (*saved < 0 || ::dup2(log, STDOUT_FILENO) < 0) {
    *error = "cannot write " + path;
    if (log >= 0) ::close(log);
    return false;
  }
  ::close(log);
  return true;
}

void StandardOutputBack(int saved) {
  std::fflush(stdout);
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// The run's parts, for a benchmark to tell the add-on's work from the host's writing of the project,
// then each undoable step's own run, in order.
bool WriteTimings(const std::string& path, const Clock::time_point (&marks)[4], std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "start " << Seconds(marks[0], marks[1]) << "\ncommands " << Seconds(marks[1], marks[2]) << "\noutput "
      << Seconds(marks[2], marks[3]) << "\n";
  for (const sim::UndoStep& step : sim::TheUndo().steps) out << "step " << step.seconds << " " << step.title << "\n";
  out.close();
  if (!out) *error = "cannot write " + path;
  return bool(out);
}

// Once everything is written, the system takes back the process's memory at once: freeing a large
// project's stores one block at a time costs the user a tenth of a second for nothing. A sanitizer
// build checks for leaks here, while the renderer's threads wait idle, rather than at exit, where
// the checker now and then crashed stopping threads that were ending (LeakSanitizer's "Tracer
// caught signal 11"); it then ends as usual.
void EndWithoutTeardown() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_do_leak_check();
#else
  std::fflush(nullptr);
  std::_Exit(0);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  Options options;
  std::string error;
  nlohmann::json steps;
  if (!ParseOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "hostsim: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  options.import.norwegian = options.lang == "NOR";
  bool read = options.importing ? ImportSessionSteps(options.import, options.home, &steps, &error)
                                : ReadSession(options.script, &steps, &error);
  if (!read) {
    std::fprintf(stderr, "hostsim: %s\n", error.c_str());
    return 2;
  }
  int terminal = -1;
  if (!options.print && !StandardOutputTo(options.out + "/trace.log", &terminal, &error)) {
    std::fprintf(stderr, "hostsim: %s\n", error.c_str());
    return 1;
  }
  sim::Reset();
  sim::Settings().language = options.lang;
  sim::Settings().home = std::filesystem::absolute(options.home).string();
  sim::TheSketchUpImporter().objectsToMake = std::stoi(options.skpObjects);
  sim::TheUser().Load(steps);
  // Set by a test that compares the output of one thread with that of many.
  if (const char* workers = std::getenv("HOSTSIM_OUTPUT_WORKERS"); workers != nullptr && std::atoi(workers) > 0)
    sim::SetOutputWorkers(unsigned(std::min(std::atoi(workers), 64)));

  // The add-on started, its commands run and stopped, the project written.
  Clock::time_point marks[4];
  marks[0] = Clock::now();
  // Documents and addresses the add-on opens are recorded, never shown.
  bool ok = sim::InstallOpenRecorder(sim::Settings().home + "/.hostsim", &error);
  if (ok) ok = sim::LoadAddOn(std::filesystem::absolute(options.addon).string(), &error);
  if (ok) ok = sim::StartAddOn(&error) == NoError;
  marks[1] = Clock::now();
  if (ok) ok = RunSession(&error);
  if (sim::TheAddOn().started) sim::StopAddOn();
  if (terminal >= 0) StandardOutputBack(terminal);
  marks[2] = Clock::now();

  // The project's record and its plan first: a picture that fails or runs long never costs them.
  // Without pictures, the output's threads share two arenas of the allocator, which hold what the
  // import freed, rather than each growing one of its own on top of the import's peak. With them,
  // the triangulation sets a peak several times higher, and its threads and those making the
  // shapes would queue on two arenas' locks: they get more.
  mallopt(M_ARENA_MAX, options.pictures ? PictureArenas : 2);
  std::vector<std::string> writeErrors;
  if (!sim::WriteProjectAndPlan(options.out, &writeErrors)) {
    for (const std::string& writeError : writeErrors) std::fprintf(stderr, "hostsim: %s\n", writeError.c_str());
    return 1;
  }
  std::string writeError;
  // Kept to the end: the system takes their memory back at once (EndWithoutTeardown).
  view::SetAside aside;
  std::vector<view::Shape> shapes;
  if (options.pictures) {
    // The renderer's library loads while the shapes are made.
    StartLoadingViewPngLibrary();
    shapes = view::SceneShapes(sim::OutputWorkers(), &aside);
    // Both pictures only read the shapes: scene.obj is written while view.png renders.
    std::string objError;
    bool objWritten = false;
    const auto writeObj = [&] { objWritten = view::WriteSceneObj(options.out + "/scene.obj", shapes, &objError); };
    std::thread obj;
    try {
      obj = std::thread(writeObj);
    } catch (const std::system_error&) {
      writeObj();  // no thread to be had: one after the other
    }
    std::string pngError;
    // The shaded picture is for a person; the project stands without it.
    if (!WriteViewPngThroughLibrary(options.out + "/view.png", shapes, &pngError))
      std::fprintf(stderr, "hostsim: no view.png: %s\n", pngError.c_str());
    if (obj.joinable()) obj.join();
    if (!objWritten) {
      std::fprintf(stderr, "hostsim: %s\n", objError.c_str());
      return 1;
    }
  }
  marks[3] = Clock::now();
  if (!options.timings.empty() && !WriteTimings(options.timings, marks, &writeError)) {
    std::fprintf(stderr, "hostsim: %s\n", writeError.c_str());
    return 1;
  }
  if (options.print) PrintSummary(options.out);
  if (!ok) {
    std::fprintf(stderr, "hostsim: %s\n", error.c_str());
    return 1;
  }
  if (options.importing) std::printf("%s\n", ImportOutcomeLine(options.out).c_str());
  EndWithoutTeardown();
  return 0;
}

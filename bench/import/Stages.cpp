// The whole import of generated packages at 1x, 2x, 4x and 8x the site's area, each session in a
// hostsim process of its own; prints wall time and peak memory per size and per stage, the time
// of the add-on's commands apart from the host's start and its writing of the project, and their
// growth against the smallest package, measured in the same run. With --large, one dense package
// instead, each stage's share of its import, and the import against unpacking and reading it.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildRun.hpp"
#include "Packages.hpp"
#include "Sessions.hpp"
#include "Stages.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int SizeCount = 4;

enum StageId { Start, Unpack, PlaceNone, PlaceModels, PlaceBaseMap, Whole, StageCount };
const char* const StageNames[StageCount] = {"host start", "unpack", "place nothing", "place models",
                                            "place base map", "whole import"};

// The parts of a hostsim run, as its --timings file gives them.
enum PartId { HostStart, Commands, HostOutput, PartCount };
const char* const PartNames[PartCount] = {"start", "commands", "output"};

// An undoable step of the add-on's and its own seconds.
using StepTime = std::pair<std::string, double>;

struct Result {
  double seconds = 1e30;  // best of the repeats
  long peakKb = 0;
  double parts[PartCount] = {};  // of the best run
  std::vector<StepTime> steps;   // of the best run
};

// The parts, then a line "step SECONDS TITLE" for each undoable step.
bool ReadTimings(const fs::path& path, double (&parts)[PartCount], std::vector<StepTime>* steps) {
  std::ifstream in(path);
  for (int p = 0; p < PartCount; ++p) {
    std::string name;
    if (!(in >> name >> parts[p]) || name != PartNames[p]) return false;
  }
  steps->clear();
  std::string word, title;
  double seconds = 0;
  while (in >> word >> seconds && word == "step" && std::getline(in, title))
    steps->emplace_back(title.substr(title.find_first_not_of(' ')), seconds);
  return in.eof();
}

struct Options {
  int base = 12;
  int repeats = 3;
  bool large = false;
  std::string folder = fs::temp_directory_path().string();
};

bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const bool valued = i + 1 < argc && (std::strcmp(argv[i], "--base") == 0 || std::strcmp(argv[i], "--repeats") == 0);
    if (valued) {
      (std::strcmp(argv[i], "--base") == 0 ? options->base : options->repeats) = std::atoi(argv[i + 1]);
      ++i;
    } else if (std::strcmp(argv[i], "--large") == 0) {
      options->large = true;
    } else if (argv[i][0] != '-') {
      options->folder = argv[i];
    } else {
      return false;
    }
  }
  // The generator takes sizes up to 100, and 8x the area is 2.83 times the side.
  return options->base >= 1 && options->base <= 35 && options->repeats >= 1;
}

class Runner {
public:
  Runner(const Options& options, const fs::path& work) : options(options), work(work) {}

  // Runs hostsim with the arguments after it, `repeats` times from a fresh home unless `keepHome`.
  bool Measure(std::vector<std::string> arguments, const fs::path& home, bool keepHome, Result* result) {
    const fs::path out = work / "out", timings = work / "timings.txt";
    arguments.insert(arguments.begin(), TUNDREL_HOSTSIM);
    // The pictures are the host program's, for a person: they would blur the add-on's share.
    arguments.insert(arguments.end(),
                     {"--out", out.string(), "--home", home.string(), "--timings", timings.string(), "--no-pictures"});
    for (int r = 0; r < options.repeats; ++r) {
      std::error_code ec;
      fs::remove_all(out, ec);
      if (!keepHome) fs::remove_all(home, ec);
      const std::string log = (work / "stderr.txt").string();
      ChildMeasure m = RunChild(arguments, log);
      if (m.status != 0) {
        std::fprintf(stderr, "bench_import: hostsim failed (%d), see %s\n", m.status, log.c_str());
        return false;
      }
      double parts[PartCount];
      std::vector<StepTime> steps;
      if (!ReadTimings(timings, parts, &steps)) {
        std::fprintf(stderr, "bench_import: no timings in %s\n", timings.c_str());
        return false;
      }
      if (m.seconds < result->seconds) {
        std::copy(std::begin(parts), std::end(parts), result->parts);
        result->steps = std::move(steps);
      }
      result->seconds = std::min(result->seconds, m.seconds);
      result->peakKb = std::max(result->peakKb, m.peakKb);
      lastProjectBytes = fs::file_size(out / "project.json", ec);
    }
    return true;
  }

  // Every stage of one package, made with the generator's `detail` options.
  bool MeasurePackage(int size, const std::vector<std::string>& detail, Result* results) {
    std::string error;
    const std::string project = "BenchImport" + std::to_string(size);
    const std::string package = (work / (project + ".zip")).string();
    const fs::path home = work / "home", script = work / "session.json";
    if (!MakePackage(size, detail, package, (work / "stderr.txt").string())) return Fail("cannot make " + package);
    std::error_code ec;
    packageBytes = fs::file_size(package, ec);

    if (!Measure({"import", package}, work / "whole-home", false, &results[Whole])) return false;
    wholeProjectBytes = lastProjectBytes;
    if (!WriteStartSession(script.string(), &error)) return Fail(error);
    if (!Measure({"--script", script.string()}, home, false, &results[Start])) return false;
    if (!WriteUnpackSession(script.string(), package, &error)) return Fail(error);
    // The last unpacking stays for the placement sessions.
    if (!Measure({"--script", script.string()}, home, false, &results[Unpack])) return false;
    readSeconds = ReadEveryFileOnce(home / "Tundrel" / project, options.repeats, &unpackedBytes);
    if (!WritePlacementSession(script.string(), project, &error)) return Fail(error);
    const std::pair<StageId, Categories> placements[] = {
        {PlaceNone, Categories::None}, {PlaceModels, Categories::Models}, {PlaceBaseMap, Categories::BaseMap}};
    for (const auto& [stage, categories] : placements) {
      if (!WriteUserSettings(home.string(), categories, &error)) return Fail(error);
      if (!Measure({"--script", script.string()}, home, true, &results[stage])) return false;
    }
    fs::remove_all(home, ec);
    fs::remove_all(work / "whole-home", ec);
    fs::remove(package, ec);
    return true;
  }

  uintmax_t wholeProjectBytes = 0;
  uintmax_t packageBytes = 0;   // the .zip
  uintmax_t unpackedBytes = 0;  // of the package's files
  double readSeconds = 0;       // reading them once

private:
  static bool Fail(const std::string& error) {
    std::fprintf(stderr, "bench_import: %s\n", error.c_str());
    return false;
  }

  const Options& options;
  fs::path work;
  uintmax_t lastProjectBytes = 0;
};

void PrintRow(const char* name, const double* values, const double* k, const char* unit, bool divide) {
  std::printf("%-28s", name);
  for (int i = 0; i < SizeCount; ++i) std::printf(" %9.3f", values[i]);
  std::printf("   ");
  for (int i = 1; i < SizeCount; ++i) {
    if (values[0] > 0 && values[i] > 0)
      std::printf(" %6.2f", values[i] / values[0] / (divide ? k[i] : 1.0));
    else
      std::printf(" %6s", "-");
  }
  std::printf("   %s\n", unit);
}

// One line of the large package's table: seconds and the share of the whole import.
void PrintShare(const std::string& name, double seconds, double whole) {
  std::printf("  %-58s %8.3f s %6.1f%%\n", name.c_str(), seconds, 100 * seconds / whole);
}

int MeasureLarge(const Options& options, const fs::path& work) {
  Runner runner(options, work);
  Result results[StageCount];
  std::fprintf(stderr, "bench_import: the large package\n");
  if (!runner.MeasurePackage(LargeSize, LargeDetail, results)) return 1;
  std::error_code ec;
  fs::remove_all(work, ec);

  std::printf("large package of seed %u, size %d,", Seed, LargeSize);
  for (const std::string& option : LargeDetail) std::printf(" %s", option.c_str());
  std::printf("; best of %d runs each\n%.1f MB zipped, %.1f MB unpacked\n\n", options.repeats,
              double(runner.packageBytes) / (1 << 20), double(runner.unpackedBytes) / (1 << 20));
  const Result& whole = results[Whole];
  const double* parts = whole.parts;
  // A stage's own time: its session's commands less those of the session before it, so that
  // neither the host's start nor its writing of the project counts twice.
  auto commands = [&](StageId stage) { return results[stage].parts[Commands]; };
  const double dialog = commands(Start), unpack = commands(Unpack) - commands(Start);
  const double models = commands(PlaceModels) - commands(PlaceNone);
  const double baseMap = commands(PlaceBaseMap) - commands(PlaceNone);
  std::printf("the whole import, %.3f s, by stage (each the add-on's commands in a session of its own, less\n"
              "those of the session before it):\n", whole.seconds);
  PrintShare("host start", parts[HostStart], whole.seconds);
  PrintShare("the import dialog", dialog, whole.seconds);
  PrintShare("unpacking", unpack, whole.seconds);
  PrintShare("placing the models (every category but the base map)", models, whole.seconds);
  PrintShare("placing the base map", baseMap, whole.seconds);
  // Below zero where both placement sessions count the same preparation (the area, the libraries).
  PrintShare("the rest of the run (commands less the stages above)",
             parts[Commands] - dialog - unpack - models - baseMap, whole.seconds);
  PrintShare("host's output (project.json, report.txt, plan.svg)", parts[HostOutput], whole.seconds);
  std::printf("the add-on's commands in the whole import, by undoable step:\n");
  PrintShare("add-on's commands", parts[Commands], whole.seconds);
  double inSteps = 0;
  for (const auto& [title, seconds] : whole.steps) {
    PrintShare("  step \"" + title + "\"", seconds, whole.seconds);
    inSteps += seconds;
  }
  PrintShare("  outside the undoable steps (unpacking, reading, parts)", parts[Commands] - inSteps, whole.seconds);

  const double least = unpack + runner.readSeconds;
  const double unpackedMb = double(runner.unpackedBytes) / (1 << 20);
  std::printf("\nagainst the least work: unpacking %.3f s + reading every file once %.3f s = %.3f s\n", unpack,
              runner.readSeconds, least);
  std::printf("  %-58s %8.2f x\n", "whole import / (unpack + read)", whole.seconds / least);
  std::printf("  %-58s %8.2f x\n", "add-on's commands / (unpack + read)", parts[Commands] / least);
  std::printf("  %-58s %8.2f x  (%.0f MB)\n", "whole peak memory / unpacked", whole.peakKb / 1024.0 / unpackedMb,
              whole.peakKb / 1024.0);
  std::printf("  %-58s %8.2f x  (%.0f MB)\n", "started host's peak / unpacked", results[Start].peakKb / 1024.0 / unpackedMb,
              results[Start].peakKb / 1024.0);
  return 0;
}

}  // namespace

int RunStages(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    std::fprintf(stderr, "usage: bench_import --stages [--base SIZE | --large] [--repeats N] [FOLDER]\n"
                         "  SIZE from 1 to 35 (12 by default) is the 1x package; --large measures the one dense\n"
                         "  package instead; FOLDER holds the packages while they run\n");
    return 2;
  }
  const fs::path work = fs::path(options.folder) / "tundrel_bench_import";
  std::error_code ec;
  fs::create_directories(work, ec);
  if (options.large) return MeasureLarge(options, work);

  // The generator's work grows with the site's area, the square of its size.
  int sizes[SizeCount];
  double k[SizeCount];
  for (int i = 0; i < SizeCount; ++i) {
    sizes[i] = int(std::lround(options.base * std::pow(2.0, i / 2.0)));
    k[i] = double(sizes[i]) * sizes[i] / (double(options.base) * options.base);
  }
  Runner runner(options, work);
  Result results[SizeCount][StageCount];
  double projectMb[SizeCount], unpackedMb[SizeCount], readSeconds[SizeCount];
  for (int i = 0; i < SizeCount; ++i) {
    std::fprintf(stderr, "bench_import: package size %d\n", sizes[i]);
    if (!runner.MeasurePackage(sizes[i], {}, results[i])) return 1;
    projectMb[i] = double(runner.wholeProjectBytes) / 1e6;
    unpackedMb[i] = double(runner.unpackedBytes) / (1 << 20);
    readSeconds[i] = runner.readSeconds;
  }
  fs::remove_all(work, ec);

  std::printf("packages of seed %u, sizes", Seed);
  for (int size : sizes) std::printf(" %d", size);
  std::printf(" (area k =");
  for (double area : k) std::printf(" %.2f", area);
  std::printf("); best of %d runs each\n", options.repeats);
  std::printf("growth is value(kx) / value(1x) / k for time (1.00 is linear), value(kx) / value(1x) for memory\n"
              "(a stage alone: its session less the one before it; over start: the peak less the started host's)\n\n");
  std::printf("%-28s %9s %9s %9s %9s    %6s %6s %6s\n", "wall time", "1x", "2x", "4x", "8x", "2x", "4x", "8x");
  double values[SizeCount];
  for (int s = 0; s < StageCount; ++s) {
    for (int i = 0; i < SizeCount; ++i) values[i] = results[i][s].seconds;
    PrintRow(StageNames[s], values, k, "s", true);
  }
  // A stage's own time: its session less the session that does everything before it.
  const std::pair<StageId, StageId> own[] = {{Unpack, Start}, {PlaceModels, PlaceNone}, {PlaceBaseMap, PlaceNone}};
  const char* const ownNames[] = {"  unpacking alone", "  models alone", "  base map alone"};
  for (size_t d = 0; d < std::size(own); ++d) {
    for (int i = 0; i < SizeCount; ++i) values[i] = results[i][own[d].first].seconds - results[i][own[d].second].seconds;
    PrintRow(ownNames[d], values, k, "s", true);
  }
  // Inside each session: the add-on's commands apart from the host's start and its writing of
  // project.json, report.txt and plan.svg.
  std::printf("\n%-28s %9s %9s %9s %9s    %6s %6s %6s\n", "inside hostsim", "1x", "2x", "4x", "8x", "2x", "4x", "8x");
  const char* const partLabels[PartCount] = {"host start", "add-on's commands", "host's output"};
  for (int s = Unpack; s < StageCount; ++s) {
    std::printf("%s\n", StageNames[s]);
    for (int p = 0; p < PartCount; ++p) {
      for (int i = 0; i < SizeCount; ++i) values[i] = results[i][s].parts[p];
      PrintRow((std::string("  ") + partLabels[p]).c_str(), values, k, "s", true);
    }
  }
  for (int i = 0; i < SizeCount; ++i) {
    const double* parts = results[i][Whole].parts;
    values[i] = parts[HostOutput] / (parts[HostStart] + parts[Commands] + parts[HostOutput]);
  }
  PrintRow("whole: host's output share", values, k, "of the run", false);
  std::printf("\n%-28s %9s %9s %9s %9s    %6s %6s %6s\n", "peak memory", "1x", "2x", "4x", "8x", "2x", "4x", "8x");
  for (int s = 0; s < StageCount; ++s) {
    for (int i = 0; i < SizeCount; ++i) values[i] = results[i][s].peakKb / 1024.0;
    PrintRow(StageNames[s], values, k, "MB", false);
  }
  // What a session holds beyond the started host, against the area.
  for (int s = Unpack; s < StageCount; ++s) {
    for (int i = 0; i < SizeCount; ++i) values[i] = (results[i][s].peakKb - results[i][Start].peakKb) / 1024.0;
    PrintRow((std::string("  ") + StageNames[s] + " over start").c_str(), values, k, "MB, growth / k", true);
  }
  PrintRow("whole: project.json", projectMb, k, "MB", false);

  // The import against the least it could do: unpacking the package and reading each file once
  // (warm in the page cache: the import reads them just after unpacking too).
  std::printf("\n%-28s %9s %9s %9s %9s\n", "against the least work", "1x", "2x", "4x", "8x");
  PrintRow("unpacked package", unpackedMb, k, "MB", false);
  PrintRow("reading every file once", readSeconds, k, "s", true);
  for (int i = 0; i < SizeCount; ++i) {
    const double unpackAlone = results[i][Unpack].seconds - results[i][Start].seconds;
    values[i] = results[i][Whole].seconds / (unpackAlone + readSeconds[i]);
  }
  PrintRow("whole / (unpack + read)", values, k, "x", false);
  for (int i = 0; i < SizeCount; ++i) values[i] = results[i][Whole].peakKb / 1024.0 / unpackedMb[i];
  PrintRow("whole peak / unpacked", values, k, "x", false);
  return 0;
}

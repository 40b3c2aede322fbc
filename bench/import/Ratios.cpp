// Sizes 12 and 24 (and with --large the dense package): each round runs, one after the other,
// `unzip -q` of the package with one read of every unpacked file, the import through hostsim
// without pictures and with them, and the add-on's own unpacking (its session less the started
// host's); the table gives the medians of the rounds as ratios against the aims.
#include "Ratios.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildRun.hpp"
#include "Packages.hpp"
#include "Sessions.hpp"

namespace {

namespace fs = std::filesystem;

struct Options {
  bool large = false;
  int runs = 5;
  std::string folder = fs::temp_directory_path().string();
};

// A --runs with nothing after it falls through to the last branch and is refused, since it begins
// with a dash. Text that is no number becomes 0 through atoi and is refused by the check at the
// end.
bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--large") == 0) {
      options->large = true;
    } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      options->runs = std::atoi(argv[++i]);
    } else if (argv[i][0] != '-') {
      options->folder = argv[i];
    } else {
      return false;
    }
  }
  // Median needs at least one value per series, so zero rounds must not get through.
  return options->runs >= 1;
}

// The program as the shell would find it on PATH; empty when it is not there.
std::string OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  // For "/usr/bin:/bin" the entries are 0 to 8 and 9 to 13; from then becomes 14, past the size of
  // 13, and the loop ends.
  for (size_t from = 0; from <= folders.size();) {
    size_t to = folders.find(':', from);
    if (to == std::string::npos) to = folders.size();
    const fs::path candidate = fs::path(folders.substr(from, to - from)) / program;
    std::error_code ec;
    // Empty entries are skipped. The regular-file test comes before access because a folder can
    // pass X_OK too.
    if (to > from && fs::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) return candidate;
    from = to + 1;
  }
  return "";
}

// Takes a copy, so sorting leaves the caller's rounds in their order. An odd count gives the
// middle value, an even one the mean of the middle two: {4, 1, 3, 2} gives 2.5. The list must not
// be empty.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One line of the table. Each finished round adds one value to every vector, so after a successful
// Measure they all have the same length.
struct Row {
  std::string name;
  double aim = 2.5;        // of the import without pictures against unzip and reading
  double peakAim = 0;      // of the peak against the unpacked size, where there is one
  // Overwritten in each round with the size of the same package, so it needs no median.
  double unpackedMb = 0;
  std::vector<double> unzipRead, addOnUnpackRead, plain, pictures, peakMb;
};

// Runs the measurements of one package at a time. All of them share the work folder and its out,
// home and unzipped subfolders, so two calls must not overlap on the same folder.
class Rounds {
public:
  Rounds(const fs::path& work, const std::string& unzip) : work(work), unzip(unzip) {}

  // Fills the row with `runs` values per series. The kinds of run alternate within a round, so a
  // slow spell of the machine touches all of them instead of one. The first failure ends the
  // measuring and leaves stderr.txt in place, because the messages point to it.
  bool Measure(int size, const std::vector<std::string>& detail, int runs, Row* row) {
    const std::string package = (work / ("BenchImport" + std::to_string(size) + ".zip")).string();
    if (!MakePackage(size, detail, package, log)) return Fail("cannot make " + package + ", see " + log);
    std::string error;
    const fs::path startScript = work / "start.json", unpackScript = work / "unpack.json";
    if (!WriteStartSession(startScript.string(), &error) || !WriteUnpackSession(unpackScript.string(), package, &error))
      return Fail(error);
    for (int r = 0; r < runs; ++r) {
      std::fprintf(stderr, "bench_import: %s, round %d of %d\n", row->name.c_str(), r + 1, runs);
      double seconds = 0;
      uintmax_t bytes = 0;
      // unzip's own unpacking, then what the import reads at the least.
      const fs::path unzipped = work / "unzipped";
      // unzip asks before it replaces a file, so leftovers of a broken run must go first.
      Clean(unzipped);
      const ChildMeasure unpacked = RunChild({unzip, "-q", package, "-d", unzipped.string()}, log);
      if (unpacked.status != 0) return Fail("unzip failed, see " + log);
      const double read = ReadEveryFileOnce(unzipped, 1, &bytes);
      row->unzipRead.push_back(unpacked.seconds + read);
      row->unpackedMb = double(bytes) / (1 << 20);
      Clean(unzipped);

      long peakKb = 0;
      // The memory peak is taken from this import alone; the one with pictures overwrites peakKb
      // after its value has been stored.
      if (!Import(package, false, &seconds, &peakKb)) return false;
      row->plain.push_back(seconds);
      row->peakMb.push_back(peakKb / 1024.0);
      if (!Import(package, true, &seconds, &peakKb)) return false;
      row->pictures.push_back(seconds);

      // The add-on's own unpacking: the session that unpacks less the one that only starts.
      double started = 0, unpacking = 0;
      // The unpacking session goes first, into the home folder that Import has just emptied.
      // Session, unlike Import, leaves that folder alone, because the unpacked project is read
      // right after.
      if (!Session(unpackScript, &unpacking) || !Session(startScript, &started)) return false;
      const fs::path project = work / "home" / "Tundrel" / fs::path(package).stem();
      // With 3.0 s for the unpacking session, 1.0 s for the bare start and 0.4 s of reading, this
      // stores 2.4 s.
      row->addOnUnpackRead.push_back(unpacking - started + ReadEveryFileOnce(project, 1, &bytes));
      Clean(work / "home");
    }
    std::error_code ec;
    fs::remove(package, ec);
    return true;
  }

private:
  static bool Fail(const std::string& error) {
    std::fprintf(stderr, "bench_import: %s\n", error.c_str());
    return false;
  }
  static void Clean(const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  // Takes the arguments by value because it adds the program in front and the folders behind. The
  // output folder is cleared on both sides of the run, outside the RunChild call, so no run meets
  // the output of another.
  bool Hostsim(std::vector<std::string> arguments, ChildMeasure* m) {
    arguments.insert(arguments.begin(), TUNDREL_HOSTSIM);
    arguments.insert(arguments.end(), {"--out", (work / "out").string(), "--home", (work / "home").string()});
    Clean(work / "out");
    *m = RunChild(arguments, log);
    Clean(work / "out");
    if (m->status == 0) return true;
    return Fail("hostsim failed (" + std::to_string(m->status) + "), see " + log);
  }

  // One import from an empty home folder. The two results are written only on success.
  bool Import(const std::string& package, bool pictures, double* seconds, long* peakKb) {
    Clean(work / "home");
    std::vector<std::string> arguments = {"import", package};
    if (!pictures) arguments.push_back("--no-pictures");
    ChildMeasure m;
    if (!Hostsim(arguments, &m)) return false;
    Clean(work / "home");
    *seconds = m.seconds;
    *peakKb = m.peakKb;
    return true;
  }

  bool Session(const fs::path& script, double* seconds) {
    ChildMeasure m;
    if (!Hostsim({"--script", script.string(), "--no-pictures"}, &m)) return false;
    *seconds = m.seconds;
    return true;
  }

  fs::path work;
  std::string unzip;
  // Must stay declared after `work`: members are initialised in the order of declaration, and this
  // one reads it.
  std::string log = (work / "stderr.txt").string();
};

void PrintTable(const std::vector<Row>& rows, int runs) {
  std::printf("the import through hostsim against `unzip -q` of the same package plus one read of every unpacked\n"
              "file; medians of %d interleaved rounds (aims in brackets)\n\n", runs);
  std::printf("%-10s %9s %11s %9s %14s %13s %10s %9s %14s %9s %15s\n", "package", "unpacked", "unzip+read", "import",
              "import/unzip", "add-on unpack", "import/it", "pictures", "with/without", "peak", "peak/unpacked");
  // The ratios are formed from the medians of each series, not as medians of the ratios of single
  // rounds.
  for (const Row& row : rows) {
    const double unzipRead = Median(row.unzipRead), own = Median(row.addOnUnpackRead), plain = Median(row.plain),
                 pictures = Median(row.pictures), peak = Median(row.peakMb);
    char peakAim[16] = "";
    // A row without an aim for the peak leaves the text empty, and no brackets are printed.
    if (row.peakAim > 0) std::snprintf(peakAim, sizeof(peakAim), "(%.0f)", row.peakAim);
    std::printf("%-10s %6.1f MB %9.3f s %7.3f s %8.2fx (%.1f) %11.3f s %9.2fx %7.3f s %10.2fx (2) %6.0f MB %9.2fx %s\n",
                row.name.c_str(), row.unpackedMb, unzipRead, plain, plain / unzipRead, row.aim, own, plain / own,
                pictures, pictures / plain, peak, peak / row.unpackedMb, peakAim);
  }
  std::printf("\n(add-on unpack: the add-on's own unpacking of the package plus the same reading, the baseline\n"
              " before unzip; import/it is the import against that)\n");
}

}  // namespace

// Returns 2 for wrong arguments, 1 when unzip is missing or a measurement fails, and 0 once the
// table is out.
int RunRatios(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    std::fprintf(stderr, "usage: bench_import [--large] [--runs N] [FOLDER]\n"
                         "       bench_import --stages [--base SIZE | --large] [--repeats N] [FOLDER]\n");
    return 2;
  }
  const std::string unzip = OnPath("unzip");
  if (unzip.empty()) {
    std::fprintf(stderr, "bench_import: unzip is not installed (tools/setup-debian.sh installs it)\n");
    return 1;
  }
  const fs::path work = fs::path(options.folder) / "tundrel_bench_import";
  std::error_code ec;
  fs::create_directories(work, ec);
  Rounds rounds(work, unzip);
  std::vector<Row> rows;
  for (int size : {12, 24}) {
    // The row goes into the vector before it is measured, and the pointer to it is used only until
    // the next push_back, which may move the rows.
    rows.push_back({"size " + std::to_string(size)});
    if (!rounds.Measure(size, {}, options.runs, &rows.back())) return 1;
  }
  if (options.large) {
    // Has a time aim of 4 in place of the default 2.5, and is the only row with an aim for the
    // peak, 3.
    Row large{"large", 4, 3};
    if (!rounds.Measure(LargeSize, LargeDetail, options.runs, &large)) return 1;
    rows.push_back(large);
  }
  fs::remove_all(work, ec);
  PrintTable(rows, options.runs);
  return 0;
}

// make_sample_package [--folder] [--buildings N] [--trees N] [--contour-interval M] [--contour-grid M] SEED SIZE OUTPUT
// writes OUTPUT.zip, or with --folder, OUTPUT the folder to unpack into;
// make_sample_package --list PACKAGE.zip shows what a package holds.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SamplePackage.hpp"

namespace {

const char Usage[] =
    "usage: make_sample_package [--folder] [--buildings N] [--trees N] [--contour-interval M] [--contour-grid M] SEED SIZE OUTPUT\n"
    "       make_sample_package --list PACKAGE.zip\n"
    "  writes an offline map package for a site of SIZE x 200 m square, as OUTPUT.zip\n"
    "  or, with --folder, unpacked into the folder OUTPUT; by default the site holds\n"
    "  8 buildings and 20 trees a 200 m square and level lines every metre, traced over\n"
    "  a grid of 4 m\n";

// Returns the process's exit code. The list goes to standard output and errors to standard error,
// and nothing is listed when reading fails part way.
int List(const char* zipPath) {
  std::vector<std::pair<std::string, int64_t>> entries;
  std::string error;
  if (!samplepkg::ListZip(zipPath, &entries, &error)) {
    std::fprintf(stderr, "make_sample_package: %s\n", error.c_str());
    return 1;
  }
  for (const auto& [name, size] : entries) std::printf("%10lld  %s\n", static_cast<long long>(size), name.c_str());
  return 0;
}

// A whole number from `low` to `high`, the whole text.
bool ParseWhole(const char* text, long low, long high, long* value) {
  char* end = nullptr;
  *value = std::strtol(text, &end, 10);
  // The first test refuses an empty text, the second one with anything after the number, such as
  // "12x". The value is stored even when the answer is false, so use it only after true.
  return *text != '\0' && *end == '\0' && *value >= low && *value <= high;
}

// What Parse fills in. The output points into argv, so it is not owned here.
struct Arguments {
  bool folder = false;
  samplepkg::PackageOptions options;
  uint32_t seed = 0;
  int size = 0;
  const char* output = nullptr;
};

// Reads the options first, then exactly SEED, SIZE and OUTPUT. False with an empty error asks main
// for the usage text; false with a message explains one bad value.
bool Parse(int argc, char** argv, Arguments* arguments, std::string* error) {
  int i = 1;
  // The first argument without "--" ends the options, so an option placed after SEED is not read
  // as one. A seed of "-5" gets past this loop and is refused by its range.
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    const std::string name = argv[i];
    if (name == "--folder") {
      arguments->folder = true;
      continue;
    }
    // An option that needs a value but stands last gets the usage text.
    if (i + 1 == argc) return false;
    // Steps onto the value, and the loop's own step then passes it: with "--trees 5 1 2 out" i
    // goes from 1 to 2, then to 3, the seed.
    const char* value = argv[++i];
    long count = 0;
    samplepkg::SiteDetail& detail = arguments->options.detail;
    if (name == "--buildings" || name == "--trees") {
      // Zero is a real count and gives none. Leaving the option out keeps the -1 that stands for
      // the size's own number.
      if (!ParseWhole(value, 0, 1000000, &count)) {
        *error = name + " takes a count from 0 to 1000000";
        return false;
      }
      (name == "--buildings" ? detail.buildings : detail.trees) = int(count);
    } else if (name == "--contour-interval" || name == "--contour-grid") {
      // Finer than 5 cm, or a grid finer than 25 cm, the drawing would grow past what a package holds.
      const bool interval = name == "--contour-interval";
      const double finest = interval ? 0.05 : 0.25;
      // A reference, so strtod's result lands in the options before it is checked. That does no
      // harm, as main does not use them after a failure.
      double& metres = interval ? detail.contourInterval : detail.contourGrid;
      char* end = nullptr;
      metres = std::strtod(value, &end);
      // strtod also accepts "nan", which fails every comparison. Asking for the range and negating
      // the answer refuses it, where testing for below or above would let it through.
      if (*value == '\0' || *end != '\0' || !(metres >= finest && metres <= 100)) {
        *error = name + " takes metres from " + (interval ? "0.05" : "0.25") + " to 100";
        return false;
      }
    } else {
      return false;
    }
  }
  if (argc - i != 3) return false;
  long seed = 0, size = 0;
  // The ranges make the narrowing casts below exact. At the largest SIZE, 100, the site is 20 km
  // square.
  if (!ParseWhole(argv[i], 0, 0xFFFFFFFFl, &seed) || !ParseWhole(argv[i + 1], 1, 100, &size)) {
    *error = "SEED is a whole number, SIZE one from 1 to 100";
    return false;
  }
  arguments->seed = uint32_t(seed);
  arguments->size = int(size);
  arguments->output = argv[i + 2];
  return true;
}

}  // namespace

// Exits with 0 on success, 1 when writing or listing fails and 2 for a bad command line.
int main(int argc, char** argv) {
  // Must come before Parse, which knows no "--list" and would answer with the usage text.
  if (argc == 3 && std::strcmp(argv[1], "--list") == 0) return List(argv[2]);
  Arguments arguments;
  std::string error;
  if (!Parse(argc, argv, &arguments, &error)) {
    if (error.empty())
      std::fputs(Usage, stderr);
    else
      std::fprintf(stderr, "make_sample_package: %s\n", error.c_str());
    return 2;
  }
  const bool ok = arguments.folder ? samplepkg::WritePackageFolder(arguments.output, arguments.seed, arguments.size,
                                                                   &error, arguments.options)
                                   : samplepkg::WriteSamplePackage(arguments.output, arguments.seed, arguments.size,
                                                                   &error, arguments.options);
  if (!ok) {
    std::fprintf(stderr, "make_sample_package: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

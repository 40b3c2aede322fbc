/*
 * Prepares and gauges the input of the import bench: one function has a child process make a
 * sample package, the other times a bare read of a folder's files as a yardstick.
 */
#include "Packages.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "ChildRun.hpp"

const std::vector<std::string> LargeDetail = {"--buildings", "10000", "--trees", "20000", "--contour-interval", "0.2",
                                              "--contour-grid", "1"};

bool MakePackage(int size, const std::vector<std::string>& detail, const std::string& zip, const std::string& errorLog) {
  std::vector<std::string> make = {TUNDREL_MAKE_SAMPLE_PACKAGE};
  make.insert(make.end(), detail.begin(), detail.end());
  // The options come first, then seed, size and target path in that order.
  make.insert(make.end(), {std::to_string(Seed), std::to_string(size), zip});
  return RunChild(make, errorLog).status == 0;
}

// The byte count restarts with each pass, so it covers one pass, not the sum. Files that cannot be
// opened are left out. Later passes usually come from the system's file cache, which the best time
// then reflects.
double ReadEveryFileOnce(const std::filesystem::path& folder, int repeats, uintmax_t* bytes) {
  std::vector<char> block(1 << 20);
  double best = 1e30;
  for (int r = 0; r < repeats; ++r) {
    *bytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      std::FILE* file = std::fopen(entry.path().c_str(), "rb");
      if (file == nullptr) continue;
      for (size_t n; (n = std::fread(block.data(), 1, block.size(), file)) > 0;) *bytes += n;
      std::fclose(file);
    }
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

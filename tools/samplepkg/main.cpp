// make_sample_package SEED SIZE OUTPUT.zip, or with --folder, OUTPUT the folder to unpack into;
// make_sample_package --list PACKAGE.zip shows what a package holds.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SamplePackage.hpp"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--list") == 0) return List(argv[2]);
  const bool folder = argc == 5 && std::strcmp(argv[1], "--folder") == 0;
  if (argc != 4 && !folder) {
    std::fprintf(stderr, "usage: make_sample_package [--folder] SEED SIZE OUTPUT | --list PACKAGE.zip\n"
                         "  writes an offline map package for a site of SIZE x 200 m square, as OUTPUT.zip\n"
                         "  or, with --folder, unpacked into the folder OUTPUT\n");
    return 2;
  }
  char** args = argv + (folder ? 2 : 1);
  char* end = nullptr;
  const unsigned long seed = std::strtoul(args[0], &end, 10);
  const bool seedOk = *args[0] != '\0' && *end == '\0' && seed <= 0xFFFFFFFFul;
  const long size = std::strtol(args[1], &end, 10);
  if (!seedOk || *end != '\0' || size < 1 || size > 100) {
    std::fprintf(stderr, "make_sample_package: SEED is a whole number, SIZE one from 1 to 100\n");
    return 2;
  }
  std::string error;
  const bool ok = folder ? samplepkg::WritePackageFolder(args[2], uint32_t(seed), int(size), &error)
                         : samplepkg::WriteSamplePackage(args[2], uint32_t(seed), int(size), &error);
  if (!ok) {
    std::fprintf(stderr, "make_sample_package: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

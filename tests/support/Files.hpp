// Whole files for fixtures: written and read byte for byte.
#pragma once
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

#include "sim/WholeFile.hpp"

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A file that is not there, or cannot be opened, reads as nothing; one that fails while it is
// read ends the test with its path and the system's reason.
inline std::string ReadFile(const std::string& path) {
  std::string bytes;
  bool opened = false;
  const int failed = sim::ReadWholeFile(path, &bytes, &opened);
  if (failed != 0 && opened) throw std::runtime_error("reading " + path + ": " + std::strerror(failed));
  return failed != 0 ? std::string() : bytes;
}

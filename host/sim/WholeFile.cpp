/*
 * Reads a file into a string in 64 KB blocks and reports a failed open or read as a nonzero error
 * number.
 */
#include "sim/WholeFile.hpp"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace sim {

int ReadWholeFile(const std::string& path, std::string* bytes, bool* opened) {
  bytes->clear();
  errno = 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (opened != nullptr) *opened = file != nullptr;
  if (!file) return errno != 0 ? errno : EIO;
  char block[64 * 1024];
  for (;;) {
    const size_t got = std::fread(block, 1, sizeof block, file.get());
    bytes->append(block, got);
    // A file of exactly 65536 bytes needs a second read, which gets 0 bytes and ends the loop.
    if (got == sizeof block) continue;
    if (std::ferror(file.get())) return errno != 0 ? errno : EIO;
    return 0;
  }
}

}  // namespace sim

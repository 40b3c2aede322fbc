// One seed input written whole into the corpus folder.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

inline bool SaveSeed(const std::string& folder, const std::string& name, std::string_view bytes) {
  std::FILE* file = std::fopen((folder + "/" + name).c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

// The real third-party 3DS and DXF files lie beside the checkout, not in it: a plain clone has
// none, and the tests that read them skip with a message naming the folder.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

inline std::string SampleFolder(const std::string& kind) { return std::string(TUNDREL_SAMPLES_DIR) + "/" + kind; }

#define SKIP_WITHOUT_SAMPLES(folder)                                                               \
  if (!std::filesystem::is_directory(folder))                                                       \
  GTEST_SKIP() << "the third-party samples are not in " << std::filesystem::weakly_canonical(folder).string() \
               << " (they lie beside the checkout)"

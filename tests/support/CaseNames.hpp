// Parameterised cases named by their own text, so that ctest lists each case by it and the name
// stays the same from build to build (gtest would name and print a case by its bytes, pointers
// included).
#pragma once
#include <cctype>
#include <string>

#include <gtest/gtest.h>

// The text as a test name: letters and digits kept, every other character an underscore.
inline std::string TestNameOf(std::string text) {
  for (char& ch : text) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return text.empty() ? "_" : text;
}

// INSTANTIATE_TEST_SUITE_P's fourth argument for cases that carry a `name`.
struct CaseNamed {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return TestNameOf(info.param.name);
  }
};

/*
 * Holds the version once, as decimal texts, and derives the numbers from them, so text and numbers
 * cannot disagree.
 */
#include "shell/Version.hpp"

#include <cstdlib>

const char* const VersionMajorText = "3";
const char* const VersionMinorText = "0";
const char* const VersionPatchText = "5";
const char* const BuildDateText = "2025-10-15";

AddOnVersion OwnVersion() {
  auto number = [](const char* text) { return static_cast<UInt32>(std::strtoul(text, nullptr, 10)); };
  return {number(VersionMajorText), number(VersionMinorText), number(VersionPatchText)};
}

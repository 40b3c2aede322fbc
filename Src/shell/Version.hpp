// The add-on's own version and build date, kept as texts as they are shown.
#pragma once
#include "GSRoot/Definitions.hpp"

extern const char* const VersionMajorText;
extern const char* const VersionMinorText;
extern const char* const VersionPatchText;
extern const char* const BuildDateText;  // "2025-10-15"

struct AddOnVersion {
  UInt32 major;
  UInt32 minor;
  UInt32 patch;
};

// The three version texts as numbers.
AddOnVersion OwnVersion();

// Unpacking a downloaded map package (.zip) into a new project folder of the import folder.
#pragma once
#include "GSRoot/UniString.hpp"
#include "InputOutput/Location.hpp"

// Ceilings on what one package may unpack; a package beyond them is refused whole.
constexpr UInt32 MaxPackageEntries = 100000;
constexpr UInt64 MaxPackageBytes = UInt64(2) << 30;

struct UnpackLimits {
  UInt32 maxEntries = MaxPackageEntries;
  UInt64 maxBytes = MaxPackageBytes;  // the sum of the unpacked files' sizes
};

// The project name that a package's file name gives: its last name up to its last ".".
GS::UniString ProjectNameOfPackage(const IO::Location& package);

// Empty when the name can be a project folder's; else why not: empty, "." or "..", a path
// separator, or the name of the unpacking folder.
GS::UniString ProjectNameProblem(const GS::UniString& name);

// Unpacks the whole package into `importFolder`/`projectName`, blocking until done. Only
// folders and regular files are unpacked, and only below the project folder. The package is
// unpacked into the unpacking folder first and renamed only once every entry is out, so a
// refused or failed package leaves no project folder. Answers false with the reason.
bool UnpackPackage(const IO::Location& package, const IO::Location& importFolder, const GS::UniString& projectName,
                   const UnpackLimits& limits, GS::UniString* failure);

// The package's local origin and the texts of its coordinate system, for the georeference macro.
#pragma once
#include "GSRoot/UniString.hpp"
#include "InputOutput/Location.hpp"

// y from the number after the first ':' from line 3 on, x from the next ':' after that line;
// 0 for whatever the file does not give, and 0, reported by its line, for a number no map can
// hold. A file that is there but cannot be read is reported.
void ReadLocalOrigin(const IO::Location& file, double* x, double* y);
// Fills the texts of "Høydesystem:", "Kartprojeksjon:" and "Sone:" found in the file; the
// others are left as they were.
void ReadCrsStrings(const IO::Location& file, GS::UniString* heightSystem, GS::UniString* projection,
                    GS::UniString* zone);

// Finding a part of the active libraries by its name.
#pragma once
#include "ACAPI/LibraryParts.hpp"

// Clears `part`, names it and searches the active libraries; 0 with the part's library index
// in `part` when found. Otherwise "Can't find '<name>' object! ..." is reported and the
// search's result answered.
int FindLibPartByName(API_LibPart& part, const GS::uchar_t* name);

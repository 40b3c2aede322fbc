// The package's tree list turned into objects of the provider's four tree parts.
#pragma once
#include "GSRoot/Array.hpp"
#include "GSRoot/UniString.hpp"
#include "InputOutput/Location.hpp"
#include "import/ObjectGeneration.hpp"

// The species code of a tree list's species text: "furu" 1, "gran" 2, "bjork" 3, "eik" 4, and 1
// for any other text. The whole text is compared, case included.
int TreeTypeFromName(const GS::UniString& text);

// Appends one record per readable row of the list. A row with a value no map can hold, or a
// diameter or height below zero, is reported with its row number and passed over, as are rows
// that cannot be read; after ten bad rows the rest are reported by their count. 0 when the list
// was read, the search's result when the spruce part is missing, and
// APIERR_GENERAL when the list cannot be read or lacks a column.
int CollectTreeObjects(const IO::Location& treeList, GS::Array<ObjectGenerationInfo>& records, short layer,
                       short contourPen, short fillPen, short backgroundPen, short fillType);

// The package's tree list turned into objects of the provider's four tree parts.
#pragma once
#include "GSRoot/Array.hpp"
#include "GSRoot/UniString.hpp"
#include "InputOutput/Location.hpp"
#include "import/ObjectGeneration.hpp"

// The species code of a tree list's species text: "furu" 1, "gran" 2, "bjork" 3, "eik" 4, and 1
// for any other text. The whole text is compared, case included.
int TreeTypeFromName(const GS::UniString& text);

// Appends one record per readable row of the list. 0 when the list was read (rows with bad
// values reported and passed over), the search's result when the spruce part is missing, and
// APIERR_GENERAL when the list cannot be read or lacks a column.
int CollectTreeObjects(const IO::Location& treeList, GS::Array<ObjectGenerationInfo>& records, short layer,
                       short contourPen, short fillPen, short backgroundPen, short fillType);

// Elements and library parts that tests put into the stand-in's project directly.
#pragma once
#include "ACAPI/Elements.hpp"
#include "sim/LibraryParts.hpp"

// Registers an object part of that name and parameter list; answers its library index.
Int32 SeedObjectPart(const char* name, std::vector<sim::Parameter> params = {});
// A square mesh from (0, 0) to (10, 10) made in its own undoable step; null when refused.
API_Guid MakeSquareMesh();
// An object of the part made in its own undoable step; null when refused.
API_Guid MakeObject(Int32 libInd);

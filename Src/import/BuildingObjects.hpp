// The houses model turned into objects of the provider's building part, one per mesh and
// material, each carrying its mesh in array parameters.
#pragma once
#include "GSRoot/Array.hpp"
#include "import/ImportObject.hpp"
#include "import/ObjectGeneration.hpp"

// 0 when the model was converted, whether or not it gave objects; the search's result when the
// building part is not in the active libraries, the converter's when the model cannot be read.
// Entries with fewer than 3 vertices or no face give no object.
int CollectBuildingObjects(const import_object& object, GS::Array<ObjectGenerationInfo>& objects, short layer, double z,
                           short pen, short fillPen, short backPen, short fillType, short surface, short surface2);

// The placement run's generated parts: one library part from the model of each road, fence,
// custom object, water and vegetation category, and one object of it.
#pragma once
#include "GSRoot/Array.hpp"
#include "GSRoot/UniString.hpp"
#include "import/ImportObject.hpp"
#include "import/ObjectGeneration.hpp"

// For an object of categories 2 to 6, writes the part named projectName + "_" + the category's
// word and appends its record, standing 0.1 above the others for roads, to `objects`; other
// categories are passed over. A failure is reported; the record goes on even when the part was
// not made, except when its name is longer than a library part's name may be.
void AddGeneratedPart(const GS::UniString& projectName, const import_object& object,
                      GS::Array<ObjectGenerationInfo>& objects);

// Placing the run's library-part objects, all in one undoable step.
#pragma once
#include "ACAPI/APIdefs.hpp"
#include "import/ObjectGeneration.hpp"

// The body of "Placing TUNDREL elements": one object per record, in order, at the placement
// origin plus the record's offset and at the record's absolute height. A record that fails is
// reported and the next one placed; the road's and the water's new elements go into their slots.
// Always answers 0.
GSErrCode PlaceObjectElements(const GS::Array<ObjectGenerationInfo>& objects, double placedX, double placedY,
                              double storyLevel, double angle, API_Guid& roadGuid, API_Guid& waterGuid);

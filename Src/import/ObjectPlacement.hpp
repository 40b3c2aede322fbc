// Placing the run's library-part objects, all in one undoable step.
#pragma once
#include "ACAPI/APIdefs.hpp"
#include "import/ElementMemo.hpp"
#include "import/ObjectGeneration.hpp"

// An object element with the host's current defaults and, in its memo, the part's own parameter
// list in place of the tool's (`count` entries). A refusal is reported as the defaults or the
// parameters of `what` ("TUNDREL geometries") and returned.
GSErrCode ObjectWithPartParameters(Int32 libIndex, const char* what, API_Element& element, ElementMemoHandles& handles,
                                   Int32* count);

// The body of "Placing TUNDREL elements": one object per record, in order, at the placement
// origin plus the record's offset and at the record's absolute height. A record that fails is
// reported and the next one placed; the road's and the water's new elements go into their slots.
// Always answers 0.
GSErrCode PlaceObjectElements(const GS::Array<ObjectGenerationInfo>& objects, double placedX, double placedY,
                              double storyLevel, double angle, API_Guid& roadGuid, API_Guid& waterGuid);

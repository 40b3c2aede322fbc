// Cutting the terrain mesh by the road and water objects.
#pragma once
#include "ACAPI/APIdefs.hpp"

// The body of "Cutting TUNDREL mesh elements": the road, then the water, is subtracted from the
// mesh where its guid is not null. Each link's result goes into `result`, a failure is reported;
// answers what `result` then holds.
GSErrCode CutTerrainMesh(const API_Guid& roadGuid, const API_Guid& meshGuid, const API_Guid& waterGuid,
                         GSErrCode& result);

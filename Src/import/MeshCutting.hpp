// Cutting the terrain mesh by the road and water objects.
#pragma once
#include "ACAPI/APIdefs.hpp"
#include "GSRoot/Array.hpp"

// The body of "Cutting TUNDREL mesh elements": from each mesh (the terrain or each of its pieces)
// the road, then the water, is subtracted where its guid is not null. Each link's result goes
// into `result`, a failure is reported; answers what `result` then holds.
GSErrCode CutTerrainMesh(const API_Guid& roadGuid, const GS::Array<API_Guid>& meshGuids, const API_Guid& waterGuid,
                         GSErrCode& result);

/*
 * Subtracts the road and then the water solid from each terrain mesh through solid links, and
 * reports the links the host refuses.
 */
#include "import/MeshCutting.hpp"

#include "ACAPI/Elements.hpp"
#include "shell/ErrorTexts.hpp"
#include "shell/Guard.hpp"
#include "shell/Report.hpp"

namespace {

GSErrCode Subtract(const API_Guid& meshGuid, const API_Guid& operatorGuid) {
  GSErrCode err = ACAPI_Element_SolidLink_Create(meshGuid, operatorGuid, APISolid_Substract, 0);
  if (err != NoError)
    ReportMessage("ACAPI_Element_SolidLink_Create *%d:%s:%s*", err, ErrorName(err), ErrorDescription(err));
  return err;
}

}  // namespace

GSErrCode CutTerrainMesh(const API_Guid& roadGuid, const GS::Array<API_Guid>& meshGuids, const API_Guid& waterGuid,
                         GSErrCode& result) {
  return GuardHostCallback("CutTerrainMesh", APIERR_GENERAL, [&] {
    for (const API_Guid& meshGuid : meshGuids) {
      if (roadGuid != APINULLGuid) result = Subtract(meshGuid, roadGuid);
      if (waterGuid != APINULLGuid) result = Subtract(meshGuid, waterGuid);
    }
    // With no meshes, or with both guids null, no link is made and the caller's earlier result
    // comes back unchanged.
    return result;
  });
}

// Searching the registered library parts and handing out their parameter lists.
#include "ACAPI/LibraryParts.hpp"

#include <cstring>

#include "GSRoot/MemoryManager.hpp"
#include "sim/Libraries.hpp"
#include "sim/LibraryParts.hpp"
#include "sim/Slots.hpp"

namespace sim {
namespace {

GSErrCode LibPartSearch(API_Context, API_LibPart* ancestor, bool createIfMissing, bool onlyPlaceable,
                        bool skipTemplates) {
  if (ancestor == nullptr) return APIERR_BADPARS;
  GS::UniString name(ancestor->docu_UName);
  for (const LibPart& part : TheLibraryParts().All()) {
    if (!part.name.IsEqual(name, true)) continue;
    // A library that is no longer active takes its parts with it.
    if (!part.library.empty() && !TheLibraries().IsActive(part.library)) continue;
    if ((onlyPlaceable && !part.isPlaceable) || (skipTemplates && part.isTemplate)) continue;
    ancestor->index = part.index;
    ancestor->typeID = part.type;
    ancestor->isPlaceable = part.isPlaceable;
    ancestor->isTemplate = part.isTemplate;
    return NoError;
  }
  // Parts come into being only by registration; a search never makes one.
  return createIfMissing ? APIERR_NOTSUPPORTED : APIERR_BADNAME;
}

GSErrCode LibPartGetParams(API_Context, Int32 libInd, double* a, double* b, Int32* addParNum,
                           API_AddParType*** addPars) {
  if (a == nullptr || b == nullptr || addParNum == nullptr || addPars == nullptr) return APIERR_BADPARS;
  const LibPart* part = TheLibraryParts().Find(libInd);
  if (part == nullptr) return APIERR_BADINDEX;
  API_AddParType** list = ParameterListHandle(part->params);
  if (list == nullptr) return APIERR_MEMFULL;
  *a = part->a;
  *b = part->b;
  *addParNum = Int32(part->params.size());
  *addPars = list;
  return NoError;
}

}  // namespace

SIM_SLOT(ACAPI_LibPart_Search, LibPartSearch)
SIM_SLOT(ACAPI_LibPart_GetParams, LibPartGetParams)

}  // namespace sim

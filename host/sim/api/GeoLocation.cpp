// The project's geolocation: read at any time, written outside undoable steps only, and only
// with a place that exists on the earth.
#include "ACAPI/GeoLocation.hpp"

#include <cmath>

#include "sim/Checker.hpp"
#include "sim/GeoLocation.hpp"
#include "sim/Selectors.hpp"

namespace sim {
namespace {

bool Finite(const API_GeoLocation& g) {
  for (double value : {g.longitude, g.latitude, g.positionX, g.positionY, g.eastings, g.northings}) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

GSErrCode GetGeoLocation(void* par1, void*, void*) {
  auto* geoLocation = static_cast<API_GeoLocation*>(par1);
  if (geoLocation == nullptr) return APIERR_BADPARS;
  *geoLocation = TheGeoLocation().record;
  return NoError;
}

GSErrCode SetGeoLocation(void* par1, void*, void*) {
  const auto* geoLocation = static_cast<const API_GeoLocation*>(par1);
  if (geoLocation == nullptr) return APIERR_BADPARS;
  if (TheUndo().open) {
    RecordViolation("ACAPI_SetGeoLocation", APIERR_REFUSEDCMD, "called inside \"" + TheUndo().steps.back().title + "\"");
    return APIERR_REFUSEDCMD;
  }
  if (!Finite(*geoLocation) || std::fabs(geoLocation->latitude) > 90 || std::fabs(geoLocation->longitude) > 180)
    return APIERR_BADVALUE;
  TheGeoLocation().record = *geoLocation;
  ++TheGeoLocation().writes;
  return NoError;
}

}  // namespace

SIM_SELECTOR(Environment, 'GGEO', ACAPI_GetGeoLocation, GetGeoLocation)
SIM_SELECTOR(Environment, 'SGEO', ACAPI_SetGeoLocation, SetGeoLocation)

}  // namespace sim

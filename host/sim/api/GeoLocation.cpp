// The project's geolocation: read at any time, written outside undoable steps only, and only
// with a place that exists on the earth.
#include "ACAPI/GeoLocation.hpp"

#include <cmath>

#include "sim/Checker.hpp"
#include "sim/GeoLocation.hpp"
#include "sim/MapValue.hpp"
#include "sim/Selectors.hpp"

namespace sim {
namespace {

// The survey point's and the map's coordinates are values of the map; the degrees any finite
// number (their range is the earth's).
GSErrCode RefuseUnmappable(const API_GeoLocation& g) {
  UnmappableValues values;
  values.Finite("longitude", g.longitude);
  values.Finite("latitude", g.latitude);
  values.Length("positionX", g.positionX);
  values.Length("positionY", g.positionY);
  values.Length("eastings", g.eastings);
  values.Length("northings", g.northings);
  return values.Refuse("ACAPI_SetGeoLocation", "the geolocation", APIERR_BADVALUE);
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
  if (GSErrCode err = RefuseUnmappable(*geoLocation); err != NoError) return err;
  if (std::fabs(geoLocation->latitude) > 90 || std::fabs(geoLocation->longitude) > 180) return APIERR_BADVALUE;
  TheGeoLocation().record = *geoLocation;
  ++TheGeoLocation().writes;
  return NoError;
}

}  // namespace

SIM_SELECTOR(Environment, 'GGEO', ACAPI_GetGeoLocation, GetGeoLocation)
SIM_SELECTOR(Environment, 'SGEO', ACAPI_SetGeoLocation, SetGeoLocation)

}  // namespace sim

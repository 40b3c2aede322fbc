/*
 * Keeps the one project geolocation in a function-local static, gives it to the project JSON as
 * the "geolocation" section and puts it back to a default record on reset.
 */
#include "sim/GeoLocation.hpp"

#include "sim/Host.hpp"

namespace sim {

ProjectGeoLocation& TheGeoLocation() {
  static ProjectGeoLocation geoLocation;
  return geoLocation;
}

namespace {

nlohmann::json GeoLocationJson() {
  const API_GeoLocation& g = TheGeoLocation().record;
  return {{"longitude", g.longitude},         {"latitude", g.latitude},
          {"position", {g.positionX, g.positionY}},
          {"crs_name", g.crsName.ToUtf8()},   {"crs_description", g.crsDescription.ToUtf8()},
          {"geodetic_datum", g.geodeticDatum.ToUtf8()}, {"vertical_datum", g.verticalDatum.ToUtf8()},
          {"map_projection", g.mapProjection.ToUtf8()}, {"map_zone", g.mapZone.ToUtf8()},
          {"eastings", g.eastings},           {"northings", g.northings},
          {"writes", TheGeoLocation().writes}};
}

}  // namespace

// Assigns in place, so references handed out earlier stay valid and the write count returns to 0.
static ResetHook clearGeoLocation([] { TheGeoLocation() = ProjectGeoLocation{}; });
static ProjectSection geoLocationSection("geolocation", GeoLocationJson);

}  // namespace sim

// The project's geolocation, as the add-on reads and writes it.
#pragma once
#include "ACAPI/GeoLocation.hpp"

namespace sim {

struct ProjectGeoLocation {
  API_GeoLocation record;  // a fresh project lies at 0, 0 with empty texts
  int writes = 0;          // accepted 'SGEO' requests
};
ProjectGeoLocation& TheGeoLocation();

}  // namespace sim

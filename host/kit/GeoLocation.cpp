#include "ACAPI/GeoLocation.hpp"

#include "ACAPI/Environment.hpp"

GSErrCode ACAPI_GetGeoLocation(API_GeoLocation* geoLocation) { return ACAPI_Environment('GGEO', geoLocation); }

GSErrCode ACAPI_SetGeoLocation(const API_GeoLocation* geoLocation) {
  return ACAPI_Environment('SGEO', const_cast<API_GeoLocation*>(geoLocation));
}

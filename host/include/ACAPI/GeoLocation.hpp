// The project's place on the earth and the coordinate system of its survey point.
#pragma once
#include "ACAPI/APIdefs.hpp"

struct API_GeoLocation {
  double longitude = 0;  // degrees
  double latitude = 0;
  double positionX = 0;  // the survey point in project coordinates
  double positionY = 0;
  GS::UniString crsName;         // coordinate reference system
  GS::UniString crsDescription;
  GS::UniString geodeticDatum;
  GS::UniString verticalDatum;   // height system
  GS::UniString mapProjection;
  GS::UniString mapZone;
  double eastings = 0;
  double northings = 0;
};

// 'GGEO'
GSErrCode ACAPI_GetGeoLocation(API_GeoLocation* geoLocation);
// 'SGEO': outside undoable steps.
GSErrCode ACAPI_SetGeoLocation(const API_GeoLocation* geoLocation);

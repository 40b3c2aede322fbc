// The record of one import run: the chosen project's sources and the geolocation it reads and writes.
#pragma once
#include "ACAPI/APIdefs.hpp"
#include "import/ImportSources.hpp"

class Importer : public ImportSources {
public:
  explicit Importer(const ImportSources& sources) : ImportSources(sources) {}

  bool hasGeoLocation = false;  // the origin file gave at least one key
  API_GeoLocation geoLocation;
};

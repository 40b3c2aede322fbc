// The record of one import run: the chosen project's sources and the geolocation it reads and writes.
#pragma once
#include <span>

#include "ACAPI/APIdefs.hpp"
#include "import/ImportObject.hpp"
#include "import/ImportSources.hpp"

class Importer : public ImportSources {
public:
  explicit Importer(const ImportSources& sources) : ImportSources(sources) {}

  // Builds the objects into the open project; answers the result of the last step that sets it.
  int MapInsert(std::span<import_object> objects);

  bool hasGeoLocation = false;  // the origin file gave at least one key
  API_GeoLocation geoLocation;
};

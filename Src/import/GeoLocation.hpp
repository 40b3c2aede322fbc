// The project's geolocation from the package's "Lokalt nullpunkt.txt". The import reads the file
// into its record after the placement run, asks before replacing a location the project already
// has (the already-located flag), then writes the record.
#pragma once
#include "ACAPI/GeoLocation.hpp"
#include "InputOutput/Location.hpp"

// Merges every key the file holds into `geoLocation` over the project's current values, and sets
// `hasGeoLocation` when at least one key was found. `alreadyLocated` (may be null) becomes true
// only when the file replaces a latitude or longitude that the project already has. A numeric
// key whose value is no finite number, no value a map can hold, or a latitude or longitude off
// the earth, is reported and counts as not found. 0, or the failure of ReadFileToBuffer with
// nothing changed.
int ReadGeoLocation(const IO::Location& localOriginFile, API_GeoLocation& geoLocation, bool& hasGeoLocation,
                    bool* alreadyLocated);
// Writes the record into the project when the file gave something (a refusal is reported);
// APIERR_BADDATABASE, without a report, when there is nothing to write.
int ApplyGeoLocation(const API_GeoLocation& geoLocation, bool hasGeoLocation);

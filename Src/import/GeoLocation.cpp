#include "import/GeoLocation.hpp"

#include <cmath>

#include "import/OriginFileLines.hpp"
#include "readers/MapValue.hpp"
#include "shell/ErrorTexts.hpp"
#include "shell/Report.hpp"

namespace {

// The keys in the order they are tried, with the shortest trimmed line that may hold each.
enum KeyId { Latitude, Longitude, East, North, CoordinateSystem, HeightSystem, Projection, Zone, KeyCount };

struct Key {
  const char* text;  // UTF-8
  USize minLength;
  bool numeric;
  double degrees;  // the magnitude a latitude or longitude may have; 0 for the others
};

constexpr Key Keys[KeyCount] = {
    {"Global lat:", 13, true, 90},         {"Global lon:", 13, true, 180},
    {"Globalt nullpunkt øst:", 24, true, 0}, {"Globalt nullpunkt nord:", 25, true, 0},
    {"Koordinatsystem:", 17, false, 0},    {"Høydesystem:", 13, false, 0},
    {"Kartprojeksjon:", 16, false, 0},     {"Sone:", 6, false, 0}};

// Closer to 0 than this is no location at all.
constexpr double NoLocation = 1e-5;

struct Finding {
  bool found = false;
  double number = 0;
  GS::UniString text;
};

// The first key the line begins with; false when none does.
bool TakeKey(const GS::UniString& line, Finding (&findings)[KeyCount]) {
  for (int id = 0; id < KeyCount; ++id) {
    const GS::UniString key(Keys[id].text, GS::CC_UTF8);
    GS::UniString value;
    if (!MatchOriginKey(line, key, Keys[id].minLength, &value)) continue;
    Finding& finding = findings[id];
    if (!Keys[id].numeric) {
      finding.text = value;
      finding.found = true;
      return true;
    }
    double number = 0;
    if (!ParseOriginNumber(value, &number)) {
      ReportMessage("Error: the value of %s in the local origin file is not a number: %s", Keys[id].text,
                    value.ToCStr().Get());
    } else if (Keys[id].degrees > 0 && !(std::fabs(number) <= Keys[id].degrees)) {
      // Counted as not found, as a number that cannot be read: the project keeps its own value.
      ReportMessage("Error: the value of %s in the local origin file is outside -%g to %g: %s: the project's %s is left "
                    "as it was",
                    Keys[id].text, Keys[id].degrees, Keys[id].degrees, value.ToCStr().Get(),
                    id == Latitude ? "latitude" : "longitude");
    } else if (!IsMapValue(number)) {
      ReportMessage("Error: the value of %s in the local origin file is not a value a map can hold: %s", Keys[id].text,
                    value.ToCStr().Get());
    } else {
      finding.number = number;
      finding.found = true;
    }
    return true;
  }
  return false;
}

void Replace(double& field, const Finding& finding, bool* alreadyLocated) {
  if (!finding.found) return;
  if (std::fabs(field) > NoLocation && alreadyLocated != nullptr) *alreadyLocated = true;
  field = finding.number;
}

}  // namespace

int ReadGeoLocation(const IO::Location& localOriginFile, API_GeoLocation& geoLocation, bool& hasGeoLocation,
                    bool* alreadyLocated) {
  if (alreadyLocated != nullptr) *alreadyLocated = false;
  Finding findings[KeyCount];
  int err = ForEachOriginLine(localOriginFile, true, [&](const GS::UniString& line) {
    TakeKey(line, findings);
    for (const Finding& finding : findings) {
      if (!finding.found) return true;
    }
    return false;
  });
  if (err != NoError) return err;
  bool any = false;
  for (const Finding& finding : findings) any = any || finding.found;
  if (!any) return NoError;

  hasGeoLocation = true;
  // A file that places the project on the grid but not on the earth.
  if (!findings[Latitude].found && !findings[Longitude].found)
    ReportMessage("Warning: the local origin file gives no latitude and longitude: the project's latitude and "
                  "longitude are left as they were.");
  // The project's own values stay where the file gives nothing; a host that gives none leaves the record.
  ACAPI_GetGeoLocation(&geoLocation);
  Replace(geoLocation.latitude, findings[Latitude], alreadyLocated);
  Replace(geoLocation.longitude, findings[Longitude], alreadyLocated);
  if (findings[East].found) {
    geoLocation.positionX = -findings[East].number;
    geoLocation.eastings = findings[East].number;
  }
  if (findings[North].found) {
    geoLocation.positionY = -findings[North].number;
    geoLocation.northings = findings[North].number;
  }
  if (findings[CoordinateSystem].found) {
    geoLocation.crsName = findings[CoordinateSystem].text;
    geoLocation.geodeticDatum = findings[CoordinateSystem].text;
  }
  if (findings[HeightSystem].found) geoLocation.verticalDatum = findings[HeightSystem].text;
  if (findings[Projection].found) geoLocation.mapProjection = findings[Projection].text;
  if (findings[Zone].found) geoLocation.mapZone = findings[Zone].text;
  return NoError;
}

int ApplyGeoLocation(const API_GeoLocation& geoLocation, bool hasGeoLocation) {
  if (!hasGeoLocation) return APIERR_BADDATABASE;
  GSErrCode err = ACAPI_SetGeoLocation(&geoLocation);
  if (err != NoError)
    ReportMessage("Error while setting the project geolocation: ACAPI_SetGeoLocation *%d:%s:%s*", err, ErrorName(err),
                  ErrorDescription(err));
  return err;
}

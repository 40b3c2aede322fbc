// The record of one import run: the chosen project's sources and the geolocation it reads and writes.
#pragma once
#include <span>

#include "ACAPI/GeoLocation.hpp"
#include "import/BaseMap2D.hpp"
#include "import/GeoLocation.hpp"
#include "import/ImportObject.hpp"
#include "import/ImportSources.hpp"
#include "import/MeshGenerationInfo.hpp"

class Importer : public ImportSources {
public:
  explicit Importer(const ImportSources& sources) : ImportSources(sources) {}

  // Builds the objects into the open project; answers the result of the last step that sets it.
  int MapInsert(std::span<import_object> objects);
  // The terrain mesh of an enabled entry in its own undoable step; a failure is reported. A
  // drawing read for contour lines goes to `keptDrawing` when one is given.
  int PlaceMesh(const GS::Array<MeshGenerationInfo>& meshes, UIndex index, double placedX, double placedY,
                double angle, GS::Array<API_Guid>& meshGuids, KeptDrawing* keptDrawing = nullptr) const;

  // Writes the georeference macro with the local origin and the coordinate-system texts, then
  // places one geocoordinate object in its own undoable step. 0, or the failure of the folder
  // or of the macro (no object is placed then); each failure is reported.
  int PlaceGeolocalTag(const import_object* first, double x, double y, const GS::UniString& heightSystem,
                       const GS::UniString& projection, const GS::UniString& zone);
  // Reads the origin file into `geoLocation`; `alreadyLocated` tells whether it replaces the project's place.
  int ReadGeoLocation(bool* alreadyLocated) {
    return ::ReadGeoLocation(localOriginFile, geoLocation, hasGeoLocation, alreadyLocated);
  }
  int ApplyGeoLocation() { return ::ApplyGeoLocation(geoLocation, hasGeoLocation); }
  // Draws the base map's drawing as 2D elements on layers named after its own.
  static void Place2DElements(const IO::Location& drawing, const API_AttributeIndex& layer,
                              KeptDrawing* keptDrawing = nullptr) {
    ::Place2DElements(drawing, layer, keptDrawing);
  }

  bool hasGeoLocation = false;  // the origin file gave at least one key
  API_GeoLocation geoLocation;
};

// The package's raster images as library pictures of the embedded library and textured
// materials for the terrain.
#pragma once
#include <span>

#include "ACAPI/Libraries.hpp"
#include "import/ImportObject.hpp"
#include "import/ImportSources.hpp"

// What a raster image's file name tells: its prefix (the upper-case name up to "_SCALE_") and
// its size on the ground, from the millimetres after "_X" and "_Y" that follow "_SCALE_".
class TextureImageName {
public:
  // How a size text was read; each but Given leaves the size 0, as a name without one does.
  enum class Size { Given, NotANumber, BelowZero, PastTheBound };

  explicit TextureImageName(const GS::UniString& fileName);

  GS::UniString prefix;
  GS::UniString xText;  // "0" when the name gives none
  GS::UniString yText;
  double xSize = 0;  // metres
  double ySize = 0;
  Size xReading = Size::Given;
  Size yReading = Size::Given;
};

// Copies the images into "TUNDREL Library" of the embedded library, each to its picture file
// "Tundrel_" + prefix + "_" + project + ".jpg" registered as a library picture, and with
// `createMaterials` makes one textured material per image. `firstMaterialIndex`, when still 0,
// takes the first material's index; `libraries` takes the active libraries as the step found them.
// Every failure of an image is reported and the next image is made. Answers the failure of the
// library list, 0 without an embedded library, the copy's result without an image, else the
// result of the last image.
int CreateTextureMaterials(const ImportSources& importer, std::span<const import_object> objects,
                           bool createMaterials, short& firstMaterialIndex, GS::Array<API_LibraryInfo>& libraries);

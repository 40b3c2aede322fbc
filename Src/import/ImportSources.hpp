// The chosen project's other source files: area polygon, local origin, one scaled raster image
// per raster folder, the tree list, and the project's name. A missing file leaves its field empty.
#pragma once
#include "GSRoot/Array.hpp"
#include "GSRoot/UniString.hpp"
#include "InputOutput/Folder.hpp"
#include "InputOutput/Location.hpp"

class import_folder_scan;

class ImportSources {
public:
  // `scan.current` is the chosen project and its `user_selection` holds at least one object.
  explicit ImportSources(const import_folder_scan& scan);

  IO::Location areaFile;
  GS::Array<IO::Location> rasterImages;
  GS::UniString projectName;
  IO::Location localOriginFile;
  IO::Location treeCsvFile;
};

// Makes `userData` (an IO::Location) the folder's entry when it is a scaled JPG; answers true,
// so that the last such entry wins.
bool FindScaledRasterCallback(const IO::Folder& folder, const IO::Name& entryName, bool isFolder, void* userData);

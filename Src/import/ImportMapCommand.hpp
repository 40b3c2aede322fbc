// The Import offline Map command's steps between its dialogs.
#pragma once
#include <span>

#include "import/ImportObject.hpp"
#include "shell/TerrainImportIni.hpp"

// The project settings of each object's category go into the object: the base map takes the 2D
// pen and layer, the surroundings theirs, and both keep 1 in their other attributes.
void ApplyProjectSettings(const terrain_import_ini& settings, std::span<import_object> objects);

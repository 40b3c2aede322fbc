// One file of a project to import, with the attributes of its category and where it goes.
#pragma once
#include "GSRoot/Definitions.hpp"
#include "InputOutput/Location.hpp"

// Import categories: the seven 3DS models, then the base map and the surroundings.
constexpr Int32 TerrainCategory = 0;
constexpr Int32 HousesCategory = 1;
constexpr Int32 VegetationCategory = 6;
constexpr Int32 BaseMapCategory = 100;
constexpr Int32 SurroundingsCategory = 101;

class import_object {
public:
  IO::Location file;
  Int32 type = 0;
  bool enabled = false;  // whether the object's own content is placed
  Int16 pen = 1;
  Int16 fill = 1;
  Int16 fillpen = 1;
  Int16 bckgrnd = 1;
  Int16 surface = 1;
  Int16 surface_2 = 1;
  Int16 layer = 1;
  // The measured box's lower corner; the upper one is the corner plus the extents.
  double min_y = 0;
  double min_x = 0;
  double min_z = 0;
  double pos_y = 0;
  double pos_x = 0;
  double pos_z = 0;
  double angle = 0;
  UInt64 extent_x = 0;
  UInt64 extent_y = 0;
  UInt64 extent_z = 0;
};

// The seven model names, in category order.
extern const char* const ModelFileNames[7];
// What packages name the vegetation model when they have no "Hekk.3ds".
extern const char* const VegetationStandInName;

// The file itself, or "Vegetasjon.3ds" beside it when it is a "Hekk.3ds" that is not there.
IO::Location ModelFileToRead(const IO::Location& file);

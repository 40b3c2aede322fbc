// The host's SketchUp import add-on, as far as other add-ons see it: 'LOAD' with the model's
// path reads the file and places the model as objects of a new part of the embedded library,
// in an undoable step of its own.
#pragma once
#include <string>
#include <vector>

#include "ACAPI/AddOnCommands.hpp"

namespace sim {

constexpr API_ModulID SketchUpImporterId{0x47732F64, 0xB27B9755};

struct SketchUpImporter {
  int objectsToMake = 1;  // how many object elements one import places; tests and hostsim set it
};
SketchUpImporter& TheSketchUpImporter();

}  // namespace sim

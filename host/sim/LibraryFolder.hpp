// Library folders on disk in the stand-in's own format: every folder that holds a "PARD.json"
// is one library part named after the folder, with its scripts beside it as 1DSC.gdl (master),
// 2DSC.gdl, 3DSC.gdl and VLSC.gdl (parameter script). PARD.json:
//   {"type": 4, "placeable": true, "template": false, "a": 1, "b": 1,
//    "parameters": [{"name": "A", "type": 2, "value": 1.0}, {"name": "vertArray", "type": 2, "value": [[0, 0, 0]]}]}
// with the type codes of API_AddParID; a value of rows is an array parameter.
#pragma once
#include <string>
#include <vector>

#include "sim/LibraryParts.hpp"

namespace sim {

// The parts below `root`, in name order of the folders; false with a reason when a part is not
// in that format (nothing is taken then).
bool ReadLibraryFolder(const std::string& root, std::vector<LibPart>* parts, std::string* error);

}  // namespace sim

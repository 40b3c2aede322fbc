// The project's attribute tables, by index.
#pragma once
#include <map>
#include <string>

#include "GSRoot/Definitions.hpp"

namespace sim {

struct Attributes {
  std::map<Int32, std::string> layers;  // UTF-8 names; a fresh project has layer 1
  // Creating a layer of one of these names fails with its code; tests set them.
  std::map<std::string, GSErrCode> refusedLayers;
};
Attributes& TheAttributes();

}  // namespace sim

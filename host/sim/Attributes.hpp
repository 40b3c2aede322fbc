// The project's attribute tables, by index.
#pragma once
#include <map>
#include <string>

#include "GSRoot/Definitions.hpp"

namespace sim {

struct Attributes {
  std::map<Int32, std::string> layers;  // a fresh project has layer 1
};
Attributes& TheAttributes();

}  // namespace sim

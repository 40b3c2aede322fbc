// The numbers of a parameter list as the host takes them: a length or a real number is a value
// of the map, an angle any finite number; the other kinds are counts, indices and switches.
#pragma once
#include <vector>

#include "sim/LibraryParts.hpp"
#include "sim/MapValue.hpp"

namespace sim {

void CheckParameterValues(const Parameter& parameter, UnmappableValues* values);
void CheckParameterValues(const std::vector<Parameter>& parameters, UnmappableValues* values);

}  // namespace sim

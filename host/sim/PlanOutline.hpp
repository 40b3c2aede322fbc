// A body's outline seen from above, as the plan draws an object: the edges that belong to one of
// its triangles only; for a closed body, which has none, those of its triangles that face up.
#pragma once
#include <array>
#include <vector>

#include "ACAPI/Elements.hpp"
#include "sim/GdlChecker.hpp"

namespace sim {

using PlanSegment = std::array<API_Coord, 2>;

// In the body's coordinates, in the order of its triangles, each once however many edges lie
// over it (a wall's top and foot); edges that are points from above are left out.
std::vector<PlanSegment> OutlineFromAbove(const std::vector<GdlTriangle>& body);

}  // namespace sim

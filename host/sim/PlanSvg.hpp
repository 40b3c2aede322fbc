// The project's plan as an SVG picture, for a person to look at what an import made: the meshes'
// surfaces below everything, the 2D elements in a colour per layer, each placed object where its
// geometry stands (a body's outline seen from above, else a mark per library part at its
// position), a legend of both, a scale bar and a north arrow.
#pragma once
#include <string>

namespace sim {

// The plan's text; empty, with the reason when asked for, when one of its numbers is not finite.
std::string PlanSvg(std::string* error = nullptr);
// False with a reason, and no file, when the plan cannot be written whole.
bool WritePlanSvg(const std::string& path, std::string* error);

}  // namespace sim

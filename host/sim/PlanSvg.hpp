// The project's plan as an SVG picture, for a person to look at what an import made: the 2D
// elements in a colour per layer, mesh outlines, placed objects as a mark per library part, a
// legend of both, a scale bar and a north arrow.
#pragma once
#include <string>

namespace sim {

std::string PlanSvg();
// False with a reason when the file cannot be written.
bool WritePlanSvg(const std::string& path, std::string* error);

}  // namespace sim

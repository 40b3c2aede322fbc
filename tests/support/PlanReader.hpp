// plan.svg as the host program writes it, read back for what it draws of each object.
#pragma once
#include <string>
#include <utility>
#include <vector>

// Each object group in the order drawn: its part's name and what is drawn of it.
std::vector<std::pair<std::string, std::string>> PlanObjects(const std::string& svg);
// The number in the attribute of that name.
double Attribute(const std::string& drawn, const std::string& name);
// The pixel pairs of a path's "d" or a polygon's "points", in order.
std::vector<std::pair<double, double>> PixelPoints(const std::string& drawn, const std::string& attribute);
// Where a mark stands: the middle of its shape, whichever of the six it is.
std::pair<double, double> MarkCentre(const std::string& mark);

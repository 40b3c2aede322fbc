// The base map "Alle data.dxf": an R2000-style drawing in code page 1252 with the contour lines
// on "Høydekurve" (their height as the elevation), footprints, road and water edges, property
// lines and arcs, manhole circles, texts and tree symbols as block references.
#pragma once
#include <map>
#include <string>

#include "Site.hpp"

namespace samplepkg {

// By layer name (code page 1252), the entities drawn: each reference as the entities of its
// block, which lie on layer "0".
using DrawnPerLayer = std::map<std::string, int>;

std::string BaseMapDxf(const Site& site, DrawnPerLayer* drawn = nullptr);

// Contour lines at every multiple of the site's contour interval over a grid of `spacing` metres covering the site:
// chains of points, each with its height; a closed chain repeats no point.
struct Contour {
  double height;
  bool closed;
  std::vector<Point2> points;
};
std::vector<Contour> Contours(const Site& site, double spacing);

}  // namespace samplepkg

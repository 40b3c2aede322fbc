/*
 * Decides whether an entity's numbers all pass IsMapValue, and reports how many entities were left
 * out. Each overload hands its entity's fields to one shared test, and a single failing number
 * rejects the whole entity. The reader calls them once an entity is read whole, before listing it.
 */
#include "readers/DxfMapValues.hpp"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "readers/MapValue.hpp"
#include "shell/Report.hpp"

namespace SimpleDxf {
namespace {

bool All(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double value) { return IsMapValue(value); });
}

// A list that was never created passes, as does an empty one; the parser creates the M and N lists
// only when a count was stated.
bool AllVertices(const OptionalVertices& vertices) {
  return !vertices || std::all_of(vertices->begin(), vertices->end(),
                                  [](const Vertex& v) { return All({v.x, v.y, v.z}); });
}

}  // namespace

// Vertices may lie in the plain list or in the M and N lists, so all three are tested.
bool HoldsMapValues(const Polyline& polyline) {
  return All({polyline.x, polyline.y, polyline.z}) && polyline.vertices.EveryCoordinate(IsMapValue) &&
         AllVertices(polyline.mVertices) && AllVertices(polyline.nVertices);
}

bool HoldsMapValues(const Insert& insert) {
  return All({insert.x, insert.y, insert.z, insert.scaleX, insert.scaleY, insert.scaleZ, insert.rotation});
}

bool HoldsMapValues(const Line& line) {
  return All({line.x1, line.y1, line.z1, line.x2, line.y2, line.z2, line.extrusionX, line.extrusionY,
              line.extrusionZ});
}

bool HoldsMapValues(const Circle& circle) {
  return All({circle.x, circle.y, circle.z, circle.extrusionX, circle.extrusionY, circle.extrusionZ, circle.radius,
              circle.thickness});
}

bool HoldsMapValues(const Arc& arc) {
  return All({arc.x, arc.y, arc.z, arc.extrusionX, arc.extrusionY, arc.extrusionZ, arc.radius, arc.thickness,
              arc.startAngle, arc.endAngle});
}

bool HoldsMapValues(const Point& point) {
  return All({point.x, point.y, point.z, point.extrusionX, point.extrusionY, point.extrusionZ, point.thickness});
}

bool HoldsMapValues(const Text& text) { return All({text.x, text.y, text.z}); }

}  // namespace SimpleDxf

// A count of zero or less prints nothing, so callers need not test it first.
void ReportEntitiesOffMap(const IO::Location& file, long count, const char* use) {
  if (count <= 0) return;
  ReportMessage("Error: DXF File (%s): %ld entities with a coordinate, length or angle that no map can hold were "
                "left out of %s.",
                ReportPath(file).c_str(), count, use);
}

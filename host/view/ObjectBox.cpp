#include <cmath>
#include <cstring>

#include "view/ElementShapes.hpp"

namespace view {
namespace {

// The scalar named so among the parameters, if it is one.
const sim::Parameter* Scalar(const std::vector<sim::Parameter>& params, const char* name) {
  for (const sim::Parameter& p : params)
    if (p.record.typeMod == API_ParSimple && std::strcmp(p.record.name, name) == 0) return &p;
  return nullptr;
}

// The object's height: its own ZZYZX, else its part's, else none (a footprint).
double Height(const sim::StoredElement& object) {
  if (const sim::Parameter* own = Scalar(object.params, "ZZYZX")) return own->record.value.real;
  const sim::LibPart* part = sim::TheLibraryParts().Find(object.element.object.libInd);
  const sim::Parameter* given = part ? Scalar(part->params, "ZZYZX") : nullptr;
  return given ? given->record.value.real : 0;
}

}  // namespace

void AddObjectBox(const sim::StoredElement& object, Shape* shape) {
  const API_ObjectType& o = object.element.object;
  const double halfA = o.xRatio / 2, halfB = o.yRatio / 2;
  const double bottom = StoryLevel(object.element.header.floorInd) + o.level, top = bottom + Height(object);
  const double c = std::cos(o.angle), s = std::sin(o.angle);
  // Corners 0-3 at the bottom counter-clockwise from the part's (-A/2, -B/2), 4-7 above them.
  const double corners[4][2] = {{-halfA, -halfB}, {halfA, -halfB}, {halfA, halfB}, {-halfA, halfB}};
  const UInt32 first = UInt32(shape->vertices.size());
  for (double z : {bottom, top})
    for (const auto& [x, y] : corners) shape->vertices.push_back({o.pos.x + c * x - s * y, o.pos.y + s * x + c * y, z});
  static const UInt32 kFaces[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                                       {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
  for (const auto& f : kFaces) shape->triangles.push_back({first + f[0], first + f[1], first + f[2]});
}

}  // namespace view

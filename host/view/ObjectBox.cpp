/*
 * Puts points of an object's own coordinates into the building's space and builds from them the
 * twelve-triangle box that is added to a shape.
 */
#include "view/ElementShapes.hpp"

namespace view {

Point3 Placed(const sim::StoredElement& object, double x, double y, double z) {
  const API_ObjectType& o = object.element.object;
  const API_Coord c = sim::PlacedOnPlan(o, x, y);
  return {c.x, c.y, StoryLevel(object.element.header.floorInd) + o.level + z};
}

void AddObjectBox(const sim::StoredElement& object, Shape* shape) {
  const API_ObjectType& o = object.element.object;
  const sim::Parameter* zzyzx = ObjectParameter(object, "ZZYZX");
  // Without a height the box is the object's footprint.
  const double height = zzyzx && zzyzx->typeMod == API_ParSimple ? zzyzx->real : 0;
  const double halfA = o.xRatio / 2, halfB = o.yRatio / 2;
  // Corners 0-3 at the bottom counter-clockwise from the part's (-A/2, -B/2), 4-7 above them.
  const double corners[4][2] = {{-halfA, -halfB}, {halfA, -halfB}, {halfA, halfB}, {-halfA, halfB}};
  // Read before the corners go in, as the shape may already hold vertices: with 10 there, face {4,
  // 5, 6} becomes {14, 15, 16}.
  const UInt32 first = UInt32(shape->vertices.size());
  for (double z : {0.0, height})
    for (const auto& [x, y] : corners) shape->vertices.push_back(Placed(object, x, y, z));
  // With positive sizes, each triangle runs counter-clockwise seen from outside; reordering the
  // corners would break this.
  static const UInt32 kFaces[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                                       {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
  for (const auto& f : kFaces) shape->triangles.push_back({first + f[0], first + f[1], first + f[2]});
}

}  // namespace view

/*
 * Appends a body's triangles to a shape, each corner put through Placed for the object and none
 * shared.
 */
#include "view/ElementShapes.hpp"

namespace view {

void AddPlacedBody(const sim::StoredElement& object, const std::vector<sim::GdlTriangle>& body, Shape* shape) {
  for (const sim::GdlTriangle& t : body) {
    // Taken before the corners are added: with 6 vertices held, they become 6, 7 and 8.
    const UInt32 first = UInt32(shape->vertices.size());
    for (const auto& [x, y, z] : t.corners) shape->vertices.push_back(Placed(object, x, y, z));
    shape->triangles.push_back({first, first + 1, first + 2});
  }
}

}  // namespace view

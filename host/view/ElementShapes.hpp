// The ways the pictures make an element's triangles, each adding to the element's shape.
#pragma once
#include "sim/Elements.hpp"
#include "view/Scene.hpp"

namespace view {

// The height of the element's story, 0 for a story the project does not have.
double StoryLevel(Int16 floorInd);

// A mesh's surface from its outline and level data, the level lines kept as triangle edges.
void AddMeshTriangles(const sim::StoredElement& mesh, Shape* shape);
// An object as the box of its A, B and ZZYZX, centred on its position (as the provider's parts
// stand on their origin), turned by its angle, standing at its level.
void AddObjectBox(const sim::StoredElement& object, Shape* shape);

}  // namespace view

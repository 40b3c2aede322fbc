// The ways the pictures make an element's triangles, each adding to the element's shape.
#pragma once
#include <vector>

#include "sim/Elements.hpp"
#include "sim/GdlChecker.hpp"
#include "sim/ObjectBodies.hpp"
#include "view/Scene.hpp"
#include "view/SetAside.hpp"

namespace view {

// The height of the element's story, 0 for a story the project does not have.
double StoryLevel(Int16 floorInd);

// How a mesh's level lines went into its surface: stretches inserted as constraints, which are
// edges of its triangles, and stretches drawn over it as lines between their ends.
struct LevelLineWork {
  size_t constrained = 0;
  size_t overlaid = 0;
};
// Past this many constrained stretches a picture shows no more detail, only costs more.
constexpr size_t kLevelConstraintBudget = 1000000;

// A mesh's surface from its outline and level data, the level lines kept as triangle edges where
// they go in as constraints (within the budget, crossing none before them) and drawn over the
// surface elsewhere; those and the outline's are the shape's edges. The triangulation is kept to
// `aside`'s end where one is given, else freed before it returns.
LevelLineWork AddMeshTriangles(const sim::StoredElement& mesh, Shape* shape,
                               size_t constraintBudget = kLevelConstraintBudget, SetAside* aside = nullptr);

// Objects' parameters, as the plan reads them too.
using sim::ObjectParameter;
// A point of the part's own coordinates where the object puts it: turned by its angle about its
// position, raised to its level on its story.
Point3 Placed(const sim::StoredElement& object, double x, double y, double z);

// An object as the box of its A, B and ZZYZX, centred on its position (as the provider's parts
// stand on their origin).
void AddObjectBox(const sim::StoredElement& object, Shape* shape);
// Triangles of the part's body where the object puts them.
void AddPlacedBody(const sim::StoredElement& object, const std::vector<sim::GdlTriangle>& body, Shape* shape);

}  // namespace view

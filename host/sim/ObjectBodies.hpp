// What the host holds of an object's geometry, in its part's own coordinates: its parameters, the
// body a building's arrays make, the body its part's 3D script makes. The plan and the 3D pictures
// read objects through these alike.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/Elements.hpp"
#include "sim/GdlChecker.hpp"

namespace sim {

// The object's parameter of that name: its own, else its part's; null when neither has it.
const Parameter* ObjectParameter(const StoredElement& object, const char* name);

// The body that a building's vertex, edge and polygon arrays make as its part's script runs
// through them; empty when the object has no such arrays or the host would refuse what they make.
std::vector<GdlTriangle> ArrayBody(const StoredElement& object);

// A part's 3D script: the body its bodies and slabs make, and, when they make none, its text,
// for a reader of the other statements it may hold.
struct PartScript {
  std::vector<GdlTriangle> body;
  std::string text;
};

// What each part's 3D script makes, read once per part: none for a part without a script (as the
// stand-in's SketchUp import registers), whose objects a host shows nothing of in 3D.
class PartBodies {
public:
  const PartScript* Of(Int32 libInd);

private:
  std::map<Int32, std::optional<PartScript>> scripts;
};

// A point of the part's own plan where the object puts it: turned by its angle about its position.
API_Coord PlacedOnPlan(const API_ObjectType& object, double x, double y);

}  // namespace sim

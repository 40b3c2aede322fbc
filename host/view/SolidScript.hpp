// A part's 3D script of solids (the provider's tree parts): cylinders, cones, half ellipsoids
// and spheres, moved along the axes, their sizes given by the object's parameters and the
// script's own arithmetic. Read once per part, run once per object.
#pragma once
#include <string>
#include <vector>

#include "sim/Elements.hpp"
#include "view/Scene.hpp"

namespace view {

struct SolidToken {
  enum Kind { Number, Name, Operator };
  Kind kind = Operator;
  std::string text;  // a name in upper case (GDL names ignore case), an operator's character
  double value = 0;
};

struct SolidStatement {
  std::string keyword;  // upper case; empty for an assignment "name = expression"
  std::string target;   // an assignment's variable, upper case
  std::vector<std::vector<SolidToken>> arguments;  // each an expression's tokens
};

struct SolidScript {
  std::vector<SolidStatement> statements;
  bool readable = false;  // every statement is one this reading takes
  size_t mostVertices = 0, mostTriangles = 0;  // that its solids can make
};

SolidScript ReadSolidScript(const std::string& script);

// The object's solids as its script makes them, where the object puts them; false, with the shape
// untouched, when the script is not readable, makes nothing, or a value is not a finite size for
// this object (a name it does not have, a division by zero, a negative radius).
bool AddSolids(const SolidScript& script, const sim::StoredElement& object, Shape* shape);

}  // namespace view

// Elements and library parts that tests put into the stand-in's project directly.
#pragma once
#include <algorithm>
#include <initializer_list>
#include <string>

#include "ACAPI/Elements.hpp"
#include "ACAPI/LibraryParts.hpp"
#include "sim/LibraryParts.hpp"

// Registers an object part of that name and parameter list; answers its library index.
Int32 SeedObjectPart(const char* name, std::vector<sim::Parameter> params = {});
// The same as a library folder gives it: a folder `name` in `parent`, holding its 3D script.
Int32 SeedPartWithScript(const std::string& parent, const char* name, const std::string& script,
                         std::vector<sim::Parameter> params = {});
// A part record with only the name filled in, as a search of the libraries by name takes it.
API_LibPart LibPartNamed(const char* name);
// A square mesh from (0, 0) to (10, 10) made in its own undoable step; null when refused.
API_Guid MakeSquareMesh();
// An object of the part made in its own undoable step; null when refused.
API_Guid MakeObject(Int32 libInd);

// A host handle holding the items, as a memo array.
template <class T>
T** MemoHandle(std::initializer_list<T> items) {
  auto handle = reinterpret_cast<T**>(BMAllocateHandle(GSSize(items.size() * sizeof(T)), ALLCLEAR, 0));
  std::copy(items.begin(), items.end(), *handle);
  return handle;
}
// The tool's current settings for an element of that type.
API_Element DefaultElement(API_ElemTypeID type);

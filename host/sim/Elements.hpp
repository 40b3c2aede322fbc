// The project's elements, kept in the order they were made, with what their memos carried.
#pragma once
#include <deque>
#include <map>
#include <vector>

#include "ACAPI/Elements.hpp"
#include "sim/LibraryParts.hpp"
#include "sim/MemoArray.hpp"

namespace sim {

struct StoredElement {
  API_Element element;
  // Memo data, indexed as in the memo (entry 0 of the 1-based arrays unused).
  MemoArray<API_Coord> coords;
  MemoArray<Int32> ends;
  MemoArray<API_PolyArc> arcs;
  MemoArray<UInt32> vertexIDs;
  MemoArray<double> polyZ;
  MemoArray<API_MeshLevelCoord> levelCoords;
  MemoArray<Int32> levelEnds;
  MemoArray<Parameter> params;
  GS::UniString text;
  int parameterScriptRuns = 0;
};

// In the order they were made. A deque grows without moving what it holds, so an element's
// reference stays good while others are added, and a large project is never held twice.
using StoredElements = std::deque<StoredElement>;

class ElementStore {
public:
  // Gives the element the next guid and keeps it.
  StoredElement& Add(StoredElement element);
  StoredElement* Find(const API_Guid& guid);
  // The place in All() of the element of that guid; None when no element has it.
  static constexpr size_t None = ~size_t(0);
  size_t PlaceOf(const API_Guid& guid) const;
  const StoredElements& All() const { return elements; }

  // The tools' current settings by element type; tests may change them.
  std::map<API_ElemTypeID, API_Element> defaults;
  // The object tool's parameter list, which its defaults hand out in the memo as a host does.
  std::vector<Parameter> objectParams;

private:
  // The element made n-th has the guid whose first field is n, so a guid names its place.
  StoredElements elements;
};
ElementStore& TheElements();

struct SolidLink {
  API_Guid target;
  API_Guid operatorElem;
  GSType operation;
  GSFlags flags;
};
std::vector<SolidLink>& TheSolidLinks();

const char* ElementTypeName(API_ElemTypeID type);

}  // namespace sim

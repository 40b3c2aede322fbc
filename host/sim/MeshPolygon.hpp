// Whether a polygon is one the host can take as a mesh's outline, decided by GEOS, and its valid
// pieces when it is not: the first sub-polygon the shell, the others its holes.
#pragma once
#include <vector>

#include "ACAPI/Elements.hpp"

namespace sim {

// Coordinates 1..n (entry 0 unused) and sub-polygon ends (entry 0 is 0), as the memo holds them.
struct PolygonRings {
  std::vector<API_Coord> coords;
  std::vector<Int32> ends;
};

// A valid simple polygon: closed rings of at least four points, no self-intersection, holes inside.
bool IsRegularPolygon(const PolygonRings& polygon);

struct PolygonPiece {
  PolygonRings rings;  // the shell counter-clockwise, holes clockwise
  std::vector<Int32> ancestry;  // 1-based like the coordinates; 0 where no given coordinate lies
};
// The polygons with area that make up the given one's valid form: the even-odd region of its rings.
std::vector<PolygonPiece> RegularPieces(const PolygonRings& polygon);
// The same pieces from our own faces of GEOS's noding, near n log n, in the order of their first
// vertices; false where those faces cannot tell them exactly and GEOS's repair is asked instead.
bool FacePieces(const PolygonRings& polygon, std::vector<PolygonPiece>& pieces);

}  // namespace sim

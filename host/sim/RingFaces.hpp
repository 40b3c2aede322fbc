// The even-odd region of closed rings, assembled from their noded linework as a planar graph: its
// faces traced around each vertex, each face's parity counted across edges from the unbounded one.
#pragma once
#include <vector>

#include "sim/MeshPolygon.hpp"

namespace sim {

using Polyline = std::vector<API_Coord>;

// The region's pieces, each its shell counter-clockwise then its holes clockwise, every ring closed,
// in the order of their first vertices, with each vertex's first given index (0 for a new one). False where the faces cannot tell the region exactly: a
// graph in parts, a noding the rings cannot be followed along, an edge run an even number of times
// between two faces, a piece with more than one shell.
bool EvenOddPieces(const PolygonRings& given, const std::vector<Polyline>& noded, std::vector<PolygonPiece>& pieces);

}  // namespace sim

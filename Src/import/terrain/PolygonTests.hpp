// Where a model point lies against the terrain's boundary ring: on one of its points, on an
// edge, inside. Only x and y are read. A ring's edges join point i to point i + 1; none joins
// its last point back to its first, so a ring that does not repeat its first point is an open chain.
#pragma once
#include <vector>

#include "ACAPI/Elements.hpp"

using PointList = std::vector<API_Coord3D>;

// A point this near a ring point (in x and in y) is on that point.
constexpr double CornerTolerance = 0.01;
// A point nearer than this to an edge, between its ends, is on the edge.
constexpr double EdgeTolerance = 0.01;
// Edges shorter than this in x and in y have no length and are passed over.
constexpr double DegenerateEdge = 1e-5;

bool NearlyEqual(double a, double b, double tolerance);

// The single-element predicates the whole-ring tests and the generator's indexes share, so that
// both decide every case in the same place and give the same answers.
bool OnRingPoint(const API_Coord3D& point, const API_Coord3D& ringPoint);
bool EdgeHasLength(const API_Coord3D& a, const API_Coord3D& b);
// Nearer than EdgeTolerance to the line through a and b, its projection strictly between them.
bool OnEdge(const API_Coord3D& point, const API_Coord3D& a, const API_Coord3D& b);
// The ray from the point towards +x crosses the edge; half-open at the ends, so a ray through
// a ring point counts it once.
bool RayCrossesEdge(const API_Coord3D& point, const API_Coord3D& a, const API_Coord3D& b);

// True with edge -1 on a ring point, true with edge i on edge i (the first in ring order),
// false otherwise (edge then untouched).
bool PointOnPolygonEdge(const API_Coord3D& point, const PointList& polygon, Int32& edge);
bool IsPointOnPolygonEdge(const API_Coord3D& point, const PointList& polygon);
// Even-odd crossings of a ray towards +x; a point on the boundary is inside, a ring of fewer
// than two points holds nothing.
bool PointInPolygon(const API_Coord3D& point, const PointList& polygon);
// The lines through a, b and through c, d; the caller makes sure they are not parallel.
API_Coord IntersectLines(const API_Coord3D& a, const API_Coord3D& b, const API_Coord3D& c, const API_Coord3D& d);

/*
 * Decides where a point lies against a ring from small tests on one point or one edge, which the
 * whole-ring functions apply in ring order. PointInPolygon first asks for the boundary, within the
 * tolerances, and counts ray crossings only for points clear of it. The functions keep no state
 * and ignore z.
 */
#include "import/terrain/PolygonTests.hpp"

#include <cmath>

bool NearlyEqual(double a, double b, double tolerance) { return std::fabs(a - b) < tolerance; }

bool OnRingPoint(const API_Coord3D& point, const API_Coord3D& ringPoint) {
  return NearlyEqual(ringPoint.x, point.x, CornerTolerance) && NearlyEqual(ringPoint.y, point.y, CornerTolerance);
}

bool EdgeHasLength(const API_Coord3D& a, const API_Coord3D& b) {
  return !(NearlyEqual(a.x, b.x, DegenerateEdge) && NearlyEqual(a.y, b.y, DegenerateEdge));
}

// Compares squares and so needs no root or division. For the edge (0, 0) to (10, 0) and the point
// (4, 0.005), along is 40 out of 100 and cross is 0.05; 0.0025 is below 0.0001 * 100, so the point
// is on the edge.
bool OnEdge(const API_Coord3D& point, const API_Coord3D& a, const API_Coord3D& b) {
  if (!EdgeHasLength(a, b)) return false;
  const double ex = b.x - a.x, ey = b.y - a.y;
  const double px = point.x - a.x, py = point.y - a.y;
  const double lengthSquared = ex * ex + ey * ey;
  const double along = px * ex + py * ey;  // the projection's parameter times lengthSquared
  if (!(along > 0 && along < lengthSquared)) return false;
  const double cross = ex * py - ey * px;  // the distance times the length
  return cross * cross < EdgeTolerance * EdgeTolerance * lengthSquared;
}

bool RayCrossesEdge(const API_Coord3D& point, const API_Coord3D& a, const API_Coord3D& b) {
  // Also turns away horizontal edges, whose ends always fall on the same side, so the division
  // below never meets a zero height.
  if ((a.y > point.y) == (b.y > point.y)) return false;
  return point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
}

bool PointOnPolygonEdge(const API_Coord3D& point, const PointList& polygon, Int32& edge) {
  // All ring points are tried before any edge: a point near a corner can also lie on an edge close
  // by, and the corner must win.
  for (const API_Coord3D& ringPoint : polygon) {
    if (OnRingPoint(point, ringPoint)) {
      edge = -1;
      return true;
    }
  }
  for (size_t i = 0; i + 1 < polygon.size(); ++i) {
    if (OnEdge(point, polygon[i], polygon[i + 1])) {
      edge = Int32(i);
      return true;
    }
  }
  return false;
}

bool IsPointOnPolygonEdge(const API_Coord3D& point, const PointList& polygon) {
  Int32 edge = 0;
  return PointOnPolygonEdge(point, polygon, edge);
}

bool PointInPolygon(const API_Coord3D& point, const PointList& polygon) {
  if (polygon.size() < 2) return false;
  // Settled before the crossings, whose parity could go either way for a point within tolerance of
  // an edge.
  if (IsPointOnPolygonEdge(point, polygon)) return true;
  bool inside = false;
  for (size_t i = 0; i + 1 < polygon.size(); ++i) {
    if (RayCrossesEdge(point, polygon[i], polygon[i + 1])) inside = !inside;
  }
  return inside;
}

// Solves the two line equations by determinants; parallel lines make the denominator zero. The
// lines (0, 0) to (2, 2) and (0, 2) to (2, 0) give -8 / -8 in both coordinates, the point (1, 1).
API_Coord IntersectLines(const API_Coord3D& a, const API_Coord3D& b, const API_Coord3D& c, const API_Coord3D& d) {
  auto cross = [](const API_Coord3D& p, const API_Coord3D& q) { return p.x * q.y - q.x * p.y; };
  const double denominator = (d.x - c.x) * (a.y - b.y) - (c.y - d.y) * (b.x - a.x);
  return {(cross(c, d) * (b.x - a.x) - (d.x - c.x) * cross(a, b)) / denominator,
          ((c.y - d.y) * cross(a, b) - cross(c, d) * (a.y - b.y)) / denominator};
}

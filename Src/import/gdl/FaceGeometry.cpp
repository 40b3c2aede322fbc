/*
 * Widens float corners to double and works out normals, angles and edge softness from them.
 * FaceNormal divides by the length unchecked, so a flat face has to be sorted out by
 * IsDegenerateFace first. The normals feed NormalAngle, whose degrees IsSoftEdge compares with the
 * smoothing angle.
 */
#include "import/gdl/FaceGeometry.hpp"

#include <cmath>

namespace kimro {
namespace {

constexpr double Tolerance = 1e-6;
constexpr double Pi = 3.141592653589793;

Geometry::Vector3<double> Widened(const Vec3f& p) { return {p.x, p.y, p.z}; }

bool IsFinite(const Vec3f& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

bool Coincide(const Geometry::Vector3<double>& p, const Geometry::Vector3<double>& q) {
  return std::fabs(p.x - q.x) < Tolerance && std::fabs(p.y - q.y) < Tolerance && std::fabs(p.z - q.z) < Tolerance;
}

}  // namespace

Geometry::Vector3<double> FaceNormal(const Vec3f& a, const Vec3f& b, const Vec3f& c) {
  const Geometry::Vector3<double> pa = Widened(a), pb = Widened(b), pc = Widened(c);
  const Geometry::Vector3<double> n = (pc - pb) ^ (pa - pb);
  const double length = float(n.GetLength());
  return {n.x / length, n.y / length, n.z / length};
}

bool IsDegenerateFace(const Vec3f& a, const Vec3f& b, const Vec3f& c) {
  // Every comparison with a number that is not one is false: such a corner is tested first.
  if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c)) return true;
  if (a == b || b == c || a == c) return true;
  const Geometry::Vector3<double> pa = Widened(a), pb = Widened(b), pc = Widened(c);
  if (Coincide(pa, pb) || Coincide(pa, pc) || Coincide(pb, pc)) return true;
  // These components grow with the area, so a tiny triangle counts too: legs of 0.0005 and 0.001
  // at a right angle give 5e-7.
  const Geometry::Vector3<double> n = (pb - pc) ^ (pa - pc);
  return std::fabs(n.x) < Tolerance && std::fabs(n.y) < Tolerance && std::fabs(n.z) < Tolerance;
}

double NormalAngle(const Geometry::Vector3<double>& p, const Geometry::Vector3<double>& q) {
  double dot = p * q;
  if (std::isnan(dot)) dot = -1;
  // The length rounded to float can leave a normal slightly over unit length, and acos of
  // 1.0000001 is not a number.
  dot = std::fmax(-1.0, std::fmin(1.0, dot));
  return std::acos(dot) * 180 / Pi;
}

bool IsSoftEdge(const Geometry::Vector3<double>& p, const Geometry::Vector3<double>& q, Int32 smoothingAngle) {
  return double(smoothingAngle) > NormalAngle(p, q);
}

}  // namespace kimro

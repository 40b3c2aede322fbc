// What the mesh conversion asks of one triangle: its normal, whether it is a triangle at all,
// and whether the edge between two faces is soft.
#pragma once
#include "Geometry/Vector3.hpp"
#include "readers/Model3ds.hpp"

namespace kimro {

// The right-hand normal of a -> b -> c, each component divided by the length taken in single
// precision; a face of no area gives components that are not numbers.
Geometry::Vector3<double> FaceNormal(const Vec3f& a, const Vec3f& b, const Vec3f& c);
// A corner not finite, two corners equal or within 1e-6 in every coordinate, or the three on a line.
bool IsDegenerateFace(const Vec3f& a, const Vec3f& b, const Vec3f& c);
// The angle between two normals in degrees; a dot product that is not a number counts as
// opposite normals.
double NormalAngle(const Geometry::Vector3<double>& p, const Geometry::Vector3<double>& q);
// The angle between the normals is below the smoothing angle (45 degrees is hard).
bool IsSoftEdge(const Geometry::Vector3<double>& p, const Geometry::Vector3<double>& q, Int32 smoothingAngle);

}  // namespace kimro

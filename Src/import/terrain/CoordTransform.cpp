#include "import/terrain/CoordTransform.hpp"

#include <cmath>

API_Coord3D RotatePointZ(const API_Coord3D& point, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {c * point.x - s * point.y, c * point.y + s * point.x, point.z};
}

API_Coord3D TranslatePoint(const API_Coord3D& point, const API_Coord3D& offset) {
  return {point.x + offset.x, point.y + offset.y, point.z + offset.z};
}

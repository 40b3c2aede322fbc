/*
 * Turns a point counterclockwise about the z axis or shifts it; with cosine 0 and sine 1, (1, 0)
 * goes to (0, 1).
 */
#include "import/terrain/CoordTransform.hpp"

API_Coord3D RotatePointZ(const API_Coord3D& point, double cosine, double sine) {
  return {cosine * point.x - sine * point.y, cosine * point.y + sine * point.x, point.z};
}

API_Coord3D TranslatePoint(const API_Coord3D& point, const API_Coord3D& offset) {
  return {point.x + offset.x, point.y + offset.y, point.z + offset.z};
}

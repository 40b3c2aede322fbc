// The placement frame: a rotation about the vertical axis, then an offset.
#pragma once
#include "ACAPI/Elements.hpp"

API_Coord3D RotatePointZ(const API_Coord3D& point, double angle);
API_Coord3D TranslatePoint(const API_Coord3D& point, const API_Coord3D& offset);

class CoordTransform {
public:
  CoordTransform(double angle, double dx, double dy, double dz) : angle(angle), dx(dx), dy(dy), dz(dz) {}
  API_Coord3D Apply(const API_Coord3D& point) const { return TranslatePoint(RotatePointZ(point, angle), {dx, dy, dz}); }

  double angle;  // radians
  double dx;
  double dy;
  double dz;
};

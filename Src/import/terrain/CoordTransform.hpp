// The placement frame: a rotation about the vertical axis, then an offset.
#pragma once
#include <cmath>

#include "ACAPI/Elements.hpp"

// The rotation by the angle whose cosine and sine are given.
API_Coord3D RotatePointZ(const API_Coord3D& point, double cosine, double sine);
API_Coord3D TranslatePoint(const API_Coord3D& point, const API_Coord3D& offset);

class CoordTransform {
public:
  CoordTransform(double angle, double dx, double dy, double dz)
      : angle(angle), dx(dx), dy(dy), dz(dz), cosine(std::cos(angle)), sine(std::sin(angle)) {}
  API_Coord3D Apply(const API_Coord3D& point) const {
    return TranslatePoint(RotatePointZ(point, cosine, sine), {dx, dy, dz});
  }

  const double angle;  // radians
  const double dx;
  const double dy;
  const double dz;

private:
  // Of the angle, once: a terrain applies the frame to millions of points.
  double cosine;
  double sine;
};

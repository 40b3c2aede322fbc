// The host's three-component vector.
#pragma once
#include <cmath>

namespace Geometry {

template <class T>
struct Vector3 {
  T x = 0;
  T y = 0;
  T z = 0;

  Vector3() = default;
  Vector3(T x, T y, T z) : x(x), y(y), z(z) {}

  T GetX() const { return x; }
  T GetY() const { return y; }
  T GetZ() const { return z; }
  Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator*(T factor) const { return {x * factor, y * factor, z * factor}; }
  // The dot product.
  T operator*(const Vector3& o) const { return x * o.x + y * o.y + z * o.z; }
  // The cross product.
  Vector3 operator^(const Vector3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  T GetLength() const { return std::sqrt(x * x + y * y + z * z); }
  bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
};

}  // namespace Geometry

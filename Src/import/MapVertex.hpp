// A model vertex is a point a map can hold when each of its coordinates is a value one can hold.
#pragma once
#include "readers/MapValue.hpp"
#include "readers/Model3ds.hpp"

inline bool IsMapVertex(const Vec3f& v) { return IsMapValue(v.x) && IsMapValue(v.y) && IsMapValue(v.z); }

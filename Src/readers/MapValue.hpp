// What a map can hold: a coordinate, length or height that is finite and within 10^8 m of zero.
// No map coordinate, extent or height comes near the bound, so a value past it (or a NaN or an
// infinity) comes from a broken file and never reaches the project.
#pragma once
#include <cmath>

inline constexpr double kMapValueBound = 1e8;  // metres

inline bool IsMapValue(double value) { return std::isfinite(value) && std::fabs(value) <= kMapValueBound; }

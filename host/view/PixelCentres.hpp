// Which triangles a rasterizer makes no fragment of: those that cover no pixel's centre.
#pragma once
#include <algorithm>
#include <cmath>

namespace view {

// Room in pixels for the renderer's rounding of a corner: it snaps corners to 1/256 of a pixel.
constexpr double kRoundingRoom = 1.0 / 16;

// Whether a triangle surely covers no pixel's centre in a picture of `width` by `height` pixels:
// its box, corners in normalised device coordinates (x[k], y[k]), widened by kRoundingRoom, lies
// between two columns of centres or between two rows of them.
inline bool MissesEveryPixelCentre(const float (&x)[3], const float (&y)[3], int width, int height) {
  const auto between = [](const float (&at)[3], int pixels) {
    // Window coordinates, where the centres lie at a half past each whole number.
    const double from = (double(std::min({at[0], at[1], at[2]})) + 1) * pixels / 2 - kRoundingRoom;
    const double to = (double(std::max({at[0], at[1], at[2]})) + 1) * pixels / 2 + kRoundingRoom;
    return std::floor(to - 0.5) < std::ceil(from - 0.5);
  };
  return between(x, width) || between(y, height);
}

}  // namespace view

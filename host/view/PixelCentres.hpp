// Which triangles a rasterizer makes no fragment of: those that cover no pixel's centre.
#pragma once
#include <algorithm>
#include <cmath>

namespace view {

// Room in pixels for the renderer's rounding of a corner: it snaps corners to 1/256 of a pixel.
constexpr double kRoundingRoom = 1.0 / 16;
// The most centres a triangle's box may hold for each to be tried; a larger one is kept.
constexpr double kCentresTried = 16;

// Whether a triangle surely covers no pixel's centre in a picture of `width` by `height` pixels,
// its corners in normalised device coordinates (x[k], y[k]): no centre lies within kRoundingRoom
// of the triangle. Only the centres in its box are tried, and only for a small one.
inline bool MissesEveryPixelCentre(const float (&x)[3], const float (&y)[3], int width, int height) {
  // Window coordinates, where the centres lie at a half past each whole number.
  double wx[3], wy[3];
  for (int k = 0; k < 3; ++k) wx[k] = (double(x[k]) + 1) * width / 2, wy[k] = (double(y[k]) + 1) * height / 2;
  // The first and last centre within the box, widened by the room, along one axis.
  const auto centres = [](const double (&at)[3], double* first, double* last) {
    *first = std::ceil(std::min({at[0], at[1], at[2]}) - kRoundingRoom - 0.5) + 0.5;
    *last = std::floor(std::max({at[0], at[1], at[2]}) + kRoundingRoom - 0.5) + 0.5;
    return *last - *first + 1;
  };
  double firstX, lastX, firstY, lastY;
  const double columns = centres(wx, &firstX, &lastX), rows = centres(wy, &firstY, &lastY);
  if (columns <= 0 || rows <= 0) return true;
  if (columns * rows > kCentresTried) return false;
  // Each edge's distance from a point, positive on the triangle's side; a triangle of no area
  // has no side, and only a centre within the room of each of its edges stays.
  const double turn = (wx[1] - wx[0]) * (wy[2] - wy[0]) - (wx[2] - wx[0]) * (wy[1] - wy[0]);
  const double side = turn < 0 ? -1 : 1;
  const auto near = [&](double px, double py) {
    for (int k = 0; k < 3; ++k) {
      const int j = (k + 1) % 3;
      const double ex = wx[j] - wx[k], ey = wy[j] - wy[k], length = std::hypot(ex, ey);
      const double across = side * (ex * (py - wy[k]) - ey * (px - wx[k]));
      if (turn == 0 ? std::abs(across) > kRoundingRoom * length : across < -kRoundingRoom * length) return false;
    }
    return true;
  };
  for (double py = firstY; py <= lastY; ++py)
    for (double px = firstX; px <= lastX; ++px)
      if (near(px, py)) return false;
  return true;
}

}  // namespace view

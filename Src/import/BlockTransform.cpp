/*
 * Composes the affine transforms that carry a block's points into the drawing. Inserted builds the
 * reference's own matrix and offset, then multiplies them by this transform, so nested references
 * are followed by calling it again on its result. It leaves this object unchanged, and one
 * transform can serve many references.
 */
#include "import/BlockTransform.hpp"

#include <cmath>

#include "readers/DxfEntities.hpp"

namespace {

constexpr double Pi = 3.141592653589793;

// Quarter turns come out exact, so that unrotated and right-angled symbols keep their coordinates.
void CosSin(double degrees, double& c, double& s) {
  const double quarters = degrees / 90;
  if (std::isfinite(quarters) && quarters == std::floor(quarters)) {
    static constexpr double kCos[] = {1, 0, -1, 0};
    static constexpr double kSin[] = {0, 1, 0, -1};
    // -90 degrees is -1 quarter: fmod keeps the sign, adding 4 gives 3, and the tables answer
    // cosine 0 and sine -1.
    const int k = int(std::fmod(quarters, 4.0) + 4) % 4;
    c = kCos[k];
    s = kSin[k];
    return;
  }
  c = std::cos(degrees * Pi / 180);
  s = std::sin(degrees * Pi / 180);
}

}  // namespace

BlockTransform BlockTransform::Inserted(const SimpleDxf::Insert& insert) const {
  double c = 1;
  double s = 0;
  CosSin(insert.rotation, c, s);
  // The reference's own matrix: rotation times scale.
  const double ixx = c * insert.scaleX, ixy = -s * insert.scaleY;
  const double iyx = s * insert.scaleX, iyy = c * insert.scaleY;
  double bx = 0;
  double by = 0;
  if (insert.block != nullptr) {
    bx = insert.block->baseX;
    by = insert.block->baseY;
  }
  // Chosen so that the base point lands on the insertion point: base x 1, scale 2 and insertion x
  // 10 give 10 - 2 = 8, and the point 1 goes to 2 + 8 = 10.
  const double idx = insert.x - (ixx * bx + ixy * by);
  const double idy = insert.y - (iyx * bx + iyy * by);

  BlockTransform t;
  t.xx = xx * ixx + xy * iyx;
  t.xy = xx * ixy + xy * iyy;
  t.yx = yx * ixx + yy * iyx;
  t.yy = yx * ixy + yy * iyy;
  t.dx = xx * idx + xy * idy + dx;
  t.dy = yx * idx + yy * idy + dy;
  t.radiusFactor = radiusFactor * std::fabs(insert.scaleX);
  return t;
}

void BlockTransform::Apply(double x, double y, double& outX, double& outY) const {
  outX = xx * x + xy * y + dx;
  outY = yx * x + yy * y + dy;
}

// The direction in which the x axis ends up.
double BlockTransform::Rotation() const { return std::atan2(yx, xx); }

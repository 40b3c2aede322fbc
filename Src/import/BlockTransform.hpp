// Where a block's entity lands in the drawing: the composed transforms of the block
// references on the way down, as x' = xx x + xy y + dx, y' = yx x + yy y + dy.
#pragma once

namespace SimpleDxf {
class Insert;
}

class BlockTransform {
public:
  double xx = 1, xy = 0, dx = 0;
  double yx = 0, yy = 1, dy = 0;
  // Radii scale by the absolute x factors of the references; exact for even scales only.
  double radiusFactor = 1;

  // The transform of the entities of the reference's block: minus the block's base point,
  // scaled, rotated, moved to the insertion point, then this transform.
  BlockTransform Inserted(const SimpleDxf::Insert& insert) const;

  void Apply(double x, double y, double& outX, double& outY) const;
  // The angle (radians) by which directions turn; a mirrored transform also flips them.
  double Rotation() const;
  bool Mirrored() const { return xx * yy - xy * yx < 0; }
};

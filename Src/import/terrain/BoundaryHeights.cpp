// The boundary's heights. Each unset point walks the set points in ring order and takes the
// height of every one inside its square, whose half-width then becomes that point's distance.
// Only the last point taken decides the height and the radius, and the walk can go straight to
// it: of the points still ahead, the nearest in the square's measure (the first of equal ones)
// is always taken, since whatever is taken before it lies farther and leaves the square wider.
// So each step is one query of the ring's set points by position, and a walk costs the few
// points that come ever nearer, not every point of its square.
#include <cmath>

#include "import/terrain/RingRangeIndex.hpp"
#include "import/terrain/TerrainMeshGenerator.hpp"

namespace {

bool HeightSet(double z, double minZ) { return std::fabs(z - minZ) > UnsetHeight; }

bool Finite(const API_Coord3D& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Below this a distance's square can lose its last bits, and a point's distance can come out
// below its own square distance: when a point that near lies before the nearest one, that one
// may be passed over, and the walk's next point is found as the rule walks instead.
constexpr double Tiny = 0x1p-500;

// The walk over the set points at positions from..to-1, with the square's half-width r: false
// when it takes none, else r and `taken` as the last point taken leaves them.
bool Walk(const RingRangeIndex& set, const PointList& ring, uint32_t i, uint32_t from, uint32_t to, double& r,
          uint32_t& taken) {
  const API_Coord3D& p = ring[i];
  bool any = false;
  uint32_t k = 0, nearer = 0;
  double distance = 0;
  while (from < to && set.NearestIn(p, from, to, r, k, distance)) {
    if (distance < Tiny && set.FirstIn(p, from, k, Tiny, nearer)) set.FirstIn(p, from, to, r, k);
    const double dx = p.x - ring[k].x, dy = p.y - ring[k].y;
    r = std::sqrt(dx * dx + dy * dy);
    taken = k;
    any = true;
    from = k + 1;
  }
  return any;
}

}  // namespace

void TerrainMeshGenerator::AssignPolygonHeights(TerrainMeshData& data) {
  PointList& ring = data.boundary;
  const uint32_t n = uint32_t(ring.size());
  RingRangeIndex set(ring);
  for (uint32_t k = 0; k < n; ++k) {
    if (HeightSet(ring[k].z, data.minZ) && Finite(ring[k])) set.Hold(k);
  }
  for (uint32_t i = 0; i < n; ++i) {
    // A point not finite is inside no square, and no square is around it.
    if (HeightSet(ring[i].z, data.minZ) || !Finite(ring[i])) continue;
    double r = data.boundaryRadius[i];
    uint32_t taken = 0;
    if (Walk(set, ring, i, 0, i, r, taken)) {
      // Set now, the point meets itself at distance 0, and nothing after it lies nearer.
      r = 0;
    } else if (!Walk(set, ring, i, i + 1, n, r, taken)) {
      continue;
    }
    ring[i].z = ring[taken].z;
    data.boundaryRadius[i] = r;
    set.Hold(i);
  }
}

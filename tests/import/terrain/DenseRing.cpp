/*
 * Places point i at arc length i times the spacing along the outline, while a SplitMix64 generator
 * draws run lengths and heights from the seed, so that equal arguments give the same ring.
 */
#include "DenseRing.hpp"

namespace {

class SplitMix {
public:
  explicit SplitMix(uint64_t seed) : state(seed) {}
  uint64_t operator()() {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }

private:
  uint64_t state;
};

}  // namespace

PointList DenseRing(uint64_t seed, size_t n, double spacing, bool hairpin, double unsetHeight, size_t longestUnsetRun,
                    size_t longestSetRun) {
  SplitMix random(seed);
  const double perimeter = double(n) * spacing;
  auto at = [&](double s) -> API_Coord {
    if (hairpin) {
      // The two ends take 0.3 each, so the perimeter must exceed 0.6 for the sides to have a
      // length.
      const double length = perimeter / 2 - 0.3;
      if (s < length) return {s, 0};
      if (s < length + 0.3) return {length, s - length};
      if (s < 2 * length + 0.3) return {2 * length + 0.3 - s, 0.3};
      return {0, perimeter - s};
    }
    const double side = perimeter / 4;
    if (s < side) return {s, 0};
    if (s < 2 * side) return {side, s - side};
    if (s < 3 * side) return {3 * side - s, side};
    return {0, 4 * side - s};
  };
  PointList ring;
  bool unset = false;
  size_t run = 0;
  for (size_t i = 0; i < n; ++i) {
    // The flag flips before its first use, so point 0 starts an unset run. Both longest runs are
    // divisors here and must be at least 1.
    if (run == 0) {
      unset = !unset;
      run = 1 + random() % (unset ? longestUnsetRun : longestSetRun);
    }
    --run;
    const API_Coord c = at(double(i) * spacing);
    ring.push_back({c.x, c.y, unset ? unsetHeight : unsetHeight + 10 + double(random() % 1000) / 100});
  }
  // The closing point repeats the first one's height too, which makes n + 1 points.
  ring.push_back(ring[0]);
  return ring;
}

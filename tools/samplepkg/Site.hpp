// The landscape of one generated package: a smooth height field, the area polygon inside it,
// and where buildings, roads, water, fences, objects, hedges and trees stand. Everything
// follows from the seed and the size, so a package can be made again byte for byte.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace samplepkg {

using Point2 = std::array<double, 2>;

// splitmix64: small, fast and the same everywhere.
class Random {
public:
  explicit Random(uint64_t seed) : state(seed) {}
  uint64_t Next();
  // Uniform in [low, high).
  double Uniform(double low, double high);
  int Below(int bound);

private:
  uint64_t state;
};

struct Hill {
  double x, y, height, radius;
};

struct Footprint {
  double x, y;  // south-west corner
  double width, depth, height;
  double base;  // the terrain's lowest height under it
};

struct Tree {
  double x, y, z, diameter, height;
  int type;  // 1 furu, 2 gran, 3 bjork, 4 eik
};

// What a site holds beyond what its size gives, for packages denser than a size alone makes:
// a count below zero keeps the size's own.
struct SiteDetail {
  int buildings = -1;
  int trees = -1;
  double contourInterval = 1;  // metres between the base map's level lines
  double contourGrid = 4;      // metres between the grid lines they are traced over
};

class Site {
public:
  Site(uint32_t seed, int size, const SiteDetail& detail = {});

  double Height(double x, double y) const;
  bool Inside(double x, double y) const;
  // A random point inside the area, at least `margin` from the centre's far side.
  Point2 RandomInside(Random& random) const;
  // The lowest height at the corners and the centre of a footprint.
  double LowestUnder(double x, double y, double width, double depth) const;

  uint32_t seed;
  int size;
  SiteDetail detail;
  double side;  // the square that holds the area, metres from (0, 0)
  double baseHeight;
  std::vector<Hill> hills;
  std::vector<Point2> area;  // the outer ring, counter-clockwise, not closed
  std::vector<Footprint> buildings;
  std::vector<std::vector<Point2>> roads;  // centre lines
  std::vector<Point2> river;               // centre line
  std::vector<std::vector<Point2>> fences;
  std::vector<Footprint> objects;
  std::vector<Footprint> hedges;
  std::vector<Tree> trees;
  double east, north;        // the local origin in the map projection
  double latitude, longitude;

private:
  void PlaceThings();
};

}  // namespace samplepkg

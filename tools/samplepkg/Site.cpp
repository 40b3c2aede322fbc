/*
 * Generates the whole landscape in the constructor: first the square, the hills, the boundary ring
 * and the map origin, then PlaceThings, which puts everything else on top. PlaceThings calls
 * Height and Inside, so hills and area must be filled before it runs. Both steps draw from seeded
 * generators, which makes the order of the draws part of the result. Adding, removing or moving
 * one draw changes what later draws from that generator give.
 */
#include "Site.hpp"

#include <algorithm>
#include <cmath>

namespace samplepkg {
namespace {

constexpr double Pi = 3.14159265358979323846;

}  // namespace

// Steps the state by a fixed odd constant, then mixes a copy of it with shifts and
// multiplications. The unsigned arithmetic is meant to wrap at 64 bits.
uint64_t Random::Next() {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Dropping 11 of the 64 bits leaves 53, as many as a double holds exactly, so the fraction stays
// below 1. A shifted value of 2^52 is one half, and Uniform(20, 300) then gives 160.
double Random::Uniform(double low, double high) { return low + (high - low) * double(Next() >> 11) / double(1ull << 53); }

// Gives 0 to bound - 1, so bound must be above zero: zero would divide by zero.
int Random::Below(int bound) { return int(Next() % uint64_t(bound)); }

// A size below 1 counts as 1. The parameter hides the member, so the body must read this->size to
// get the corrected value.
Site::Site(uint32_t seed, int size, const SiteDetail& detail) : seed(seed), size(std::max(size, 1)), detail(detail) {
  Random random(seed);
  side = 200.0 * this->size;
  baseHeight = random.Uniform(20, 300);
  // Size 1 gets four hills. A negative height makes a hollow. The braces fix the order of the four
  // draws, which plain function arguments would not.
  for (int i = 0; i < 3 + this->size; ++i) {
    hills.push_back({random.Uniform(0, side), random.Uniform(0, side), random.Uniform(-8, 25),
                     random.Uniform(0.15, 0.4) * side});
  }
  // A lumpy ring around the centre, as a surveyed site boundary is.
  const int corners = 12;
  for (int i = 0; i < corners; ++i) {
    const double angle = 2 * Pi * i / corners;
    // With at most 0.48 of the side from the centre, the ring keeps 2 % of the side clear of the
    // square's edge, 4 m at size 1.
    const double radius = side * random.Uniform(0.38, 0.48);
    area.push_back({side / 2 + radius * std::cos(angle), side / 2 + radius * std::sin(angle)});
  }
  east = std::round(random.Uniform(250000, 900000));
  north = std::round(random.Uniform(6450000, 7200000));
  // A linear estimate from the origin, not a real projection: north 7200000 gives about 64.76
  // degrees.
  latitude = 58 + (north - 6450000) / 111000.0;
  longitude = 5 + (east - 250000) / 60000.0;
  PlaceThings();
}

// A gently tilted plane plus one bell-shaped bump a hill. At a distance of one radius a hill still
// adds about 37 % of its height. Points outside the square get a height too.
double Site::Height(double x, double y) const {
  double h = baseHeight + 0.01 * x - 0.005 * y;
  for (const Hill& hill : hills) {
    const double dx = x - hill.x, dy = y - hill.y;
    h += hill.height * std::exp(-(dx * dx + dy * dy) / (hill.radius * hill.radius));
  }
  return h;
}

// Counts the edges crossed by a ray towards greater x; an odd count means inside. j trails i and
// starts at the last corner, which closes the ring. Comparing both ends with the same > counts a
// shared corner once and skips level edges, so the division is never by zero.
bool Site::Inside(double x, double y) const {
  bool inside = false;
  for (size_t i = 0, j = area.size() - 1; i < area.size(); j = i++) {
    const Point2& a = area[i];
    const Point2& b = area[j];
    if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]) inside = !inside;
  }
  return inside;
}

// Draws points in the square until one falls inside, so the number of draws varies. Even with
// every corner at 0.38 of the side the ring covers about 43 % of the square, so few tries are
// needed.
Point2 Site::RandomInside(Random& random) const {
  for (;;) {
    Point2 p{random.Uniform(0, side), random.Uniform(0, side)};
    if (Inside(p[0], p[1])) return p;
  }
}

double Site::LowestUnder(double x, double y, double width, double depth) const {
  return std::min({Height(x, y), Height(x + width, y), Height(x, y + depth), Height(x + width, y + depth),
                   Height(x + width / 2, y + depth / 2)});
}

void Site::PlaceThings() {
  // A generator of its own, so the number of draws in the constructor, which grows with the size,
  // does not shift these. Widening the seed first keeps the product from wrapping at 32 bits.
  Random random(uint64_t(seed) * 7919 + 17);
  auto footprints = [&](std::vector<Footprint>& out, int count, Point2 width, Point2 depth, Point2 height) {
    while (int(out.size()) < count) {
      Point2 p = RandomInside(random);
      Footprint f{p[0], p[1], random.Uniform(width[0], width[1]), random.Uniform(depth[0], depth[1]),
                  random.Uniform(height[0], height[1]), 0};
      // Tests the corner opposite the drawn one. A rejected footprint has already used its draws,
      // and the loop goes on until the count is reached.
      if (!Inside(f.x + f.width, f.y + f.depth)) continue;
      f.base = LowestUnder(f.x, f.y, f.width, f.depth);
      out.push_back(f);
    }
  };
  // The number of 200 m squares, hiding the polygon of the same name: size 2 gives 4, and so 32
  // buildings by default.
  const int area = size * size;
  // All the things below share one generator, so another building count also moves the objects,
  // hedges, roads, river, fences and trees. The trees come last, so their count moves nothing
  // else.
  footprints(buildings, detail.buildings >= 0 ? detail.buildings : 8 * area, {6, 16}, {6, 12}, {3.5, 12});
  footprints(objects, 5 * area, {0.5, 2}, {0.5, 2}, {0.5, 3});
  footprints(hedges, 5 * area, {4, 15}, {0.6, 1}, {0.8, 1.8});

  // East-west roads that wind a little; the part inside the area is kept.
  for (int r = 0; r < size; ++r) {
    // Spreads the roads evenly: at size 2, with a side of 400 m, they wind about y = 100 and y =
    // 300.
    const double y0 = side * (r + 0.5) / size, wave = random.Uniform(5, 20), phase = random.Uniform(0, 2 * Pi);
    std::vector<Point2> line;
    for (double x = 0; x <= side; x += 4) line.push_back({x, y0 + wave * std::sin(x / 60 + phase)});
    roads.push_back(std::move(line));
  }
  const double x0 = side * random.Uniform(0.25, 0.75), phase = random.Uniform(0, 2 * Pi);
  for (double y = 0; y <= side; y += 4) river.push_back({x0 + 25 * std::sin(y / 90 + phase), y});

  for (int f = 0; f < 4 * area; ++f) {
    Point2 p = RandomInside(random);
    const double angle = random.Uniform(0, 2 * Pi), length = random.Uniform(10, 40);
    std::vector<Point2> fence;
    // A point every 2.5 m, so a length of 12 gives five points and ends at 10. Only the start is
    // sure to lie inside the area.
    for (double s = 0; s <= length; s += 2.5) fence.push_back({p[0] + s * std::cos(angle), p[1] + s * std::sin(angle)});
    fences.push_back(std::move(fence));
  }
  const int treeCount = detail.trees >= 0 ? detail.trees : 20 * area;
  for (int t = 0; t < treeCount; ++t) {
    Point2 p = RandomInside(random);
    const double height = random.Uniform(4, 25);
    // A tree 20 m high gets a trunk 0.5 to 0.8 m across.
    const double diameter = height / random.Uniform(25, 40);
    // The first four are one of each species, so that every package has them all.
    const int drawn = 1 + random.Below(4);
    // The species is drawn for the first four as well, though not used, so each tree takes the
    // same draws after its point.
    trees.push_back({p[0], p[1], Height(p[0], p[1]), diameter, height, t < 4 ? t + 1 : drawn});
  }
}

}  // namespace samplepkg

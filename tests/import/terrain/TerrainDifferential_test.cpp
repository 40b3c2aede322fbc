// The generator against its literal reference on seeded terrains: the same boundary, radii,
// heights, level points and breaklines, to the last bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>

#include "DenseRing.hpp"
#include "ReferenceTerrainGenerator.hpp"
#include "SeededTerrain.hpp"
#include "readers/MapValue.hpp"

namespace {

bool Same(const API_Coord3D& a, const API_Coord3D& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

void ExpectSame(const PointList& fast, const PointList& literal, const char* what) {
  ASSERT_EQ(fast.size(), literal.size()) << what;
  for (size_t i = 0; i < fast.size(); ++i) {
    ASSERT_TRUE(Same(fast[i], literal[i])) << what << " " << i << ": (" << fast[i].x << ", " << fast[i].y << ", "
                                           << fast[i].z << ") against (" << literal[i].x << ", " << literal[i].y
                                           << ", " << literal[i].z << ")";
  }
}

// The models through the generator and through the reference, with the contour drawing when
// the parameters take one: `fast` is the generator's.
void ExpectSameMeshData(const TerrainMeshParams& params, const Model3ds& terrain, const Model3ds& road,
                        const Model3ds& water, const std::string& contourDxf, TerrainMeshData& fast) {
  SimpleDxf::Reader reader;
  const SimpleDxf::Reader* dxf = nullptr;
  if (params.useDxf) {
    reader.Read(FileBytes(contourDxf.begin(), contourDxf.end()));
    dxf = &reader;
  }
  const TerrainMeshGenerator generator(params);
  TerrainMeshData literal;
  generator.MakeBoundary(fast);
  reference::MakeBoundary(generator, literal);
  ASSERT_EQ(generator.BuildMeshData(fast, terrain, &road, &water, dxf), 0);
  ASSERT_EQ(reference::BuildMeshData(generator, literal, terrain, &road, &water, dxf), 0);
  EXPECT_EQ(fast.minZ, literal.minZ);
  ExpectSame(fast.boundary, literal.boundary, "boundary");
  ExpectSame(fast.insertedVertices, literal.insertedVertices, "inserted vertex");
  EXPECT_EQ(fast.boundaryRadius, literal.boundaryRadius);
  ExpectSame(fast.levelPoints, literal.levelPoints, "level point");
  ASSERT_EQ(fast.breaklines.size(), literal.breaklines.size());
  for (size_t i = 0; i < fast.breaklines.size(); ++i) ExpectSame(fast.breaklines[i], literal.breaklines[i], "breakline");
}

class TerrainDifferential : public ::testing::TestWithParam<uint64_t> {};

TEST_P(TerrainDifferential, GridsGiveTheLiteralWalksAnswers) {
  const SeededTerrain t = MakeSeededTerrain(GetParam(), 24 + int(GetParam() % 3) * 8);
  TerrainMeshData fast;
  ExpectSameMeshData(t.params, t.terrain, t.road, t.water, t.contourDxf, fast);
  if (HasFatalFailure()) return;
  // The seeds must reach what they are for.
  EXPECT_FALSE(fast.insertedVertices.empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, TerrainDifferential, ::testing::Range(uint64_t(1), uint64_t(41)));

}  // namespace

namespace {

// Coordinates no terrain has: far away, infinite, not numbers. The grids keep what they cannot
// place aside and still answer as the literal walk does, without hanging.
TEST(TerrainDifferentialHostile, FarAndBrokenCoordinatesGiveTheLiteralAnswers) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  TerrainMeshParams params;
  for (API_Coord c : {API_Coord{0, 0}, API_Coord{10, 0}, API_Coord{1e12, 5}, API_Coord{10, 10},
                      API_Coord{std::nan(""), 3}, API_Coord{0, 10}, API_Coord{0, 0}})
    params.areaPolygon.Push(c);
  const Model3ds terrain = [&] {
    Model3ds m;
    Mesh3ds mesh;
    mesh.vertices = {{5, 0, 1}, {nan, 2, 3}, {inf, 5, 2}, {5, 5, nan}, {3, 3, -inf}, {2, 2, 4}, {1e30f, 1e30f, 1}, {0, 5, 2}};
    mesh.faces = {{0, 1, 2, 0, 0}, {3, 4, 5, 0, 0}, {5, 6, 7, 0, 0}};
    m.meshes.push_back(mesh);
    return m;
  }();
  TerrainMeshData fast;
  ExpectSameMeshData(params, terrain, terrain, terrain, "", fast);
}

}  // namespace

namespace {

constexpr double Lowest = 40;  // minZ of the walks below: a point at this height is unset

// The boundary's height walk alone, the generator's against the literal one, on a ring whose
// heights are given: the same heights and radii to the last bit.
void ExpectTheLiteralWalk(const PointList& ring, const char* what) {
  SCOPED_TRACE(what);
  TerrainMeshData fast, literal;
  fast.boundary = literal.boundary = ring;
  fast.boundaryRadius = literal.boundaryRadius = std::vector<double>(ring.size(), InitialBoundaryRadius);
  fast.minZ = literal.minZ = Lowest;
  TerrainMeshGenerator::AssignPolygonHeights(fast);
  reference::AssignPolygonHeights(literal);
  ExpectSame(fast.boundary, literal.boundary, "boundary");
  ASSERT_EQ(fast.boundaryRadius.size(), literal.boundaryRadius.size());
  for (size_t i = 0; i < fast.boundaryRadius.size(); ++i) {
    ASSERT_TRUE(std::memcmp(&fast.boundaryRadius[i], &literal.boundaryRadius[i], sizeof(double)) == 0)
        << "radius " << i << ": " << fast.boundaryRadius[i] << " against " << literal.boundaryRadius[i];
  }
}

TEST(TerrainDifferentialWalk, SmallRingsGiveTheLiteralHeights) {
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity(), tiny = 1e-160;
  struct Case {
    const char* name;
    PointList ring;
  };
  const Case cases[] = {
      // (14, 14) widens the square to 19.8, which then takes (19, 19), outside the first 15.
      {"a square that grows past its first size", {{0, 0, Lowest}, {14, 14, 5}, {19, 19, 7}, {0, 0, Lowest}}},
      {"points ahead of the walker only", {{0, 0, Lowest}, {3, 0, 5}, {2, 0, 6}, {2, 1, 7}, {0, 0, Lowest}}},
      {"equal distances: the first in ring order", {{5, 0, 1}, {0, 5, 2}, {0, 0, Lowest}, {-5, 0, 3}, {0, -5, 4}}},
      {"a set twin on the same spot", {{1, 1, 9}, {1, 1, Lowest}, {1, 1, 8}, {1.5, 1, 7}}},
      {"a square's corner before its side", {{3, 3, 1}, {3, 0, 2}, {0, 0, Lowest}, {2.9, 2.9, 3}}},
      {"nothing within the square", {{0, 0, Lowest}, {15, 0, 5}, {0, -15, 6}, {20, 20, 7}, {0, 0, Lowest}}},
      // Distances whose squares lose their bits: a taken point can leave the square narrower than itself.
      {"distances past the doubles' range",
       {{0, 0, Lowest}, {tiny, 0, 5}, {0.9 * tiny, 0.9 * tiny, 6}, {0, 0.5 * tiny, 7}, {1e-300, 0, 8}, {0, 0, Lowest}}},
      // 3e-161 is taken and leaves a half-width of 2.99867e-161, below the next point's 2.9995e-161.
      {"a taken point nearer than its square", {{0, 0, Lowest}, {3e-161, 0, 5}, {2.9995e-161, 0, 6}, {0, 0, Lowest}}},
      {"coordinates and heights not finite",
       {{nan, 0, Lowest}, {0, 0, Lowest}, {inf, 0, 5}, {1, nan, 6}, {2, 2, nan}, {1, 1, inf}, {0, inf, Lowest}}},
      {"far coordinates", {{1e300, 0, Lowest}, {-1e300, 0, 5}, {1e300, 1e-300, 6}, {1e155, 0, 7}, {0, 0, Lowest}}},
  };
  for (const Case& c : cases) ExpectTheLiteralWalk(c.ring, c.name);
}

TEST(TerrainDifferentialWalk, DenseRingsWithLongUnsetRunsGiveTheLiteralHeights) {
  struct Case {
    const char* name;
    size_t points;
    double spacing;
    bool hairpin;
    size_t longestUnsetRun, longestSetRun;
  };
  // The literal walk costs the ring's size for each unset point: the largest rings are mostly set.
  const Case cases[] = {
      {"5 mm apart, unset runs of up to 3 m", 10000, 0.005, false, 600, 2400},
      {"2 mm apart around a hairpin", 20000, 0.002, true, 2000, 8000},
      {"1 mm apart, unset runs longer than the square", 16000, 0.001, false, 20000, 20000},
      {"5 mm apart, 100,000 points", 100000, 0.005, false, 300, 6000},
      {"3 mm apart around a hairpin, 100,000 points", 100000, 0.003, true, 200, 4000},
  };
  for (const Case& c : cases) {
    const PointList ring = DenseRing(c.points, c.points, c.spacing, c.hairpin, Lowest, c.longestUnsetRun, c.longestSetRun);
    ExpectTheLiteralWalk(ring, c.name);
  }
}

}  // namespace

namespace {

// A 150 m square area of 20,000 points 3 cm apart over a terrain on a 5 m grid, and a road whose
// vertices lie on the area's edges between its points: they go into the ring and are its only
// set heights, between runs of a few metres of unset points.
TEST(TerrainDifferentialDense, ADenseAreaRingGivesTheLiteralMesh) {
  const PointList area = DenseRing(3, 20000, 0.03, false, 0, 1, 1);
  TerrainMeshParams params;
  for (const API_Coord3D& p : area) params.areaPolygon.Push({p.x, p.y});
  Model3ds terrain, road;
  Mesh3ds grid;
  for (int j = 0; j <= 30; ++j) {
    for (int i = 0; i <= 30; ++i) grid.vertices.push_back({5.0f * i, 5.0f * j, float(100 + i % 7 + j % 5)});
  }
  for (UInt16 j = 0; j < 30; ++j) {
    for (UInt16 i = 0; i < 30; ++i) grid.faces.push_back({UInt16(j * 31 + i), UInt16(j * 31 + i + 1), UInt16(j * 31 + i + 32), 0, 0});
  }
  terrain.meshes.push_back(grid);
  Mesh3ds strip;
  for (int k = 0; k < 300; ++k) {
    const float x = 0.015f + 0.03f * float(k * 16 + k % 5), z = float(101 + k % 9);
    strip.vertices.push_back({x, 0.001f, z});
    strip.vertices.push_back({x, 4.0f, z});
  }
  for (UInt16 k = 0; k + 1 < 300; ++k) strip.faces.push_back({UInt16(2 * k), UInt16(2 * k + 2), UInt16(2 * k + 1), 0, 0});
  road.meshes.push_back(strip);
  const TerrainMeshGenerator generator(params);
  TerrainMeshData fast, literal;
  generator.MakeBoundary(fast);
  generator.MakeBoundary(literal);
  ASSERT_EQ(generator.BuildMeshData(fast, terrain, &road, nullptr, nullptr), 0);
  ASSERT_EQ(reference::BuildMeshData(generator, literal, terrain, &road, nullptr, nullptr), 0);
  ASSERT_GT(fast.insertedVertices.size(), 250u) << "the road's vertices go into the ring";
  const size_t walked = size_t(std::count_if(fast.boundaryRadius.begin(), fast.boundaryRadius.end(),
                                             [](double r) { return r < InitialBoundaryRadius; }));
  EXPECT_GT(walked, 1000u) << "unset points take their heights along the ring";
  ExpectSame(fast.boundary, literal.boundary, "boundary");
  EXPECT_EQ(fast.boundaryRadius, literal.boundaryRadius);
  ExpectSame(fast.levelPoints, literal.levelPoints, "level point");
  ASSERT_EQ(fast.breaklines.size(), literal.breaklines.size());
  for (size_t i = 0; i < fast.breaklines.size(); ++i) ExpectSame(fast.breaklines[i], literal.breaklines[i], "breakline");
}

// Seeded terrains with vertices no map can hold in each model, the terrain's first vertex now
// and then among them: both leave them out of every stage alike.
class TerrainDifferentialOffMap : public ::testing::TestWithParam<uint64_t> {};

TEST_P(TerrainDifferentialOffMap, VerticesNoMapCanHoldAreLeftOutAlike) {
  SeededTerrain t = MakeSeededTerrain(GetParam(), 24);
  std::mt19937_64 random(GetParam());
  const float offMap[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f,
                          float(-1e300), 2e8f, -1.5e8f};
  size_t spoiled = 0;
  for (Model3ds* model : {&t.terrain, &t.road, &t.water}) {
    for (Mesh3ds& mesh : model->meshes) {
      for (Vec3f& v : mesh.vertices) {
        if (random() % 20 != 0) continue;
        const float bad = offMap[random() % std::size(offMap)];
        (random() % 3 == 0 ? v.x : random() % 2 == 0 ? v.y : v.z) = bad;
        ++spoiled;
      }
    }
  }
  if (GetParam() % 2 == 0) t.terrain.meshes[0].vertices[0].z = offMap[GetParam() % std::size(offMap)];
  TerrainMeshData fast;
  ExpectSameMeshData(t.params, t.terrain, t.road, t.water, t.contourDxf, fast);
  if (HasFatalFailure()) return;
  EXPECT_GT(spoiled, 20u);
  EXPECT_TRUE(IsMapValue(fast.minZ));
  for (const API_Coord3D& p : fast.levelPoints) EXPECT_TRUE(IsMapValue(p.z));
}

INSTANTIATE_TEST_SUITE_P(Seeds, TerrainDifferentialOffMap, ::testing::Range(uint64_t(1), uint64_t(21)));

}  // namespace

// The generator against its literal reference on seeded terrains: the same boundary, radii,
// heights, level points and breaklines, to the last bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>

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

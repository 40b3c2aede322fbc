// The generator against its literal reference on seeded terrains: the same boundary, radii,
// heights, level points and breaklines, to the last bit.
#include <gtest/gtest.h>

#include <cstring>

#include "ReferenceTerrainGenerator.hpp"
#include "SeededTerrain.hpp"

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

class TerrainDifferential : public ::testing::TestWithParam<uint64_t> {};

TEST_P(TerrainDifferential, GridsGiveTheLiteralWalksAnswers) {
  const SeededTerrain t = MakeSeededTerrain(GetParam(), 24 + int(GetParam() % 3) * 8);
  SimpleDxf::Reader reader;
  const SimpleDxf::Reader* dxf = nullptr;
  if (t.params.useDxf) {
    reader.Read(FileBytes(t.contourDxf.begin(), t.contourDxf.end()));
    dxf = &reader;
  }
  const TerrainMeshGenerator generator(t.params);
  TerrainMeshData fast, literal;
  generator.MakeBoundary(fast);
  generator.MakeBoundary(literal);
  ASSERT_EQ(generator.BuildMeshData(fast, t.terrain, &t.road, &t.water, dxf), 0);
  ASSERT_EQ(reference::BuildMeshData(generator, literal, t.terrain, &t.road, &t.water, dxf), 0);
  EXPECT_EQ(fast.minZ, literal.minZ);
  ExpectSame(fast.boundary, literal.boundary, "boundary");
  ExpectSame(fast.insertedVertices, literal.insertedVertices, "inserted vertex");
  EXPECT_EQ(fast.boundaryRadius, literal.boundaryRadius);
  ExpectSame(fast.levelPoints, literal.levelPoints, "level point");
  ASSERT_EQ(fast.breaklines.size(), literal.breaklines.size());
  for (size_t i = 0; i < fast.breaklines.size(); ++i) ExpectSame(fast.breaklines[i], literal.breaklines[i], "breakline");
  // The seeds must reach what they are for.
  EXPECT_FALSE(fast.insertedVertices.empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, TerrainDifferential, ::testing::Range(uint64_t(1), uint64_t(41)));

}  // namespace

// Each stage of the terrain generator on small hand-made inputs.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "import/terrain/TerrainMeshGenerator.hpp"
#include "support/CaseNames.hpp"
#include "support/DxfFixture.hpp"
#include "TerrainFixtures.hpp"

namespace {

// Default parameters serve the stages whose result does not hang on the area polygon or the frame;
// the tests of those two build their own parameters.
TerrainMeshGenerator Generator() { return TerrainMeshGenerator(TerrainMeshParams()); }

// The ring is closed: five points, (0, 0), (side, 0), (side, side), (0, side) and (0, 0) again, so
// points 0 and 4 are the same corner. The radii run parallel to the points and must keep the same
// count.
TerrainMeshData OnSquare(double side = 10, double z = 0) {
  TerrainMeshData data;
  data.boundary = SquareRing(side, z);
  data.boundaryRadius.assign(data.boundary.size(), InitialBoundaryRadius);
  return data;
}

// The position is the index in the ring after the insertion. A vertex on the first edge lands at
// 1, one on the third edge, from (10, 10) to (0, 10), at 3.
struct InsertCase {
  const char* name;
  Vec3f vertex;
  bool terrain;   // else a road or water vertex
  int position;   // where it is inserted, -1 not at all
};

// The corner distance depends on the kind of vertex: (0.15, 0) is passed over as terrain, which
// keeps 0.2 clear of a corner, but inserted as a road vertex, which keeps only 0.01 clear. A
// vertex need not lie exactly on the edge, as 0.005 off it still counts. (12, 0) is in line with
// the bottom edge but 2 past its end, so the edge has to be tested as a segment.
const InsertCase kInsertCases[] = {
    {"terrain vertex on an edge", {5, 0.005f, 3}, true, 1},
    {"terrain vertex within 0.2 of a corner", {0.15f, 0, 3}, true, -1},
    {"road vertex within 0.2 of a corner", {0.15f, 0, 3}, false, 1},
    {"road vertex within 0.01 of a corner", {0.005f, 0.005f, 3}, false, -1},
    {"vertex on the third edge", {5, 10, 3}, true, 3},
    {"vertex inside", {5, 5, 3}, true, -1},
    {"vertex on an edge's extension", {12, 0, 3}, false, -1},
};

class InsertEdgeVertices : public ::testing::TestWithParam<InsertCase> {};

TEST_P(InsertEdgeVertices, InsertsIntoTheEdgeOrPassesOver) {
  const InsertCase& c = GetParam();
  TerrainMeshData data = OnSquare();
  // 5 lies above the vertices' height of 3, so the check below sees the height lowered even in the
  // cases where nothing is inserted.
  data.minZ = 5;
  const Model3ds model = MeshModel({c.vertex});
  if (c.terrain) {
    Generator().InsertTerrainEdgeVertices(data, model);
  } else {
    Generator().InsertMeshEdgeVertices(data, model);
  }
  EXPECT_EQ(data.minZ, 3) << "every vertex lowers the lowest height";
  ASSERT_EQ(data.boundary.size(), c.position < 0 ? 5u : 6u);
  ASSERT_EQ(data.boundaryRadius.size(), data.boundary.size());
  if (c.position < 0) return;
  // The vertex holds floats and the boundary doubles. 0.15f widened to double is not 0.15, so the
  // expected value goes through the same widening.
  EXPECT_EQ(data.boundary[size_t(c.position)].x, double(c.vertex.x));
  // The new point brings the vertex's own height, not the 0 of the edge it splits.
  EXPECT_EQ(data.boundary[size_t(c.position)].z, 3);
  EXPECT_EQ(data.boundaryRadius[size_t(c.position)], InitialBoundaryRadius);
  ASSERT_EQ(data.insertedVertices.size(), 1u);
}

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is shown by its
// name and not as raw bytes.
void PrintTo(const InsertCase& c, std::ostream* out) { *out << c.name; }
INSTANTIATE_TEST_SUITE_P(Cases, InsertEdgeVertices, ::testing::ValuesIn(kInsertCases), CaseNamed());

TEST(InsertEdgeVertices, EachVertexSeesTheEarlierInsertions) {
  TerrainMeshData data = OnSquare();
  // (7, 0) splits the bottom edge; (3, 0) then lies on its first half, (3, 0.1) too far from it.
  Generator().InsertTerrainEdgeVertices(data, MeshModel({{7, 0, 1}, {3, 0, 2}, {8, 10, 4}, {2, 10, 5}}));
  std::vector<double> xs;
  for (const API_Coord3D& p : data.boundary) xs.push_back(p.x);
  // Read along the ring, the top edge runs from x = 10 back to 0, so 8 comes before 2. (2, 10)
  // lands between (8, 10) and (0, 10), an edge that exists only once (8, 10) is in.
  EXPECT_EQ(xs, (std::vector<double>{0, 3, 7, 10, 10, 8, 2, 0, 0}));
}

TEST(LowerUnmatchedBoundaryPoints, PointsFarFromInsertedVerticesTakeTheLowestHeight) {
  TerrainMeshData data = OnSquare();
  data.minZ = -4;
  // 0.5 differs from the ring's 0 and from the lowest height of -4, so a kept height cannot be
  // mistaken for an overwritten one.
  data.boundary[1].z = 0.5;
  // Against point 1 at (10, 0, 0.5) the differences are 0, 0.5 and 0.3. Every other ring point is
  // more than 1.0 away in x or y and therefore drops to -4.
  data.insertedVertices = {{10, 0.5, 0.2}};  // within 1.0 of point 1 in x, y and z
  TerrainMeshGenerator::LowerUnmatchedBoundaryPoints(data);
  EXPECT_EQ(data.boundary[1].z, 0.5);
  for (size_t i : {0, 2, 3, 4}) EXPECT_EQ(data.boundary[i].z, -4) << i;
}

TEST(AssignPolygonHeights, EachUnsetPointTakesTheLastAcceptedInItsShrinkingSquare) {
  TerrainMeshData data;
  // A point still at the lowest height counts as unset, which is why point 0, at 1, looks for a
  // neighbour while points 1 to 3 can give their heights.
  data.minZ = 1;
  // Point 0 is unset; 1 is accepted at distance 10, then 2 at 3 (inside the shrunken square),
  // then 3 is passed over (4 away, outside it). Point 4 sits 20 from every set point.
  data.boundary = {{0, 0, 1}, {10, 0, 5}, {3, 0, 2}, {0, 4, 7}, {40, 40, 1.000001}};
  data.boundaryRadius.assign(5, InitialBoundaryRadius);
  TerrainMeshGenerator::AssignPolygonHeights(data);
  EXPECT_EQ(data.boundary[0].z, 2);
  // The radius ends as the distance of the last accepted point: 15 at the start, then 10, then 3.
  EXPECT_DOUBLE_EQ(data.boundaryRadius[0], 3);
  // The comparison is exact, so the stored 1.000001 must be left alone and not rewritten as the
  // lowest height of 1.
  EXPECT_EQ(data.boundary[4].z, 1.000001) << "nothing set within 15: keeps the lowest height";
  EXPECT_EQ(data.boundaryRadius[4], InitialBoundaryRadius);
}

TEST(AssignPolygonHeights, AHeightOfMinusTheLowestIsSet) {
  TerrainMeshData data;
  // With heights of -2 and 2, a test on magnitudes would take both points for unset. Only point 1
  // equals the lowest height, so it alone looks for a neighbour and finds point 0 at distance 1.
  data.minZ = 2;
  data.boundary = {{0, 0, -2}, {1, 0, 2}};
  data.boundaryRadius.assign(2, InitialBoundaryRadius);
  TerrainMeshGenerator::AssignPolygonHeights(data);
  EXPECT_EQ(data.boundary[0].z, -2) << "kept";
  EXPECT_EQ(data.boundary[1].z, -2) << "took it";
}

TEST(AssignPolygonHeights, AnInsertedVertexAtTheLowestHeightTakesANeighboursHeight) {
  TerrainMeshData data = OnSquare();
  data.minZ = 0;
  // Points 0 and 4 are the same corner, so both copies get the height. Points 1 and 3 stay at 0,
  // the lowest height, and lie 10 from that corner, inside the starting radius of 15.
  data.boundary[0].z = 3;
  data.boundary[4].z = 3;
  TerrainMeshGenerator::AssignPolygonHeights(data);
  EXPECT_EQ(data.boundary[1].z, 3);
  EXPECT_EQ(data.boundary[3].z, 3);
}

// A drawing of R2000 in code page 1252 or of AC1021 in UTF-8, with the given entities.
std::string Drawing(const DxfPairs& entities, bool utf8) {
  // The code page is the same in both drawings, so the version is the only header value by which a
  // reader can tell the two encodings apart.
  DxfPairs pairs = {{"0", "SECTION"}, {"2", "HEADER"}, {"9", "$ACADVER"}, {"1", utf8 ? "AC1021" : "AC1015"},
                    {"9", "$DWGCODEPAGE"}, {"3", "ANSI_1252"}, {"0", "ENDSEC"}, {"0", "SECTION"}, {"2", "ENTITIES"}};
  Append(pairs, entities);
  Append(pairs, {{"0", "ENDSEC"}, {"0", "EOF"}});
  return dxfwriter::WriteDxf(pairs);
}

// An LWPOLYLINE has one height for all its vertices, in group 38, so the points carry only x and
// y. Group 90 must match the number of 10/20 pairs that follow, and 70 at 0 leaves the polyline
// open.
DxfPairs Polyline(const std::string& layer, double z, std::vector<std::array<double, 2>> points) {
  DxfPairs pairs = {{"0", "LWPOLYLINE"}, {"8", layer}, {"90", std::to_string(points.size())}, {"70", "0"},
                    {"38", std::to_string(z)}};
  for (const auto& p : points) Append(pairs, {{"10", std::to_string(p[0])}, {"20", std::to_string(p[1])}});
  return pairs;
}

// Both ends are (1, 1), so the line has no length, and each end carries its own height in groups
// 30 and 31. std::to_string writes six decimals, so 0.000001 still reaches the drawing as
// something other than 0.
DxfPairs Line(const std::string& layer, double z) {
  return {{"0", "LINE"}, {"8", layer}, {"10", "1"}, {"20", "1"}, {"30", std::to_string(z)},
          {"11", "1"},   {"21", "1"},  {"31", std::to_string(z)}};
}

struct ContourCase {
  const char* name;
  bool utf8;
  DxfPairs entities;
  size_t breaklines;
};

// In code page 1252, F8 is the small and D8 the capital letter, so matching them takes a case rule
// that goes beyond ASCII. These strings must stay above the case table, which reads them while it
// is initialised: objects at namespace scope in one source file are initialised in the order of
// their definitions.
const std::string kLatin1Layer = "H\xF8ydekurve", kLatin1Capitals = "H\xD8YDEKURVE";

const ContourCase kContourCases[] = {
    {"polyline and line with heights", false,
     [] {
       DxfPairs p = Polyline(kLatin1Layer, 12, {{0, 0}, {5, 5}, {9, 1}});
       Append(p, Line(kLatin1Layer, 13));
       return p;
     }(),
     2},
    {"capitals count", false, Polyline(kLatin1Capitals, 12, {{0, 0}, {5, 5}}), 1},
    {"UTF-8 layer of a newer drawing", true, Polyline("Høydekurve", 12, {{0, 0}, {5, 5}}), 1},
    {"other layers are not contours", false, Polyline("Veg", 12, {{0, 0}, {5, 5}}), 0},
    {"a single-vertex contour is ignored", false,
     [] {
       // The polyline with one vertex is dropped, and its height of 12 does not bring in the flat
       // polyline beside it either, so the count is 0.
       DxfPairs p = Polyline(kLatin1Layer, 12, {{0, 0}});
       Append(p, Polyline(kLatin1Layer, 0, {{0, 0}, {4, 4}}));
       return p;
     }(),
     0},
    {"all at height 0 give nothing", false,
     [] {
       DxfPairs p = Polyline(kLatin1Layer, 0, {{0, 0}, {5, 5}});
       // A height of 0.000001 counts as 0, so the comparison has a tolerance.
       Append(p, Line(kLatin1Layer, 0.000001));
       return p;
     }(),
     0},
    {"a line whose ends coincide is added", false, Line(kLatin1Layer, 3), 1},
    {"mixed layers, each entity by its own", false,
     [] {
       DxfPairs p = Line(kLatin1Layer, 3);
       // Two of these five count, the capitals and the exact name, which makes three with the line
       // before them. The name with " 2" at its end does not, so the whole layer name has to
       // match, not just its beginning.
       for (const std::string& layer : {std::string("Veg"), kLatin1Capitals, std::string("Veg"), kLatin1Layer,
                                        std::string("H\xF8ydekurve 2")})
         Append(p, Line(layer, 4));
       return p;
     }(),
     3},
    {"a contour after another layer's line", false,
     [] {
       // The contour stands between two lines of another layer, so a layer carried over from the
       // entity before or after would change the count.
       DxfPairs p = Line("Veg", 3);
       Append(p, Line(kLatin1Layer, 4));
       Append(p, Line("Veg", 5));
       return p;
     }(),
     1},
};

class AddContourLines : public ::testing::TestWithParam<ContourCase> {};

TEST_P(AddContourLines, TakesTheContourLayersLines) {
  SimpleDxf::Reader reader;
  // This has to be an assertion: a drawing that could not be read gives no breaklines either, and
  // the cases that expect 0 would pass for the wrong reason.
  ASSERT_TRUE(ReadDxfText(reader, Drawing(GetParam().entities, GetParam().utf8))) << reader.failure;
  TerrainMeshData data = OnSquare();
  Generator().AddContourLines(data, reader);
  EXPECT_EQ(data.breaklines.size(), GetParam().breaklines);
}

void PrintTo(const ContourCase& c, std::ostream* out) { *out << c.name; }
INSTANTIATE_TEST_SUITE_P(Cases, AddContourLines, ::testing::ValuesIn(kContourCases), CaseNamed());

TEST(AddContourLines, ContourPointsKeepTheirHeightsInTheFrame) {
  SimpleDxf::Reader reader;
  ASSERT_TRUE(ReadDxfText(reader, Drawing(Polyline(kLatin1Layer, 12, {{1, 0}, {5, 5}}), false)));
  TerrainMeshParams params;
  params.originX = 100;
  params.angle = 3.14159265358979323846 / 2;
  // No boundary is set, since this stage adds contours without one.
  TerrainMeshData data;
  TerrainMeshGenerator(params).AddContourLines(data, reader);
  ASSERT_EQ(data.breaklines.size(), 1u);
  // The turn comes before the move: (1, 0) turned by 90 degrees is (0, 1), and moved by 100 it is
  // (100, 1). Moved first, it would end at (0, 101). The tolerance is there because the cosine of
  // a rounded half pi is not exactly 0.
  EXPECT_NEAR(data.breaklines[0][0].x, 100, 1e-12);
  EXPECT_NEAR(data.breaklines[0][0].y, 1, 1e-12);
  EXPECT_EQ(data.breaklines[0][0].z, 12);
}

TEST(AddLevelPoints, KeepsInnerVerticesOnceAndClearOfTheBoundary) {
  TerrainMeshData data = OnSquare();
  Generator().AddLevelPoints(data, MeshModel({{5, 5, 1},
                                              {0.05f, 0.05f, 1},   // near a boundary point
                                              {5, 0.005f, 1},      // on an edge
                                              {15, 5, 1},          // outside
                                              {5.005f, 5, 1.005f}, // the first again, within 0.01
                                              {5.005f, 5, 1.5f},   // above it
                                              {2, 8, 1}}));
  // Kept are the first, the sixth and the last vertex, in the order of the model. The fifth and
  // sixth share x and y and differ only in height, 0.005 against 0.5 above the first, so a repeat
  // is judged in all three coordinates.
  ASSERT_EQ(data.levelPoints.size(), 3u);
  EXPECT_EQ(data.levelPoints[1].z, 1.5);
  EXPECT_EQ(data.levelPoints[2].x, 2);
}

TEST(AddRoadBreaklines, EndsSnapToEarlierPointsWithin0_001) {
  TerrainMeshData data = OnSquare();
  // Two triangles; the second's corners lie within 0.001 of the first's, (4, 6) does not.
  Generator().AddRoadBreaklines(data, MeshModel({{2, 2, 1}, {4, 2, 1}, {3, 5, 1},
                                                 {4.0008f, 2.0003f, 2}, {2.0004f, 1.9995f, 2}, {4, 6, 2}},
                                                {{0, 1, 2}, {3, 4, 5}}));
  // Each face gives its edges in corner order, so index 3 is the second face's first edge and
  // index 4 runs from vertex 4 to (4, 6). After snapping, edge (3, 4) lies over edge (0, 1) and is
  // kept all the same.
  ASSERT_EQ(data.breaklines.size(), 6u);
  const PointList& snapped = data.breaklines[3];  // (3, 4)
  EXPECT_EQ(snapped[0].x, 4);
  EXPECT_EQ(snapped[0].y, 2);
  EXPECT_EQ(snapped[0].z, 2) << "heights stay";
  EXPECT_EQ(snapped[1].x, 2);
  EXPECT_EQ(data.breaklines[4][1].x, float(4)) << "(4, 6) is its own";
}

struct RoadEdgeCase {
  const char* name;
  Vec3f a, b;
  bool kept;
};

// An edge with both ends on the boundary is dropped even when it crosses the inside, as (0, 4) to
// (10, 4) does. One such end is allowed if the other lies inside, while a single end outside drops
// the edge without any clipping.
const RoadEdgeCase kRoadEdgeCases[] = {
    {"inside", {2, 2, 0}, {6, 3, 0}, true},
    {"shorter than 0.1 in x and y", {2, 2, 0}, {2.05f, 2.05f, 0}, false},
    {"both ends on the boundary", {0, 4, 0}, {10, 4, 0}, false},
    {"one end on the boundary, the other inside", {0, 4, 0}, {5, 4, 0}, true},
    {"one end outside", {5, 4, 0}, {12, 4, 0}, false},
};

class RoadEdges : public ::testing::TestWithParam<RoadEdgeCase> {};

TEST_P(RoadEdges, KeptOrPassedOver) {
  TerrainMeshData data = OnSquare();
  // A degenerate face: its edges are (a, b), (b, b) and (b, a).
  Generator().AddRoadBreaklines(data, MeshModel({GetParam().a, GetParam().b}, {{0, 1, 1}}));
  // The edge (b, b) has no length and always falls to the 0.1 rule. The other two are the same
  // edge in both directions, and the road stage keeps both, hence 2 or 0 and never 1.
  EXPECT_EQ(data.breaklines.size(), GetParam().kept ? 2u : 0u);
}

void PrintTo(const RoadEdgeCase& c, std::ostream* out) { *out << c.name; }
INSTANTIATE_TEST_SUITE_P(Cases, RoadEdges, ::testing::ValuesIn(kRoadEdgeCases), CaseNamed());

TEST(AddWaterBreaklines, EdgesNearBreaklinePointsArePassedOver) {
  TerrainMeshData data = OnSquare(20);
  data.breaklines = {{{5, 5, 0}, {6, 5, 0}}};
  // Vertex 0 is 0.5 and 0.9 away from (5, 5) in x and y. The straight distance would be about
  // 1.03, so the 1.0 is measured on each axis.
  Generator().AddWaterBreaklines(data, MeshModel({{5.5f, 5.9f, 1}, {9, 9, 1}, {12, 12, 1}}, {{0, 1, 2}}));
  // (0, 1) and (2, 0) come within 1.0 of (5, 5) and (6, 5); (1, 2) is kept, and its ends then
  // keep every later edge out.
  ASSERT_EQ(data.breaklines.size(), 2u);
  EXPECT_EQ(data.breaklines[1][0].x, 9);
}

TEST(AddWaterBreaklines, AnEndNearTheBoundaryWritesItsHeightAndDropsTheEdge) {
  TerrainMeshData data = OnSquare(20);
  // (0.5, 0.5) lies within 1.0 of the corner: the corner takes its height and the edges (0, 1)
  // and (2, 0) are passed over, (2, 0) already for its end at the kept edge's (8, 12).
  Generator().AddWaterBreaklines(data, MeshModel({{0.5f, 0.5f, 7}, {8, 8, 1}, {8, 12, 1}}, {{0, 1, 2}}));
  ASSERT_EQ(data.breaklines.size(), 1u);
  EXPECT_EQ(data.breaklines[0][0].y, 8);
  // Points 0 and 4 are the same corner, but only the first takes the 7, so the two ends of the
  // ring differ in height after this stage.
  EXPECT_EQ(data.boundary[0].z, 7);
  EXPECT_EQ(data.boundary[4].z, 0) << "the walk stops at the first point that counts once";
}

TEST(AddWaterBreaklines, BothEndsAtOnePointGoOnAndSnapToIt) {
  TerrainMeshData data = OnSquare(20);
  // The extra point stands 10 in x from the nearest corners, so both ends of the edge can reach it
  // and no other ring point.
  data.boundary.insert(data.boundary.begin() + 1, {10, 0.4, 0});
  // Appending at the end keeps the radii parallel to the points, because all of them hold the same
  // starting value.
  data.boundaryRadius.push_back(InitialBoundaryRadius);
  // Both ends within 1.0 of (10, 0.4): the count goes to 2, the ends snap onto it and then lie
  // on the boundary, so the edge is passed over there; the point holds the second end's height.
  Generator().AddWaterBreaklines(data, MeshModel({{9.5f, 0.9f, 3}, {10.5f, 1.2f, 4}}, {{0, 1, 1}}));
  EXPECT_TRUE(data.breaklines.empty());
  EXPECT_EQ(data.boundary[1].z, 3) << "the edge (1, 0) walks last and writes b's height: that of vertex 0";
}

TEST(AddWaterBreaklines, InnerEdgesAreKept) {
  TerrainMeshData data = OnSquare(20);
  Generator().AddWaterBreaklines(data, MeshModel({{5, 5, 1}, {9, 5, 1}}, {{0, 1, 1}}));
  // The same kind of face gives a road two breaklines. Here (1, 0) is passed over, since its ends
  // lie at the points of (0, 1), which has just been kept.
  ASSERT_EQ(data.breaklines.size(), 1u);
  EXPECT_EQ(data.breaklines[0][1].x, 9);
}

TEST(ShiftHeights, EverythingMeasuredFromTheLowestHeight) {
  TerrainMeshData data = OnSquare(10, 5);
  data.minZ = 2;
  data.levelPoints = {{1, 1, 3}};
  data.breaklines = {{{1, 1, 4}, {2, 2, 6}}};
  // Boundary, level points and breaklines must all drop by the same 2, or they would no longer fit
  // together: 5 becomes 3, 3 becomes 1 and 6 becomes 4.
  TerrainMeshGenerator::ShiftHeights(data);
  EXPECT_EQ(data.boundary[2].z, 3);
  EXPECT_EQ(data.levelPoints[0].z, 1);
  EXPECT_EQ(data.breaklines[0][1].z, 4);
}

// Coordinates no map holds, as a 3DS file's floats carry them.
struct OffMapCase {
  const char* name;
  float value;
};

// NaN needs a case of its own because every ordering comparison with it is false, so a check that
// only asks whether a value is too large lets it pass. Floats just above 1e8 are 8 apart, so
// 1.00001e8 is held exactly and stays distinct from 1e8.
const OffMapCase kOffMapCases[] = {
    {"NotANumber", std::numeric_limits<float>::quiet_NaN()},
    {"Infinite", std::numeric_limits<float>::infinity()},
    {"At1e30", 1e30f},
    {"AtMinus1e300", float(-1e300)},  // minus infinity as a float
    {"JustPastTheBound", 1.00001e8f},
};

void PrintTo(const OffMapCase& c, std::ostream* os) { *os << c.name; }

class OffMapVertices : public ::testing::TestWithParam<OffMapCase> {};

// A vertex with a value no map holds, in x, y or z, takes part in no stage.
TEST_P(OffMapVertices, TakePartInNoStage) {
  const float bad = GetParam().value;
  for (int axis = 0; axis < 3; ++axis) {
    SCOPED_TRACE("axis " + std::to_string(axis));
    // The vertex comes in by value, so only the copy is spoiled. The nested conditional yields the
    // member itself, not its value, which is what lets it be assigned to.
    auto spoiled = [&](Vec3f v) {
      (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = bad;
      return v;
    };
    TerrainMeshData data = OnSquare();
    // 5 lies between the spoiled vertices' heights of 3 and 2 and the good one's 6. If a vertex
    // spoiled in x or y still counted, the lowest height would fall, while the good vertex cannot
    // move it.
    data.minZ = 5;
    // On the bottom edge, and a good one beside it that is inserted.
    Generator().InsertTerrainEdgeVertices(data, MeshModel({spoiled({5, 0, 3}), {7, 0, 6}}));
    Generator().InsertMeshEdgeVertices(data, MeshModel({spoiled({3, 0, 2})}));
    EXPECT_EQ(data.minZ, 5) << "not counted in the lowest height";
    // The single entry covers both calls above: the terrain stage adds only (7, 0), the mesh stage
    // nothing.
    ASSERT_EQ(data.insertedVertices.size(), 1u);
    EXPECT_EQ(data.insertedVertices[0].x, 7);

    data = OnSquare();
    Generator().AddLevelPoints(data, MeshModel({spoiled({5, 5, 1}), {2, 8, 1}}));
    ASSERT_EQ(data.levelPoints.size(), 1u);
    EXPECT_EQ(data.levelPoints[0].x, 2);

    // A triangle with one spoiled corner: only the edge between the other two is a level line.
    const Model3ds triangle = MeshModel({{2, 2, 1}, {6, 3, 1}, spoiled({4, 7, 1})}, {{0, 1, 2}});
    data = OnSquare();
    Generator().AddRoadBreaklines(data, triangle);
    ASSERT_EQ(data.breaklines.size(), 1u);
    EXPECT_EQ(data.breaklines[0][1].x, 6);
    // The square has to be fresh here. With the road edge still among the breaklines, the water
    // stage would pass over the same edge for lying at its points.
    data = OnSquare();
    Generator().AddWaterBreaklines(data, triangle);
    ASSERT_EQ(data.breaklines.size(), 1u);
    EXPECT_EQ(data.breaklines[0][1].x, 6);
  }
}

// The names go into the test names unchanged, and GoogleTest accepts only letters, digits and
// underscores there, so this table's names must do without blanks.
INSTANTIATE_TEST_SUITE_P(Values, OffMapVertices, ::testing::ValuesIn(kOffMapCases),
                         [](const ::testing::TestParamInfo<OffMapCase>& info) { return std::string(info.param.name); });

TEST(MakeBoundary, TheAreaInTheFrameAndAnOpenRingClosed) {
  TerrainMeshParams params;
  params.originX = 10;
  params.originY = 20;
  params.areaPolygon.Push({0, 0});
  params.areaPolygon.Push({4, 0});
  params.areaPolygon.Push({4, 4});
  TerrainMeshData data;
  TerrainMeshGenerator(params).MakeBoundary(data);
  // Three points go in and four come out: the ring is closed with a copy of the first, (0, 0)
  // moved by the origin to (10, 20).
  ASSERT_EQ(data.boundary.size(), 4u);
  EXPECT_EQ(data.boundary[3].x, 10);
  EXPECT_EQ(data.boundary[3].y, 20);
  EXPECT_EQ(data.boundary[1].x, 14);
  params.areaPolygon.Push({0, 0});
  // The same data is filled a second time, so a count of 4 also shows that the old boundary is
  // replaced; appending would give 8.
  TerrainMeshGenerator(params).MakeBoundary(data);
  EXPECT_EQ(data.boundary.size(), 4u) << "a closed ring stays as it is";
}

}  // namespace

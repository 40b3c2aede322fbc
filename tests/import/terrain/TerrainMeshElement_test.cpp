// The terrain's mesh element: the ring turned counter-clockwise and pushed out, the record, the
// level arrays, the pieces of an irregular outline, and each failure of the creation.
#include <cmath>

#include <cstring>

#include "ACAPI/UndoableCommands.hpp"
#include "DenseRing.hpp"
#include "ReferenceTerrainGenerator.hpp"
#include "import/terrain/LevelLineIndex.hpp"
#include "import/terrain/TerrainMeshGenerator.hpp"
#include "sim/Elements.hpp"
#include "sim/Host.hpp"
#include "support/AddOnTest.hpp"
#include "support/CaseNames.hpp"

namespace {

// Runs the terrain mesh generator against a simulated host and compares the stored elements with
// values worked out by hand or by a reference routine. The fixture starts the add-on, and Create
// runs CreateMesh inside an undoable command; the tests then read the simulator's elements, debug
// lines and report. Derived fixtures reuse this path for rings in both directions, injected host
// faults and outlines that break into thousands of pieces. Polygon arrays read back from the host
// are indexed from 1, whereas the level arrays are indexed from 0.
class TerrainMeshElementTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    StartAddOn();
  }
  int Create(const PointList& boundary, const PointList& levelPoints = {},
             const std::vector<PointList>& breaklines = {}, double minZ = 100) {
    // The code leaves the lambda through this captured variable, and the command itself answers
    // NoError even when CreateMesh fails. Meshes made before a failure therefore don't depend on
    // the command's own answer.
    int result = 0;
    ACAPI_CallUndoableCommand("test", [&] {
      result = generator.CreateMesh(boundary, levelPoints, breaklines, minZ);
      return NoError;
    });
    return result;
  }
  const sim::StoredElements& Meshes() const { return sim::TheElements().All(); }
  const std::vector<std::string>& Debug() const { return sim::TheOutput().debug; }
  // Looks for the text anywhere within a line, so a test can name just the fixed part of a
  // message.
  bool Debugged(const std::string& text) const {
    for (const std::string& line : Debug()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  // Must stay declared above generator: members are initialised in order of declaration, and
  // generator is built from these values.
  TerrainMeshParams params = [] {
    TerrainMeshParams p;
    p.fillPen = 4;
    p.backgroundPen = 5;
    p.fillType = 2;
    p.materialIndex = ACAPI_CreateAttributeIndex(3);
    return p;
  }();
  TerrainMeshGenerator generator{params};
};

// Closed, with the first point repeated at the end. The four corners have different heights, so a
// height that moves to another corner shows up in the comparison.
const PointList kSquare = {{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4}, {0, 0, 1}};

// Works on its own copy. A closed ring stays closed when reversed, since its first and last points
// are equal.
PointList Reversed(PointList ring) {
  std::reverse(ring.begin(), ring.end());
  return ring;
}

TEST_F(TerrainMeshElementTest, TheSquareIsPushedOutByACentimetre) {
  ASSERT_EQ(Create(kSquare), 0);
  ASSERT_EQ(Meshes().size(), 1u);
  const sim::StoredElement& mesh = Meshes()[0];
  // Both sides at a corner move by 0.01, so the corner moves by 0.01 along x and along y: (10, 0)
  // becomes (10.01, -0.01).
  const double expected[][2] = {{-0.01, -0.01}, {10.01, -0.01}, {10.01, 10.01}, {-0.01, 10.01}, {-0.01, -0.01}};
  // Five ring points plus the unused slot 0 give six, which is why the loop below reads i + 1.
  ASSERT_EQ(mesh.coords.size(), 6u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(mesh.coords[i + 1].x, expected[i][0], 1e-9) << i;
    EXPECT_NEAR(mesh.coords[i + 1].y, expected[i][1], 1e-9) << i;
    EXPECT_EQ(mesh.polyZ[i + 1], kSquare[i].z) << "heights stay on their points";
  }
  // Holds the index of the last point of each contour after a leading 0; the one closed contour
  // ends at index 5.
  EXPECT_EQ(mesh.ends, (std::vector<Int32>{0, 5}));
  EXPECT_EQ(generator.GetMeshGuid(), mesh.element.header.guid);
  EXPECT_EQ(generator.GetMeshGuids().GetSize(), 1u);
}

// An ellipse of 200 points around the origin, small enough for a coordinate's last bit to show
// the push's: dividing by the length and then by 100 differs from multiplying by 0.01 in the
// last bit for some of its points.
PointList FineRing(bool clockwise) {
  // Angles grow, so the ring is built counter-clockwise. The first point is appended again to
  // close it, giving 201 points, and heights cycle through 20 to 26 so that neighbours differ.
  PointList ring;
  for (int k = 0; k < 200; ++k) {
    const double angle = 2 * 3.141592653589793 * k / 200;
    ring.push_back({0.52 * std::cos(angle), 0.4 * std::sin(angle), double(20 + k % 7)});
  }
  ring.push_back(ring.front());
  if (clockwise) std::reverse(ring.begin(), ring.end());
  return ring;
}

// Stricter than ==, which takes 0.0 and -0.0 as equal and tolerates no comparison of NaN with
// itself; here the bytes alone decide.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

// Both directions go through the same generator, so the elements pile up in the host and back() is
// the one just made. The comparison has no tolerance: a change in the order of the arithmetic,
// even one that is equal on paper, fails here.
TEST_F(TerrainMeshElementTest, ARingIsPushedOutToTheLastBitOfTheLiteralArithmetic) {
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
    const PointList ring = FineRing(clockwise);
    ASSERT_EQ(Create(ring), 0);
    const sim::StoredElement& mesh = Meshes().back();
    const PointList expected = reference::MeshOutline(ring);
    ASSERT_EQ(mesh.coords.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i) {
      ASSERT_TRUE(SameBits(mesh.coords[i + 1].x, expected[i].x)) << i << ": " << mesh.coords[i + 1].x;
      ASSERT_TRUE(SameBits(mesh.coords[i + 1].y, expected[i].y)) << i << ": " << mesh.coords[i + 1].y;
      ASSERT_EQ(mesh.polyZ[i + 1], expected[i].z) << i;
    }
  }
  // The ring must be one that tells the two forms apart.
  int apart = 0;
  const PointList ring = FineRing(false);
  const PointList expected = reference::MeshOutline(ring);
  PointList multiplied = ring;
  for (size_t j = 0; j + 1 < ring.size(); ++j) {
    const double dx = ring[j + 1].x - ring[j].x, dy = ring[j + 1].y - ring[j].y, length = std::hypot(dx, dy);
    // For a counter-clockwise ring the outward normal of an edge is (dy, -dx) / length: the edge
    // from (0, 0) to (10, 0) gives (0, -1). An edge is counted when either component rounds
    // differently under the two forms. With a count of zero, the bit comparison above could not
    // tell which form was used.
    apart += !SameBits(dy / length / 100, dy / length * 0.01) || !SameBits(-dx / length / 100, -dx / length * 0.01);
  }
  EXPECT_GT(apart, 0);
}

// The input is one breakline of two points and one level point. That makes three level coordinates
// in two lines, because a lone point counts as a line.
TEST_F(TerrainMeshElementTest, TheRecordCarriesTheRunsSettings) {
  ASSERT_EQ(Create(kSquare, {{5, 5, 3}}, {{{1, 1, 2}, {2, 2, 2}}}, 100), 0);
  const API_MeshType& m = Meshes()[0].element.mesh;
  EXPECT_EQ(m.level, 100);
  // The closing point is counted, so a square has five coordinates.
  EXPECT_EQ(m.poly.nCoords, 5);
  EXPECT_EQ(m.poly.nSubPolys, 1);
  EXPECT_EQ(m.poly.nArcs, 0);
  EXPECT_EQ(m.levelLines.nCoords, 3);
  EXPECT_EQ(m.levelLines.nSubLines, 2);
  EXPECT_EQ(m.fillPen, 4);
  EXPECT_EQ(m.fillBGPen, 5);
  EXPECT_EQ(m.fillInd.ToInt32(), 2);
  EXPECT_TRUE(m.topMat.overridden);
  EXPECT_EQ(m.topMat.attributeIndex.ToInt32(), 3);
  // These four pens are fixed at 61 and, unlike the fill pens, don't follow the values given in
  // params.
  for (Int16 pen : {m.contPen, m.levelPen, m.sectContPen, m.viewPen}) EXPECT_EQ(pen, 61);
  EXPECT_TRUE(m.showLevelLines && m.showContour && m.smoothLevelLines);
  EXPECT_EQ(m.skirtType, 0);
  EXPECT_EQ(m.skirtLevel, 15.7);
}

TEST_F(TerrainMeshElementTest, WithoutATextureTheSurfaceIsTheHosts) {
  // Set after the generator was built, so the expectation holds only if CreateMesh reads its
  // settings when it runs. Index 0 stands for no texture.
  generator.params.materialIndex = ACAPI_CreateAttributeIndex(0);
  ASSERT_EQ(Create(kSquare), 0);
  EXPECT_FALSE(Meshes()[0].element.mesh.topMat.overridden);
}

struct RingCase {
  const char* name;
  PointList counterClockwise;
};

// The names count the closing point, so "four points" is a triangle. The rings are of different
// lengths and the last is irregular, so an index slip in the reversal can't hide behind symmetry.
const RingCase kRings[] = {
    {"four points", {{0, 0, 1}, {8, 0, 2}, {4, 6, 3}, {0, 0, 1}}},
    {"five points", kSquare},
    {"six points", {{0, 0, 1}, {6, 0, 2}, {9, 4, 3}, {5, 8, 4}, {-1, 5, 5}, {0, 0, 1}}},
};

class TerrainMeshRings : public TerrainMeshElementTest, public ::testing::WithParamInterface<RingCase> {};

// Since a closed ring begins and ends at the same corner, reversing it and turning it back gives
// the points in their first order. The two meshes can therefore be compared index by index,
// heights included.
TEST_P(TerrainMeshRings, AClockwiseRingIsTheSameRingRunBackwards) {
  ASSERT_EQ(Create(GetParam().counterClockwise), 0);
  ASSERT_EQ(Create(Reversed(GetParam().counterClockwise)), 0);
  ASSERT_EQ(Meshes().size(), 2u);
  const sim::StoredElement& ccw = Meshes()[0];
  const sim::StoredElement& cw = Meshes()[1];
  ASSERT_EQ(cw.coords.size(), ccw.coords.size());
  for (size_t i = 1; i < cw.coords.size(); ++i) {
    EXPECT_NEAR(cw.coords[i].x, ccw.coords[i].x, 1e-9) << i;
    EXPECT_NEAR(cw.coords[i].y, ccw.coords[i].y, 1e-9) << i;
    EXPECT_EQ(cw.polyZ[i], ccw.polyZ[i]) << i;
  }
}

// Found by GoogleTest through argument lookup; a failing case is then shown by its name instead of
// a dump of its bytes.
void PrintTo(const RingCase& c, std::ostream* out) { *out << c.name; }
INSTANTIATE_TEST_SUITE_P(Cases, TerrainMeshRings, ::testing::ValuesIn(kRings), CaseNamed());

// Calls the filler directly, without a host. A memo handle is a pointer to a pointer, so the
// address of a local data pointer serves as one. The caller must size the arrays beforehand: 3 + 2
// + 2 points make 7 coordinates, and two breaklines plus two level points make 4 ends.
TEST(FillMeshLevelData, BreaklinesThenEachLevelPointAsALineOfItsOwn) {
  const std::vector<PointList> breaklines = {{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, {{4, 4, 4}, {5, 5, 5}}};
  const PointList levelPoints = {{6, 6, 6}, {7, 7, 7}};
  std::vector<API_MeshLevelCoord> coords(7);
  std::vector<Int32> ends(4);
  API_MeshLevelCoord* coordData = coords.data();
  Int32* endData = ends.data();
  API_ElementMemo memo = {};
  memo.meshLevelCoords = &coordData;
  memo.meshLevelEnds = &endData;
  FillMeshLevelData(levelPoints, breaklines, memo);
  // Each end is the running number of coordinates so far: 3, then 3 + 2 = 5, then one more for
  // each level point.
  EXPECT_EQ(ends, (std::vector<Int32>{3, 5, 6, 7}));
  for (size_t i = 0; i < coords.size(); ++i) {
    // The inputs are numbered 1 to 7 in the expected order, so x alone shows that no point was
    // skipped or swapped. Vertex IDs start at 1 although the array starts at 0.
    EXPECT_EQ(coords[i].c.x, double(i + 1));
    EXPECT_EQ(coords[i].vertexID, UInt32(i + 1));
  }
}

TEST_F(TerrainMeshElementTest, NoLevelDataGivesEmptyLevelArrays) {
  ASSERT_EQ(Create(kSquare), 0);
  EXPECT_EQ(Meshes()[0].element.mesh.levelLines.nCoords, 0);
  EXPECT_TRUE(Meshes()[0].levelEnds.empty());
}

// A bow tie: its two triangles meet at (5, 5), which the host adds.
const PointList kBowTie = {{0, 0, 1}, {10, 10, 2}, {10, 0, 3}, {0, 10, 4}, {0, 0, 1}};

// The outline crosses itself, so the single mesh is refused and the regularised polygon is made
// piece by piece. The generator collects both guids, and each piece must get back the heights of
// the corners it took over from the outline.
TEST_F(TerrainMeshElementTest, AnIrregularOutlineIsMadeInPiecesWithTheirHeights) {
  ASSERT_EQ(Create(kBowTie, {{5, 2, 1}}, {{{1, 1, 2}, {2, 2, 2}}}), 0);
  ASSERT_EQ(Meshes().size(), 2u);
  ASSERT_EQ(generator.GetMeshGuids().GetSize(), 2u);
  EXPECT_EQ(generator.GetMeshGuid(), Meshes()[1].element.header.guid) << "the last piece";
  for (const sim::StoredElement& piece : Meshes()) {
    // The breakline ends after 2 coordinates and the lone level point after 3, in both pieces.
    EXPECT_EQ(piece.levelEnds, (std::vector<Int32>{2, 3})) << "every piece carries all level data";
    const double levels[][3] = {{1, 1, 2}, {2, 2, 2}, {5, 2, 1}};
    ASSERT_EQ(piece.levelCoords.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
      const API_MeshLevelCoord& l = piece.levelCoords[k];
      EXPECT_TRUE(l.c.x == levels[k][0] && l.c.y == levels[k][1] && l.c.z == levels[k][2]) << k;
      EXPECT_EQ(l.vertexID, UInt32(k + 1));
    }
    int added = 0;
    for (size_t k = 1; k < piece.coords.size(); ++k) {
      const API_Coord& c = piece.coords[k];
      // The push shifts the crossing slightly away from (5, 5), so it is recognised by a
      // tolerance; the real corners lie about 5 m away on each axis.
      if (std::fabs(c.x - 5) < 0.1 && std::fabs(c.y - 5) < 0.1) {
        EXPECT_EQ(piece.polyZ[k], 0) << "the host's own vertex stands at the lowest height";
        ++added;
        continue;
      }
      // Each other vertex stands on a pushed corner of the bow tie and keeps its height.
      const double z = c.x < 5 ? (c.y < 5 ? 1 : 4) : (c.y < 5 ? 3 : 2);
      EXPECT_EQ(piece.polyZ[k], z) << c.x << ", " << c.y;
    }
    // Without this a piece lacking the crossing would pass, as the loop would have checked nothing
    // but corners.
    EXPECT_GE(added, 1);
  }
}

// One injected fault: the nth call of the named host operation fails, counted from 1. The meshes
// field is the number of elements that must still stand afterwards.
struct FailureCase {
  const char* name;
  const char* operation;
  int nth;
  const PointList* boundary;
  int result;
  const char* debug;  // null: no debug output
  size_t meshes;
};

// For the bow tie the first create is the attempt at the whole outline, the second is the first
// piece and the third is the second piece. Failing the third therefore leaves one mesh. A general
// error on the plain square ends the creation without trying pieces, so regularisation is reached
// here through the bow tie.
const FailureCase kFailures[] = {
    {"defaults", "ACAPI_Element_GetDefaults", 1, &kSquare, int(APIERR_GENERAL), nullptr, 0},
    {"story query", "ACAPI_GetStorySettings", 1, &kSquare, int(APIERR_GENERAL), nullptr, 0},
    {"refused mesh", "ACAPI_Element_Create", 1, &kSquare, int(APIERR_GENERAL), "ACAPI_Element_Create (mesh)", 0},
    {"regularisation", "ACAPI_RegularizePolygon", 1, &kBowTie, int(APIERR_GENERAL), nullptr, 0},
    {"first piece", "ACAPI_Element_Create", 2, &kBowTie, int(APIERR_GENERAL), "ACAPI_Element_Create (mesh) pieces", 0},
    {"second piece", "ACAPI_Element_Create", 3, &kBowTie, int(APIERR_GENERAL), "ACAPI_Element_Create (mesh) pieces", 1},
};

class TerrainMeshFailures : public TerrainMeshElementTest, public ::testing::WithParamInterface<FailureCase> {};

// The generator answers the host's own code and keeps pieces already made. These failures go to
// the debug output at most; the report stays empty.
TEST_P(TerrainMeshFailures, AnswerTheCodeAndKeepWhatWasMade) {
  const FailureCase& c = GetParam();
  Faults().FailAt(c.operation, c.nth, APIERR_GENERAL);
  EXPECT_EQ(Create(*c.boundary), c.result);
  EXPECT_EQ(Meshes().size(), c.meshes);
  if (c.debug == nullptr) {
    EXPECT_TRUE(Debug().empty()) << Debug()[0];
  } else {
    EXPECT_TRUE(Debugged(c.debug));
  }
  EXPECT_TRUE(Report().empty());
}

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
INSTANTIATE_TEST_SUITE_P(Cases, TerrainMeshFailures, ::testing::ValuesIn(kFailures), CaseNamed());

// Bad input is told to the user through the report, unlike the host failures above.
TEST_F(TerrainMeshElementTest, FewerThanThreePointsAreReported) {
  EXPECT_EQ(Create({{0, 0, 0}, {1, 1, 0}}), int(APIERR_BADPARS));
  ASSERT_EQ(Report().size(), 1u);
  EXPECT_EQ(Report()[0], "Not enough points");
}

// Fails the first handle allocation, then the second, and so on, until a run finishes with fewer
// allocations than nth. New allocations added to the generator are covered without changing the
// test.
TEST_F(TerrainMeshElementTest, EveryMemoArrayThatCannotBeHadIsOutOfMemory) {
  bool polygonData = false, vertexData = false;
  for (int nth = 1;; ++nth) {
    // Each round needs a fresh host and generator, or the elements and call counts of the round
    // before would carry over.
    ResetHost();
    StartAddOn();
    TerrainMeshGenerator fresh(params);
    Faults().FailAt("BMAllocateHandle", nth, APIERR_MEMFULL);
    int result = 0;
    ACAPI_CallUndoableCommand("test", [&] {
      result = fresh.CreateMesh(kBowTie, {{5, 2, 1}}, {{{1, 1, 2}, {2, 2, 2}}}, 0);
      return NoError;
    });
    if (Faults().Calls("BMAllocateHandle") < nth) break;  // nothing left to fail
    if (result == 0) continue;  // a handle whose failure the host took in its stride
    // Three codes are possible because a handle may be wanted by the generator for its memo, which
    // gives -108, or within a host call, which answers with a code of its own.
    EXPECT_TRUE(result == -108 || result == int(APIERR_MEMFULL) || result == int(APIERR_GENERAL)) << nth << ": " << result;
    if (result == -108) {
      // The flags gather over the rounds: no single round can produce both messages, so the checks
      // after the loop ask that each was seen at least once.
      polygonData = polygonData || Debugged("Not enough memory to create mesh polygon data");
      vertexData = vertexData || Debugged("Not enough memory to create mesh vertex data");
      EXPECT_TRUE(Debugged("Not enough memory")) << nth;
      EXPECT_LE(Meshes().size(), 1u) << nth << ": only a piece made before the failure stays";
    }
  }
  EXPECT_TRUE(polygonData);
  EXPECT_TRUE(vertexData) << "of the mesh and of its pieces";
}

// Four equal points pass the check on the number of points but have edges of length zero and
// enclose nothing. Regularising yields no piece, and the result is the irregular polygon code, not
// success with zero meshes.
TEST_F(TerrainMeshElementTest, AnOutlineWithoutAreaGivesNoPieceAndFails) {
  EXPECT_EQ(Create({{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}}), int(APIERR_IRREGULARPOLY));
  EXPECT_TRUE(Meshes().empty());
  EXPECT_TRUE(Debugged("ACAPI_Element_Create (mesh)"));
}

// The pieces of a dense outline. Pushed out, a ring of points a millimetre apart crosses itself at
// nearly every point, and the host regularises it into thousands of small pieces.
class TerrainMeshDensePieces : public TerrainMeshElementTest {
protected:
  struct Box {
    // Starts inside out, so the first Add sets all four limits. A box that was never added to
    // meets no finite box.
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    void Add(double x, double y) {
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // Limits are inclusive: boxes that merely touch meet, and a level point, whose box has no
    // width or height, can still meet a piece.
    bool Meets(const Box& b) const { return minX <= b.maxX && b.minX <= maxX && minY <= b.maxY && b.minY <= maxY; }
  };
  // The level lines as the memo orders them: the breaklines, then each level point.
  std::vector<PointList> LevelLines() const {
    std::vector<PointList> lines = breaklines;
    for (const API_Coord3D& p : levelPoints) lines.push_back({p});
    return lines;
  }
  // Starts at 1 because slot 0 of the host's coordinates holds no point and would stretch the box.
  static Box PieceBox(const sim::StoredElement& piece) {
    Box box;
    for (size_t k = 1; k < piece.coords.size(); ++k) box.Add(piece.coords[k].x, piece.coords[k].y);
    return box;
  }
  // Each piece holds exactly the level lines whose box meets its own, in the memo's order and
  // numbered within the piece; the pieces that took some and the lines taken in all.
  void ExpectEachPieceTakesTheLinesOverIt(size_t& piecesWithLines, size_t& linesTaken) const {
    const std::vector<PointList> lines = LevelLines();
    std::vector<Box> boxes(lines.size());
    for (size_t j = 0; j < lines.size(); ++j) {
      for (const API_Coord3D& p : lines[j]) boxes[j].Add(p.x, p.y);
    }
    piecesWithLines = linesTaken = 0;
    for (size_t i = 0; i < Meshes().size(); ++i) {
      const sim::StoredElement& piece = Meshes()[i];
      const Box box = PieceBox(piece);
      std::vector<API_MeshLevelCoord> coords;
      std::vector<Int32> ends;
      for (size_t j = 0; j < lines.size(); ++j) {
        // The test is on boxes, not on the true shapes, and a line is taken whole or not at all: a
        // long diagonal goes to pieces it never crosses, and it is not clipped.
        if (!boxes[j].Meets(box)) continue;
        for (const API_Coord3D& p : lines[j]) coords.push_back({p, Int32(coords.size() + 1)});
        // Counts within this piece, so the first line taken ends at its own length wherever it
        // stood in the full list.
        ends.push_back(Int32(coords.size()));
      }
      ASSERT_EQ(piece.levelEnds, ends) << "piece " << i;
      ASSERT_EQ(piece.levelCoords.size(), coords.size()) << "piece " << i;
      for (size_t k = 0; k < coords.size(); ++k) {
        const API_MeshLevelCoord &got = piece.levelCoords[k], &want = coords[k];
        ASSERT_TRUE(got.c.x == want.c.x && got.c.y == want.c.y && got.c.z == want.c.z) << "piece " << i << ", " << k;
        ASSERT_EQ(got.vertexID, want.vertexID) << "piece " << i << ", " << k;
      }
      EXPECT_EQ(piece.element.mesh.levelLines.nCoords, Int32(coords.size()));
      EXPECT_EQ(piece.element.mesh.levelLines.nSubLines, Int32(ends.size()));
      piecesWithLines += !ends.empty();
      linesTaken += ends.size();
    }
  }
  int CreateDense() { return Create(ring, levelPoints, breaklines, 0); }

  // 4,000 points a millimetre apart around a square metre.
  const PointList ring = DenseRing(3, 4000, 0.001, false, 0, 1, 1);
  // Left empty here; a test fills both lists before calling CreateDense.
  PointList levelPoints;
  std::vector<PointList> breaklines;
};

// Level data over and around the ring's square metre: a 2.5 cm grid of level points, and
// breaklines across the square, along a side, at a corner and far outside it.
void DenseLevelData(PointList& levelPoints, std::vector<PointList>& breaklines) {
  // Runs from -0.05 to -0.05 + 0.025 * 44 = 1.05 on both axes, so some of the 2,025 points fall
  // outside the square.
  for (int j = 0; j < 45; ++j) {
    for (int i = 0; i < 45; ++i) levelPoints.push_back({-0.05 + 0.025 * i, -0.05 + 0.025 * j, double(i + j)});
  }
  // Each of the 20 lines runs from x = -0.2 to 1.192, past both sides, and climbs 2.4 cm on the
  // way so that its box has some height.
  for (int k = 0; k < 20; ++k) {
    PointList across;
    for (int i = 0; i < 25; ++i) across.push_back({-0.2 + 0.058 * i, 0.05 * k + 0.001 * i, double(k)});
    breaklines.push_back(across);
  }
  breaklines.push_back({{0.3, -0.004, 1}, {0.7, -0.004, 2}});        // just outside the first side
  breaklines.push_back({{0.999, 0.999, 3}, {1.001, 1.001, 3}});      // over a corner
  breaklines.push_back({{0, 0, 4}, {0.5, 0.5, 5}, {1, 1, 6}});       // corner to corner
  breaklines.push_back({{5, 5, 7}, {6, 6, 7}});                      // over no piece
}

// The load is pieces times level coordinates. The data holds 2,025 level points, 500 coordinates
// of crossing lines and 9 of the four special ones, 2,534 in all, which would be copied into every
// piece if nothing were left out.
TEST_F(TerrainMeshDensePieces, PastTheBudgetEachPieceTakesOnlyTheLevelLinesOverIt) {
  DenseLevelData(levelPoints, breaklines);
  size_t levelCoords = levelPoints.size();
  for (const PointList& line : breaklines) levelCoords += line.size();
  ASSERT_EQ(CreateDense(), 0);
  const size_t pieces = Meshes().size();
  ASSERT_GT(pieces * levelCoords, size_t(PiecesLevelCoordBudget)) << "the fixture must pass the budget";
  EXPECT_EQ(generator.GetMeshGuids().GetSize(), pieces);
  size_t piecesWithLines = 0, linesTaken = 0;
  ExpectEachPieceTakesTheLinesOverIt(piecesWithLines, linesTaken);
  EXPECT_GT(piecesWithLines, 10u);
  // The data has 2,049 lines; a piece must take fewer than a tenth of them on average.
  EXPECT_LT(linesTaken, pieces * LevelLines().size() / 10) << "far fewer than a whole copy each";
  // One warning for the whole mesh, however many pieces there are.
  ASSERT_EQ(Report().size(), 1u);
  EXPECT_EQ(Report()[0], "Warning: the terrain mesh's outline is irregular and breaks into " + std::to_string(pieces) +
                             " pieces: each piece takes only the level lines over it");
}

// The same outline with just 7 level coordinates stays under the budget. The point (2, 2) and the
// breakline from (-1, -1) lie over no piece, yet each piece must carry them, which shows that no
// selection by box took place.
TEST_F(TerrainMeshDensePieces, WithinTheBudgetEveryPieceTakesAllTheLevelData) {
  levelPoints = {{0.5, 0.5, 3}, {0.2, 0.7, 4}, {2, 2, 5}};
  breaklines = {{{0.1, 0.1, 1}, {0.9, 0.1, 2}}, {{-1, -1, 1}, {-2, -2, 1}}};
  ASSERT_EQ(CreateDense(), 0);
  ASSERT_GT(Meshes().size(), 1000u);
  // Two breaklines of two points end at 2 and 4, then the three level points at 5, 6 and 7.
  const std::vector<Int32> ends = {2, 4, 5, 6, 7};
  for (size_t i = 0; i < Meshes().size(); ++i) {
    const sim::StoredElement& piece = Meshes()[i];
    ASSERT_EQ(piece.levelEnds, ends) << "piece " << i;
    ASSERT_EQ(piece.levelCoords.size(), 7u) << "piece " << i;
    for (size_t k = 0; k < 7; ++k) ASSERT_EQ(piece.levelCoords[k].vertexID, Int32(k + 1)) << "piece " << i;
    ASSERT_EQ(piece.levelCoords[6].c.x, 2) << "piece " << i;
  }
  EXPECT_TRUE(Report().empty()) << Report()[0];
}

struct MidwayFailure {
  const char* name;
  bool hostRefuses;  // the host refuses the piece for want of memory; else the add-on's arrays cannot be had
  int result;
  const char* debug;
};

const MidwayFailure kMidwayFailures[] = {
    {"the piece's arrays", false, -108, "Not enough memory to create mesh vertex data"},
    {"the host's copy", true, int(APIERR_MEMFULL), "ACAPI_Element_Create (mesh) pieces"},
};

class TerrainMeshDenseFailures : public TerrainMeshDensePieces, public ::testing::WithParamInterface<MidwayFailure> {};

// Out of memory at the thousandth piece: the pieces made before stay, each with its level lines,
// nothing else is made, and every handle goes back to the host (the fixture's end checks).
TEST_P(TerrainMeshDenseFailures, OutOfMemoryMidwayKeepsThePiecesMadeAndNothingElse) {
  const MidwayFailure& c = GetParam();
  DenseLevelData(levelPoints, breaklines);
  constexpr int Failing = 1000;  // the piece that fails; the whole mesh is the first create
  if (c.hostRefuses) {
    // Create 1 is the whole outline and create 2 the first piece, so piece 1,000 is create 1,001.
    Faults().FailAt("ACAPI_Element_Create", Failing + 1, APIERR_MEMFULL);
  } else {
    // Create 1,000 is piece 999. Arming the allocation fault from there aims it at the arrays of
    // the next piece, not at those of the many pieces before.
    Faults().Watch("ACAPI_Element_Create", [&](int nth) {
      if (nth == Failing) Faults().FailAt("BMAllocateHandle", 1, APIERR_MEMFULL);
    });
  }
  EXPECT_EQ(CreateDense(), c.result);
  EXPECT_EQ(Meshes().size(), size_t(Failing - 1));
  EXPECT_EQ(generator.GetMeshGuids().GetSize(), size_t(Failing - 1));
  EXPECT_TRUE(Debugged(c.debug));
  size_t piecesWithLines = 0, linesTaken = 0;
  // Pieces that survive must be complete: a piece stored with part of its level lines would fail
  // here.
  ExpectEachPieceTakesTheLinesOverIt(piecesWithLines, linesTaken);
  EXPECT_TRUE(Reported("each piece takes only the level lines over it"));
}

void PrintTo(const MidwayFailure& c, std::ostream* out) { *out << c.name; }
INSTANTIATE_TEST_SUITE_P(Cases, TerrainMeshDenseFailures, ::testing::ValuesIn(kMidwayFailures), CaseNamed());

}  // namespace

// A whole terrain mesh run from files: what it makes, and each failure of the run's table.
#include <cmath>
#include <limits>

#include "ACAPI/UndoableCommands.hpp"
#include "import/ImportObject.hpp"
#include "import/terrain/PlaceTerrainMesh.hpp"
#include "import/terrain/TerrainMeshGenerator.hpp"
#include "readers/MapValue.hpp"
#include "sim/Elements.hpp"
#include "support/AddOnTest.hpp"
#include "support/CaseNames.hpp"
#include "support/DxfFixture.hpp"
#include "support/Files.hpp"
#include "support/FolderTree.hpp"
#include "TerrainFixtures.hpp"

namespace {

// Runs the whole generator on real files in a test folder and checks the elements and report lines
// that come out. SetUp writes a terrain and a road model and fills the parameters; a test then
// changes a parameter or overwrites a file before calling Run, which reads them. The tables cover
// files that are missing, cut short or empty, and vertices with unusable coordinates. For each
// case they state the report expected and whether a mesh is still made.
class TerrainMeshRunTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    StartAddOn();
    tree = std::make_unique<FolderTree>(TestFolder());
    // Both models are written for each test, but the road takes part only when a test sets
    // road3ds.
    WriteFile(tree->Path("Terreng.3ds"), Bytes(writer3ds::WriteModel(Grid())));
    WriteFile(tree->Path("Veg.3ds"), Bytes(writer3ds::WriteModel(Road())));
    params.terrain3ds = tree->At("Terreng.3ds");
    // The closed area has the same outline as the grid, so the grid's outer vertices lie exactly
    // on the boundary.
    for (API_Coord c : {API_Coord{0, 0}, API_Coord{20, 0}, API_Coord{20, 20}, API_Coord{0, 20}, API_Coord{0, 0}})
      params.areaPolygon.Push(c);
  }
  int Run() {
    int result = 0;
    ACAPI_CallUndoableCommand("Placing TUNDREL mesh elements", [&] {
      // The generator lives only inside the command, so its guids are copied out before it is
      // destroyed.
      TerrainMeshGenerator generator(params);
      result = generator.Generate();
      guids = generator.GetMeshGuids();
      return NoError;
    });
    return result;
  }
  const sim::StoredElements& Elements() const { return sim::TheElements().All(); }

  // Held by pointer because the tree is built in SetUp, after the base fixture has been set up.
  std::unique_ptr<FolderTree> tree;
  TerrainMeshParams params;
  GS::Array<API_Guid> guids;
};

// The grid has 11 * 11 = 121 vertices, of which 9 * 9 = 81 are inside. The boundary has 5 points
// of the closed square, 9 grid vertices within each side, and the road's two ends at y = 9 and y =
// 11. Grid vertices stand at even y, so the road's ends don't coincide with them.
TEST_F(TerrainMeshRunTest, TheTerrainWithinTheAreaAndTheRoadAsLevelLines) {
  params.road3ds = tree->At("Veg.3ds");
  ASSERT_EQ(Run(), 0) << (Report().empty() ? "" : Report()[0]);
  ASSERT_EQ(Elements().size(), 1u);
  const sim::StoredElement& mesh = Elements()[0];
  EXPECT_EQ(mesh.element.mesh.level, 50) << "the lowest model height";
  EXPECT_EQ(guids.GetSize(), 1u);
  // The grid's 81 inner vertices are level points; five road edges are level lines, two of them
  // from the road's ends on the boundary (inside), the edge along the boundary left out.
  const API_MeshType& m = mesh.element.mesh;
  EXPECT_EQ(m.levelLines.nSubLines, 81 + 5);
  // A grid vertex brings one coordinate and a road edge two, so 86 lines hold 81 + 10 = 91
  // coordinates.
  EXPECT_EQ(m.levelLines.nCoords, 81 + 10);
  // The grid's and the road's vertices on the edges are in the boundary, with their heights.
  EXPECT_EQ(m.poly.nCoords, 5 + 4 * 9 + 2);
  // Heights are stored relative to the mesh level: the model runs from 50 to 60, so they run from
  // 0 to 10.
  double highest = 0;
  for (size_t i = 1; i < mesh.polyZ.size(); ++i) {
    EXPECT_GE(mesh.polyZ[i], 0) << i;
    highest = std::max(highest, mesh.polyZ[i]);
  }
  EXPECT_EQ(highest, 10);
}

TEST_F(TerrainMeshRunTest, PlaceTerrainMeshHandsTheGuidsBack) {
  // The mesh entry holds just a pointer to this object, which must therefore outlive the call.
  import_object terrain;
  terrain.file = params.terrain3ds;
  GS::Array<MeshGenerationInfo> meshes;
  meshes.Push(MeshGenerationInfo());
  meshes[0].terrain = &terrain;
  meshes[0].enabled = true;
  GS::Array<API_Guid> slot;
  // Starts at a value that is not success, so a command that never ran its body can't pass.
  int result = -1;
  ACAPI_CallUndoableCommand("Placing TUNDREL mesh elements", [&] {
    result = PlaceTerrainMesh(meshes, 0, 0, 0, 0, MeshAttributes(), params.areaPolygon, slot);
    return NoError;
  });
  EXPECT_EQ(result, 0);
  ASSERT_EQ(slot.GetSize(), 1u);
  EXPECT_EQ(slot[0], Elements()[0].element.header.guid);
}

// A way to spoil the prepared run and what must follow. The message is compared by its beginning
// because the rest contains a path of the test folder.
struct RunFailure {
  const char* name;
  std::function<void(TerrainMeshParams&, FolderTree&)> spoil;
  const char* report;  // the first report line begins so
  bool created;
};

const RunFailure kRunFailures[] = {
    {"a DXF that cannot be read ends the run before the area check",
     [](TerrainMeshParams& p, FolderTree& t) {
       // Two things are wrong at once, the missing DXF and the empty area. The first report line
       // tells which was checked first.
       p.useDxf = true;
       p.dxfFile = t.At("missing.dxf");
       p.areaPolygon.Clear();
     },
     "Error: DXF File (", false},
    {"a DXF that does not parse is reported and the run goes on",
     [](TerrainMeshParams& p, FolderTree& t) {
       // The text stops after group code 8, before the value that must follow each code, and the
       // section is never closed.
       WriteFile(t.Path("broken.dxf"), "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n8\r\n");
       p.useDxf = true;
       p.dxfFile = t.At("broken.dxf");
     },
     "Error while parsing DXF File (", true},
    {"fewer than three area points",
     [](TerrainMeshParams& p, FolderTree&) {
       // Two points are one short of the smallest polygon.
       p.areaPolygon.Clear();
       p.areaPolygon.Push({0, 0});
       p.areaPolygon.Push({1, 0});
     },
     "Could not open building area file, or area file is corrupted, terrain cannot be generated.", false},
    {"a terrain model that cannot be read",
     [](TerrainMeshParams& p, FolderTree& t) { p.terrain3ds = t.At("missing.3ds"); }, "Error: 3DS File (", false},
    {"no terrain location", [](TerrainMeshParams& p, FolderTree&) { p.terrain3ds = IO::Location(); },
     "Error: 3DS File (", false},
    {"a road model that cannot be read",
     [](TerrainMeshParams& p, FolderTree& t) { p.road3ds = t.At("missing.3ds"); }, "Error: 3DS File (", false},
    {"a terrain model without vertices",
     [](TerrainMeshParams& p, FolderTree& t) {
       // The file can be read and parsed but holds no mesh, so the error is about the model's
       // content and not about opening the file.
       WriteFile(t.Path("empty.3ds"), Bytes(writer3ds::WriteModel({})));
       p.terrain3ds = t.At("empty.3ds");
     },
     "Error: the terrain model (", false},
    {"a truncated terrain model is reported and what was read is used",
     [](TerrainMeshParams& p, FolderTree& t) {
       // Cutting 40 bytes off the end leaves most of the grid readable, enough for a mesh to be
       // made after the error is reported.
       std::string bytes = Bytes(writer3ds::WriteModel(Grid()));
       bytes.resize(bytes.size() - 40);
       WriteFile(t.Path("cut.3ds"), bytes);
       p.terrain3ds = t.At("cut.3ds");
     },
     "Error while parsing 3DS File (", true},
};

class TerrainMeshRunFailures : public TerrainMeshRunTest, public ::testing::WithParamInterface<RunFailure> {};

TEST_P(TerrainMeshRunFailures, ReportedAsTheRunSays) {
  GetParam().spoil(params, *tree);
  const int result = Run();
  ASSERT_FALSE(Report().empty());
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(Report()[0].rfind(GetParam().report, 0), 0u) << Report()[0];
  EXPECT_EQ(Elements().size(), GetParam().created ? 1u : 0u);
  // Checked in both directions: a run that made a mesh answers 0, and one that made none must not.
  EXPECT_EQ(result == 0, GetParam().created) << result;
}

void PrintTo(const RunFailure& c, std::ostream* out) { *out << c.name; }
INSTANTIATE_TEST_SUITE_P(Cases, TerrainMeshRunFailures, ::testing::ValuesIn(kRunFailures), CaseNamed());

// Models with vertices no map can hold, written into the files the run reads.
struct OffMapRun {
  const char* name;
  bool road;  // the road model is spoiled, else the terrain
  std::function<void(writer3ds::MeshSpec&)> spoil;
  size_t count;  // the vertices reported
  bool created;
};

void PrintTo(const OffMapRun& c, std::ostream* os) { *os << c.name; }

// Vertices are stored row by row, 11 to a row, so row 5, column 5 has index 60.
constexpr size_t Inner = 5 * 11 + 5;  // the grid's vertex (10, 10)

// The value 1e30 is finite and fits a float, so a test for NaN and infinity alone would let it
// through. The first case spoils all 11 * 11 = 121 vertices and leaves nothing to build from.
const OffMapRun kOffMapRuns[] = {
    {"EveryTerrainVertexNotANumber", false,
     [](writer3ds::MeshSpec& m) {
       for (auto& v : m.vertices) v = {std::nanf(""), std::nanf(""), std::nanf("")};
     },
     121, false},
    {"TheFirstTerrainVertexNotANumber", false, [](writer3ds::MeshSpec& m) { m.vertices[0][0] = std::nanf(""); }, 1,
     true},
    {"ATerrainVertexAtInfinity", false,
     [](writer3ds::MeshSpec& m) { m.vertices[Inner][0] = std::numeric_limits<float>::infinity(); }, 1, true},
    {"ATerrainVertex1e30High", false, [](writer3ds::MeshSpec& m) { m.vertices[Inner][2] = 1e30f; }, 1, true},
    {"ATerrainVertex1e30Below", false, [](writer3ds::MeshSpec& m) { m.vertices[Inner][2] = -1e30f; }, 1, true},
    {"TwoTerrainVerticesAtMinus1e300", false,
     [](writer3ds::MeshSpec& m) { m.vertices[0][2] = m.vertices[Inner][1] = float(-1e300); }, 2, true},
    {"ARoadVertex1e30High", true, [](writer3ds::MeshSpec& m) { m.vertices[2][2] = 1e30f; }, 1, true},
};

class TerrainMeshOffMapRuns : public TerrainMeshRunTest, public ::testing::WithParamInterface<OffMapRun> {};

TEST_P(TerrainMeshOffMapRuns, AreLeftOutAndCountedAndTheMeshHoldsOnlyMapValues) {
  const OffMapRun& c = GetParam();
  writer3ds::ModelSpec model = c.road ? Road() : Grid();
  c.spoil(model.meshes[0]);
  const std::string file = tree->Path(c.road ? "Veg.3ds" : "Terreng.3ds");
  // Overwrites the file written by SetUp, so the run reads the spoiled model under the usual name.
  WriteFile(file, Bytes(writer3ds::WriteModel(model)));
  params.road3ds = tree->At("Veg.3ds");
  const int result = Run();
  ASSERT_FALSE(Report().empty());
  EXPECT_EQ(Report()[0], "Warning: the 3DS File (" + file + ") has " + std::to_string(c.count) +
                             " vertices that are not coordinates a map can hold; the terrain mesh leaves them out");
  // With all vertices left out, the warning is followed by the error for an empty model. The early
  // return matters, as the checks below read the first element.
  if (!c.created) {
    EXPECT_EQ(result, int(APIERR_BADPARS));
    ASSERT_EQ(Report().size(), 2u);
    EXPECT_EQ(Report()[1], "Error: the terrain model (" + file + ") has no vertices");
    EXPECT_TRUE(Elements().empty());
    return;
  }
  ASSERT_EQ(result, 0);
  EXPECT_EQ(Report().size(), 1u);
  ASSERT_EQ(Elements().size(), 1u);
  const sim::StoredElement& mesh = Elements()[0];
  // The case that loses vertex 0, at height 50, still has ten others of that height on the west
  // edge. A vertex at -1e30 must not become the lowest.
  EXPECT_EQ(mesh.element.mesh.level, 50) << "the lowest height of the vertices a map can hold";
  for (size_t i = 1; i < mesh.coords.size(); ++i) {
    EXPECT_TRUE(IsMapValue(mesh.coords[i].x) && IsMapValue(mesh.coords[i].y) && IsMapValue(mesh.polyZ[i])) << i;
    // The highest valid vertex is 60, which is 10 above the level; anything larger came from a
    // vertex that should have been dropped.
    EXPECT_LE(mesh.polyZ[i], 10) << i;
  }
  for (const API_MeshLevelCoord& l : mesh.levelCoords) {
    EXPECT_TRUE(IsMapValue(l.c.x) && IsMapValue(l.c.y) && IsMapValue(l.c.z)) << l.vertexID;
    EXPECT_LE(l.c.z, 10) << l.vertexID;
  }
}

// These names consist of letters and digits and can serve as test names unchanged, so no CaseNamed
// is needed.
INSTANTIATE_TEST_SUITE_P(Cases, TerrainMeshOffMapRuns, ::testing::ValuesIn(kOffMapRuns),
                         [](const ::testing::TestParamInfo<OffMapRun>& info) { return std::string(info.param.name); });

// Neither a road nor a water file is set. An empty location is an error for the terrain, as in the
// table above, but here the run succeeds without a report.
TEST_F(TerrainMeshRunTest, AnAbsentRoadOrWaterIsPassedOver) {
  params.water3ds = IO::Location();
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(Report().empty());
}

}  // namespace

// The terrain mesh in the placement run: its own undoable step after the geocoordinate and the objects, a failure
// reported for the user, and no cutting without a mesh.
#include "import/ImportFolderScan.hpp"
#include "import/Importer.hpp"
#include "sim/Checker.hpp"
#include "sim/Elements.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"
#include "support/FolderTree.hpp"
#include "DenseRing.hpp"
#include "TerrainFixtures.hpp"

namespace {

// Each test starts from a folder with one project, a terrain model and a 20 by 20 area, and a
// selection that holds the terrain alone. A test runs MapInsert on that selection, then reads the
// simulated host's elements, its undo steps and the report. Tests that need another area or model
// overwrite the files before the run.
class MapInsertTerrainTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    StartAddOn();
    tree = std::make_unique<FolderTree>(TestFolder());
    tree->MakeFolder("P/3D-modell/3ds");
    WriteFile(tree->Path("P/3D-modell/3ds/Terreng.3ds"), Bytes(writer3ds::WriteModel(Grid())));
    WriteFile(tree->Path("P/3D-modell/Area.json"),
              R"({"coordinates": [[[0, 0], [20, 0], [20, 20], [0, 20], [0, 0]]]})");
    scan.projects.push_back(import_project{"P"});
    // This points into the vector, so a project added after this line could move the storage and
    // leave the pointer dangling.
    scan.current = &scan.projects[0];
    import_object terrain;
    terrain.type = TerrainCategory;
    terrain.enabled = true;
    terrain.file = tree->At("P/3D-modell/3ds/Terreng.3ds");
    scan.user_selection = {terrain};
    scan.count = 1;
  }

  // The titles in the order the steps are opened. The middle one is expected even though the
  // selection holds no object besides the terrain, so the mesh step is index 2 and the third
  // undoable command.
  const std::vector<std::string> kSteps{"Placing TUNDREL Geocoordinate", "Placing TUNDREL elements",
                                         "Placing TUNDREL mesh elements"};
  std::unique_ptr<FolderTree> tree;
  import_folder_scan scan;
};

// The selection gives two elements: the geocoordinate object first, then the mesh at index 1. The
// undo step at index 2 must hold just one element, which shows that the mesh shares its step with
// nothing else.
TEST_F(MapInsertTerrainTest, TheMeshIsPlacedInItsOwnStepAfterTheObjects) {
  Importer importer{ImportSources(scan)};
  importer.areaFile = tree->At("P/3D-modell/Area.json");
  EXPECT_EQ(importer.MapInsert(scan.user_selection), NoError);
  EXPECT_EQ(StepTitles(), kSteps);
  ASSERT_EQ(sim::TheElements().All().size(), 2u) << "the geocoordinate object and the mesh";
  EXPECT_EQ(sim::TheElements().All()[1].element.header.typeID, API_MeshID);
  EXPECT_EQ(sim::TheUndo().steps[2].elements.size(), 1u);
  EXPECT_FALSE(sim::TheElements().All()[1].element.mesh.topMat.overridden) << "no texture material was made";
  EXPECT_TRUE(Report().empty()) << Report()[0];
}

// The area file named here is never written, so the outline cannot be read. The run must return
// the mesh's error although the earlier steps succeeded, and report the cause before the general
// line that names the object.
TEST_F(MapInsertTerrainTest, AFailedMeshIsReportedAndIsTheRunsResult) {
  Importer importer{ImportSources(scan)};
  importer.areaFile = tree->At("P/3D-modell/Missing.json");
  EXPECT_EQ(importer.MapInsert(scan.user_selection), APIERR_BADPARS);
  ASSERT_EQ(Report().size(), 2u);
  EXPECT_EQ(Report()[0],
            "Could not open building area file, or area file is corrupted, terrain cannot be generated.");
  EXPECT_EQ(Report()[1], "Error creating mesh: Terrain");
  // The mesh step is opened even when it fails, so all three titles are still there, and the
  // geocoordinate object placed earlier is not taken back.
  EXPECT_EQ(StepTitles(), kSteps);
  ASSERT_EQ(sim::TheElements().All().size(), 1u);
  EXPECT_NE(sim::TheElements().All()[0].element.header.typeID, API_MeshID) << "the geocoordinate object alone";
}

// Here the host turns down the undoable command itself, where the test above has the work inside
// it fail. The host's code must come back from MapInsert, and the report must name the refused
// step by its title.
TEST_F(MapInsertTerrainTest, ARefusedMeshStepIsReported) {
  Faults().FailAt("ACAPI_CallUndoableCommand", 3, APIERR_GENERAL);  // after the geocoordinate and the objects
  Importer importer{ImportSources(scan)};
  importer.areaFile = tree->At("P/3D-modell/Area.json");
  EXPECT_EQ(importer.MapInsert(scan.user_selection), APIERR_GENERAL);
  ASSERT_EQ(Report().size(), 2u);
  EXPECT_NE(Report()[0].find("\"Placing TUNDREL mesh elements\" was refused"), std::string::npos) << Report()[0];
  EXPECT_EQ(Report()[1], "Error creating mesh: Terrain");
}

// An exception from the host must not leave MapInsert: it becomes APIERR_GENERAL and a report
// line, and what the earlier step placed stays.
TEST_F(MapInsertTerrainTest, WhatTheHostThrowsWhileTheMeshIsMadeStaysInTheRun) {
  Faults().ThrowAt("ACAPI_Element_Create", 2);  // the geocoordinate object's is the first
  Importer importer{ImportSources(scan)};
  importer.areaFile = tree->At("P/3D-modell/Area.json");
  EXPECT_EQ(importer.MapInsert(scan.user_selection), APIERR_GENERAL);
  ASSERT_EQ(Report().size(), 2u);
  // Searching backwards from position 0 can match only at the start, so this checks the prefix and
  // leaves the exception's own text open.
  EXPECT_EQ(Report()[0].rfind("Tundrel / PlaceTerrainMesh# exception: ", 0), 0u) << Report()[0];
  EXPECT_EQ(Report()[1], "Error creating mesh: Terrain");
  ASSERT_EQ(sim::TheElements().All().size(), 1u);
  EXPECT_NE(sim::TheElements().All()[0].element.header.typeID, API_MeshID) << "the geocoordinate object alone";
}

// An area that crosses itself is placed as the pieces the host splits it into, and each piece's
// memo goes back to the host: the placement run leaves no host memory behind.
TEST_F(MapInsertTerrainTest, AnAreaInPiecesGivesBackEveryPiecesMemory) {
  // The sides from (0, 0) to (20, 20) and from (20, 0) to (0, 20) cross at (10, 10), which leaves
  // one triangle on the left and one on the right.
  WriteFile(tree->Path("P/3D-modell/Area.json"),
            R"({"coordinates": [[[0, 0], [20, 20], [20, 0], [0, 20], [0, 0]]]})");
  Importer importer{ImportSources(scan)};
  importer.areaFile = tree->At("P/3D-modell/Area.json");
  // The mark is taken just before the run, so memory the host handed out during the set-up is not
  // counted against it.
  const sim::MemoryMark mark = sim::MarkMemory();
  EXPECT_EQ(importer.MapInsert(scan.user_selection), NoError);
  size_t meshes = 0;
  for (const sim::StoredElement& e : sim::TheElements().All()) meshes += e.element.header.typeID == API_MeshID;
  EXPECT_EQ(meshes, 2u) << "one mesh for each triangle of the bow tie";
  EXPECT_TRUE(sim::CheckMemoryLeftSince("the placement run", mark));
  for (const sim::ContractViolation& v : TakeViolations()) ADD_FAILURE() << v.operation << ": " << v.detail;
}

// An area ring of points a millimetre apart, whose pushed outline the host breaks into thousands of
// pieces, over a terrain of a centimetre grid: more level data than every piece can carry whole.
TEST_F(MapInsertTerrainTest, ADenseAreaInThousandsOfPiecesGivesEachTheLevelLinesOverIt) {
  // The grid has 101 by 101 vertices, 10,201 in all, over the unit square. Whole copies pass ten
  // million coordinates from 981 pieces on: 981 x 10,201 = 10,007,181. The heights run from 50 to
  // 58.
  writer3ds::ModelSpec model;
  writer3ds::MeshSpec mesh;
  mesh.name = "Terreng";
  for (int j = 0; j <= 100; ++j) {
    for (int i = 0; i <= 100; ++i) mesh.vertices.push_back({float(i) / 100, float(j) / 100, float(50 + (i + j) % 9)});
  }
  model.meshes.push_back(mesh);
  WriteFile(tree->Path("P/3D-modell/3ds/Terreng.3ds"), Bytes(writer3ds::WriteModel(model)));
  std::string area = R"({"coordinates": [[)";
  // 4000 points 0.001 apart make a perimeter of 4, so the square has sides of 1 and covers the
  // grid. Only x and y go into the file, and the six decimals of to_string are enough to keep
  // neighbouring points apart.
  for (const API_Coord3D& p : DenseRing(3, 4000, 0.001, false, 0, 1, 1))
    area += "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "], ";
  // Drops the comma and space after the last point, which would make the JSON invalid.
  area.resize(area.size() - 2);
  WriteFile(tree->Path("P/3D-modell/Area.json"), area + "]]}");
  Importer importer{ImportSources(scan)};
  importer.areaFile = tree->At("P/3D-modell/Area.json");
  const sim::MemoryMark mark = sim::MarkMemory();
  ASSERT_EQ(importer.MapInsert(scan.user_selection), NoError);
  size_t pieces = 0, levelCoords = 0, maxLevelCoords = 0;
  for (const sim::StoredElement& e : sim::TheElements().All()) {
    if (e.element.header.typeID != API_MeshID) continue;
    ++pieces;
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    // The outline's coordinates count from 1 in the host's arrays, so entry 0 must stay out of the
    // box; the level coordinates below are read from 0.
    for (size_t k = 1; k < e.coords.size(); ++k) {
      minX = std::min(minX, e.coords[k].x), maxX = std::max(maxX, e.coords[k].x);
      minY = std::min(minY, e.coords[k].y), maxY = std::max(maxY, e.coords[k].y);
    }
    // The terrain's level data are its vertices, each a level line of its own.
    ASSERT_EQ(e.levelEnds.size(), e.levelCoords.size());
    for (const API_MeshLevelCoord& l : e.levelCoords) {
      ASSERT_TRUE(l.c.x >= minX && l.c.x <= maxX && l.c.y >= minY && l.c.y <= maxY) << l.c.x << ", " << l.c.y;
    }
    levelCoords += e.levelCoords.size();
    maxLevelCoords = std::max(maxLevelCoords, e.levelCoords.size());
  }
  EXPECT_GT(pieces, 1000u);
  EXPECT_GT(pieces * maxLevelCoords, size_t(10'000'000)) << "whole copies would pass the budget";
  // The largest share stands in for one whole copy. Lines over the boxes of several pieces are
  // counted once for each, so the sum may exceed one copy, but it must stay far below pieces times
  // copies.
  EXPECT_LT(levelCoords, 2 * maxLevelCoords) << "about one copy of the level data in all";
  EXPECT_TRUE(Reported("Warning: the terrain mesh's outline is irregular and breaks into " + std::to_string(pieces) +
                       " pieces: each piece takes only the level lines over it"));
  // The warning must be the only line: thinning out the level lines is not an error, and the run
  // above still returns NoError.
  EXPECT_EQ(Report().size(), 1u) << Report()[0];
  EXPECT_TRUE(sim::CheckMemoryLeftSince("the placement run", mark));
  for (const sim::ContractViolation& v : TakeViolations()) ADD_FAILURE() << v.operation << ": " << v.detail;
}
}  // namespace

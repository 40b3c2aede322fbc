// The placement run: its steps in their fixed order, and no failure stopping the ones after it.
#include <algorithm>
#include <string>
#include <vector>

#include "import/GdlFixtures.hpp"
#include "import/ImportFolderScan.hpp"
#include "import/Importer.hpp"
#include "sim/Checker.hpp"
#include "sim/Libraries.hpp"
#include "support/AddOnTest.hpp"
#include "support/LeaksOnPurpose.hpp"
#include "support/DxfFixture.hpp"
#include "support/Files.hpp"
#include "support/FolderTree.hpp"

namespace {

// Fills the scan by hand instead of running it: one project and one base map, with the fields that
// ImportSources and MapInsert need. The importer gets its sources from the scan, while the objects
// to place are passed to MapInsert separately as the user's selection.
class MapInsertTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    StartAddOn();
    // Local to the setup, as only the file and its location are needed afterwards.
    FolderTree tree(TestFolder());
    tree.MakeFile("import/P/3D-modell/Basiskart/Alle data.dxf");
    scan.projects.push_back(import_project{"P"});
    // This points at an element inside the project list, so the project has to be added before its
    // address is taken.
    scan.current = &scan.projects[0];
    import_object baseMap;
    baseMap.type = BaseMapCategory;
    baseMap.file = tree.At("import/P/3D-modell/Basiskart/Alle data.dxf");
    scan.user_selection.push_back(baseMap);
    scan.count = 1;
  }
  import_folder_scan scan;
};

TEST_F(MapInsertTest, FailedStoryQueryIsReportedAndTheRunGoesOn) {
  // The first story query of the run fails; later ones would succeed.
  Faults().FailAt("ACAPI_GetStorySettings", 1, APIERR_GENERAL);
  Importer importer{ImportSources(scan)};
  EXPECT_EQ(importer.MapInsert(scan.user_selection), 0);
  ASSERT_EQ(Report().size(), 1u);
  // A search from the end that starts at position 0 can match only at the beginning, so this
  // checks the prefix. The code and text that follow the star are left open.
  EXPECT_EQ(Report()[0].rfind("Error point: TUNDREL / Importer::MapInsert() / ACAPI_GetStorySettings() / *", 0), 0u)
      << Report()[0];
  // Two undo steps were still recorded after the report, so the failed query did not end the run.
  EXPECT_EQ(sim::ProjectJson()["undo_steps"].size(), 2u);
}

// A project with a drawn base map of one line and the surroundings model.
class MapInsertOrderTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    StartAddOn();
    // Kept as a member because the tests remove or add files in the package after the setup.
    tree = std::make_unique<FolderTree>(TestFolder());
    const std::string model = "import/P/3D-modell/";
    tree->MakeFolder(model + "Basiskart");
    // A real drawing with a single line, so the drawing step has exactly one element to place and
    // a test can count it.
    WriteFile(tree->Path(model + "Basiskart/Alle data.dxf"),
              dxfwriter::WriteDxf(BlocksAndEntities({}, LinePairs(0, "Veg")), "\r\n"));
    tree->MakeFile(model + "Visualiseringsterreng/Visualiseringsterreng_med_bygg.skp");
    scan.projects.push_back(import_project{"P"});
    scan.current = &scan.projects[0];
    import_object baseMap;
    baseMap.type = BaseMapCategory;
    baseMap.enabled = true;
    baseMap.file = tree->At(model + "Basiskart/Alle data.dxf");
    import_object surroundings;
    surroundings.type = SurroundingsCategory;
    surroundings.enabled = true;
    surroundings.file = tree->At(model + "Visualiseringsterreng/Visualiseringsterreng_med_bygg.skp");
    // The base map comes first, and its file lies two levels below the 3D-modell folder, which is
    // how the sources find the root.
    scan.user_selection = {baseMap, surroundings};
    scan.count = 2;
  }

  bool ProviderLibraryActive() const {
    // The snapshot is held in a local variable because the loop walks over a reference into it.
    const nlohmann::json project = sim::ProjectJson();
    for (const auto& library : project["libraries"]) {
      // The whole entry is searched as text, so the library is recognised whichever of its fields
      // holds the name.
      if (library.dump().find("TundrelLib") != std::string::npos) return true;
    }
    return false;
  }

  std::unique_ptr<FolderTree> tree;
  import_folder_scan scan;
};

// The title in the second and third place is the same for two different steps: the first is the
// object step, opened in MapInsert, the other the drawing step, opened in Place2DElements. Titles
// alone cannot tell which of the two is missing from a run.
const std::vector<std::string> kEveryStep = {"Placing TUNDREL Geocoordinate", "Placing TUNDREL elements",
                                             "Placing TUNDREL elements", "SketchUp Import",
                                             "Change Surrounding elements"};

TEST_F(MapInsertOrderTest, StepsRunInTheirFixedOrder) {
  // What the host has when each step begins, not only at the end.
  std::vector<std::pair<size_t, bool>> atEachStep;  // the steps done before it, the provider library active
  // The callback runs as each undoable command is called, before that step is recorded. It
  // therefore notes 0 finished steps at the first command and 4 at the fifth, each time with the
  // state of the provider library at that moment.
  Faults().Watch("ACAPI_CallUndoableCommand",
                 [&](int) { atEachStep.emplace_back(sim::TheUndo().steps.size(), ProviderLibraryActive()); });
  Importer importer{ImportSources(scan)};
  EXPECT_EQ(importer.MapInsert(scan.user_selection), NoError);
  EXPECT_EQ(atEachStep, (std::vector<std::pair<size_t, bool>>{{0, true}, {1, true}, {2, true}, {3, true}, {4, true}}))
      << "the provider library is loaded before the first step";
  EXPECT_EQ(StepTitles(), kEveryStep);
  // Index 2 is the drawing step; index 1, with the same title, holds the objects.
  EXPECT_EQ(sim::TheUndo().steps[2].elements.size(), 1u) << "the base map's one line";
  EXPECT_TRUE(Reported("Please click on the origo")) << "the surroundings prompt";
}

// Every failure is reported where it happens and the steps after it still run.
TEST_F(MapInsertOrderTest, AFailedProviderLibraryLeavesTheOtherSteps) {
  // The failure shows in the report and in the list of libraries, not in the return value, which
  // stays NoError. All five steps are still opened, even where they find no library part to place.
  Faults().FailAt("ACAPI_AddLibraries", 1, APIERR_GENERAL);
  Importer importer{ImportSources(scan)};
  EXPECT_EQ(importer.MapInsert(scan.user_selection), NoError);
  EXPECT_FALSE(ProviderLibraryActive());
  EXPECT_FALSE(Report().empty());
  EXPECT_EQ(StepTitles(), kEveryStep);
}

TEST_F(MapInsertOrderTest, AnUnreadableBaseMapPlacesNoDrawingAndTheRunGoesOn) {
  // The file goes away after the scan was filled, so the selection still names it and the run
  // meets the failure when it reads the drawing. No drawing step is opened then, which leaves one
  // of the two equal titles.
  std::filesystem::remove(tree->Path("import/P/3D-modell/Basiskart/Alle data.dxf"));
  Importer importer{ImportSources(scan)};
  EXPECT_EQ(importer.MapInsert(scan.user_selection), NoError);
  EXPECT_EQ(StepTitles(),
            (std::vector<std::string>{"Placing TUNDREL Geocoordinate", "Placing TUNDREL elements", "SketchUp Import",
                                      "Change Surrounding elements"}));
}

TEST_F(MapInsertOrderTest, ARefusedStepIsReportedAndTheRunGoesOn) {
  // The second command is the object step, as the function named in the report shows. A refused
  // command leaves no undo step, so its title is missing from the list.
  Faults().FailAt("ACAPI_CallUndoableCommand", 2, APIERR_GENERAL);
  Importer importer{ImportSources(scan)};
  EXPECT_EQ(importer.MapInsert(scan.user_selection), NoError);
  EXPECT_TRUE(Reported("Error point: TUNDREL / MapInsert() / the undoable step \"Placing TUNDREL elements\" was "
                       "refused *-2130313215:APIERR_GENERAL:"));
  EXPECT_EQ(StepTitles(),
            (std::vector<std::string>{"Placing TUNDREL Geocoordinate", "Placing TUNDREL elements", "SketchUp Import",
                                      "Change Surrounding elements"}));

  // The first run's lines are removed so that the check below can match only what the second run
  // reports.
  sim::TheOutput().report.clear();
  // The count starts anew here, although the first run has already made its calls: the third
  // command of the second run is the drawing step.
  Faults().FailAt("ACAPI_CallUndoableCommand", 3, APIERR_GENERAL);
  importer.MapInsert(scan.user_selection);
  EXPECT_TRUE(Reported("Error point: TUNDREL / Place2DElements() / the undoable step \"Placing TUNDREL elements\" "
                       "was refused"));
}

// A throw from the host, where the element memo's handles are given back, stays inside the run.
TEST_F(MapInsertOrderTest, AThrowWhileGivingBackTheMemoIsReported) {
  Faults().ThrowAt("ACAPI_DisposeElemMemoHdls", 2);  // the geocoordinate object's memo; the tool's list goes first
  Importer importer{ImportSources(scan)};
  const LeaksOnPurpose kept;  // the memo the host did not take back
  // The reported text names a destructor. An exception that left a destructor would by default end
  // the process, so it has to be caught and reported inside.
  EXPECT_NO_THROW(importer.MapInsert(scan.user_selection));
  EXPECT_TRUE(Reported("Tundrel / ~ElementMemoHandles# exception: injected failure of ACAPI_DisposeElemMemoHdls"));
}

// Vegetation with a tree list and the houses: the vegetation part's object, its trees and the
// buildings, all in the object step, every vegetation object with its parameter script run.
class MapInsertObjectsTest : public MapInsertTest {
protected:
  void SetUp() override {
    MapInsertTest::SetUp();
    FolderTree tree(TestFolder());
    const std::string model = "import/P/3D-modell/";
    tree.MakeFolder(model + "Vegetasjon");
    tree.MakeFolder(model + "3ds");
    // Two trees of different types: type 1 gives the spruce part and type 4 the oak part in the
    // expected lists. The escaped bytes in the header are the UTF-8 form of a Norwegian letter.
    WriteFile(tree.Path(model + "Vegetasjon/Vegetasjon.csv"),
              "x,y,z,tre_diameter,tre_hoyde,tre_st\xC3\xB8rrelse,tre_type,tre_type_tekst\n"
              "1,2,3,4,9,1,1,furu\n5,6,7,2,6,1,4,eik\n");
    // One triangle is the smallest model with a face; both files share it because the tests look
    // at the parts placed, not at their shape.
    const writer3ds::ModelSpec triangle = OneMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    WriteModelFile(tree.Path(model + "3ds/Hekk.3ds"), triangle);
    WriteModelFile(tree.Path(model + "3ds/Bygning.3ds"), triangle);
    import_object houses;
    houses.type = HousesCategory;
    houses.file = tree.At(model + "3ds/Bygning.3ds");
    import_object vegetation;
    vegetation.type = VegetationCategory;
    vegetation.enabled = true;
    vegetation.file = tree.At(model + "3ds/Hekk.3ds");
    // The houses go in front of the vegetation and the base map, and the expected parts follow
    // that order. The first object's file is now 3ds/Bygning.3ds, still two levels below the
    // 3D-modell folder, so the tree list is found from it.
    scan.user_selection.insert(scan.user_selection.begin(), {houses, vegetation});
  }
  // The library part of each object of the object step, in the order they were made.
  std::vector<std::string> PlacedParts() const {
    const nlohmann::json project = sim::ProjectJson();
    const nlohmann::json& steps = project["undo_steps"];
    // Two steps can carry this title. The search stops at the first one, which is the object step,
    // since the drawing is placed after it.
    const auto objectStep = std::find_if(steps.begin(), steps.end(), [](const nlohmann::json& step) {
      return step["title"] == "Placing TUNDREL elements";
    });
    EXPECT_NE(objectStep, steps.end());
    // A fatal assertion cannot be used in a function that returns a value, so the missing step is
    // recorded above and an empty list is returned here.
    if (objectStep == steps.end()) return {};
    const nlohmann::json& made = (*objectStep)["elements"];
    std::vector<std::string> parts;
    for (const auto& element : project["elements"]) {
      // The loop runs over the project's elements and not over the step's own list, so the parts
      // come out in project order and elements of other steps are passed over.
      const bool inObjectStep = std::count(made.begin(), made.end(), element["guid"]) == 1;
      if (element["type"] != "Object" || !inObjectStep) continue;
      parts.push_back(element["library_part"].get<std::string>());
      // The vegetation part is named after the project P, and the trees by their ending. Those
      // must have run their parameter script exactly once, a building not at all.
      const bool vegetation = parts.back() == "P_Vegetasjon" || parts.back().find("_Tree") != std::string::npos;
      EXPECT_EQ(element["parameter_script_runs"], vegetation ? 1 : 0) << parts.back();
    }
    return parts;
  }
};

TEST_F(MapInsertObjectsTest, TheGeneratedPartThenItsTreesAndTheBuildingsInOneStep) {
  Importer importer{ImportSources(scan)};
  // Without the tree list no tree could be placed, and the comparison below would fail for a
  // reason that is harder to see.
  ASSERT_FALSE(importer.treeCsvFile.IsEmpty());
  importer.MapInsert(scan.user_selection);
  EXPECT_EQ(PlacedParts(), (std::vector<std::string>{"Tundrel_Building", "P_Vegetasjon", "Tundrel_Spruce_Tree",
                                                     "Tundrel_Oak_Tree"}));
  // The message is built only when the check fails, and then the report has a first line to show.
  EXPECT_TRUE(Report().empty()) << Report()[0];
}

TEST_F(MapInsertObjectsTest, WithoutTheProviderLibraryTheCollectorsReportTheirParts) {
  Faults().FailAt("ACAPI_AddLibraries", 1, APIERR_GENERAL);
  Importer importer{ImportSources(scan)};
  importer.MapInsert(scan.user_selection);
  // The hedge part is generated from the project's own model and does not need the provider
  // library, so it is the one object still placed.
  EXPECT_EQ(PlacedParts(), std::vector<std::string>{"P_Vegetasjon"});
  const std::string missing = "' object! The library is not loaded or the product library is outdated!";
  // Counts whole lines that are equal to the text, so a message reported twice would fail as well.
  EXPECT_EQ(std::count(Report().begin(), Report().end(), "Can't find 'Tundrel_Building" + missing), 1);
  EXPECT_EQ(std::count(Report().begin(), Report().end(), "Can't find 'Tundrel_Spruce_Tree" + missing), 1);
}

// The package's raster image becomes a picture and a material before the objects are placed;
// the libraries the texture step found are set again after them.
TEST_F(MapInsertOrderTest, TexturesAreMadeAndTheLibrariesSetAgain) {
  const std::string image = "import/P/3D-modell/Ortofoto/Ortofoto_SCALE_1_X1200MM_Y800MM.jpg";
  tree->MakeFile(image);
  // Gives the image some content; its size in the scene comes from the file name.
  WriteFile(tree->Path(image), "\xFF\xD8\xFF\xE0 orthophoto");
  Importer importer{ImportSources(scan)};
  EXPECT_EQ(importer.MapInsert(scan.user_selection), NoError);
  const nlohmann::json materials = sim::ProjectJson()["attributes"]["materials"];
  // The project's default surface is at index 0 and the new one at index 1, so the count is
  // checked before the index is used.
  ASSERT_EQ(materials.size(), 2u);
  EXPECT_EQ(materials[1]["name"], "Tundrel_ORTOFOTO");
  // The picture is stored in the embedded library under the material's name with the project's
  // name added, here P.
  EXPECT_EQ(materials[1]["texture"]["file"],
            sim::TheLibraries().EmbeddedPath() + "/TUNDREL Library/Tundrel_ORTOFOTO_P.jpg");
  EXPECT_EQ(Faults().Calls("ACAPI_SetLibraries"), 1);
  EXPECT_TRUE(ProviderLibraryActive()) << "the list set again holds the provider library";
  EXPECT_EQ(StepTitles(), kEveryStep);

  sim::TheOutput().report.clear();
  // A second run with the same importer, where only setting the libraries again fails. That is
  // reported, while the result stays NoError.
  Faults().FailAt("ACAPI_SetLibraries", 1, APIERR_GENERAL);
  EXPECT_EQ(importer.MapInsert(scan.user_selection), NoError);
  EXPECT_TRUE(Reported("Error point: TUNDREL / Importer::MapInsert() / ACAPI_SetLibraries *-2130313215:APIERR_GENERAL:"));
}

// Without a raster image the libraries are still set again: the texture step found them.
TEST_F(MapInsertOrderTest, ARunWithoutImagesMakesNoMaterial) {
  Importer importer{ImportSources(scan)};
  EXPECT_EQ(importer.MapInsert(scan.user_selection), NoError);
  EXPECT_EQ(sim::ProjectJson()["attributes"]["materials"].size(), 1u) << "the project's default surface only";
  EXPECT_EQ(Faults().Calls("ACAPI_SetLibraries"), 1);
  // The texture step's: the provider library's, then the georeference's two folder lookups come first.
  Faults().FailAt("ACAPI_GetLibraries", 4, APIERR_GENERAL);
  EXPECT_EQ(importer.MapInsert(scan.user_selection), NoError);
  // The counter covers the whole test, so an unchanged 1 means that the second run made no such
  // call. Setting an empty list would have taken the project's libraries away.
  EXPECT_EQ(Faults().Calls("ACAPI_SetLibraries"), 1) << "an empty list is not set";
}

}  // namespace

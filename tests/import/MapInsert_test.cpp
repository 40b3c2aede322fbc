// The placement run: its steps in their fixed order, and no failure stopping the ones after it.
#include <string>
#include <vector>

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

class MapInsertTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    StartAddOn();
    FolderTree tree(TestFolder());
    tree.MakeFile("import/P/3D-modell/Basiskart/Alle data.dxf");
    scan.projects.push_back(import_project{"P"});
    scan.current = &scan.projects[0];
    import_object baseMap;
    baseMap.type = BaseMapCategory;
    baseMap.file = tree.At("import/P/3D-modell/Basiskart/Alle data.dxf");
    scan.user_selection.push_back(baseMap);
    scan.count = 1;
  }
  import_folder_scan scan;
};

TEST_F(MapInsertTest, BaseMapOnlyPlacesNothingAndAnswersTheEmptyPlacement) {
  Importer importer{ImportSources(scan)};
  EXPECT_EQ(importer.MapInsert(scan.user_selection), 0);
  const nlohmann::json steps = sim::ProjectJson()["undo_steps"];
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0]["title"], "Placing TUNDREL elements");
  EXPECT_TRUE(steps[0]["elements"].empty());
  EXPECT_TRUE(Report().empty());
}

TEST_F(MapInsertTest, FailedStoryQueryIsReportedAndTheRunGoesOn) {
  Faults().FailAt("ACAPI_GetStorySettings", 1, APIERR_GENERAL);
  Importer importer{ImportSources(scan)};
  EXPECT_EQ(importer.MapInsert(scan.user_selection), 0);
  ASSERT_EQ(Report().size(), 1u);
  EXPECT_EQ(Report()[0].rfind("Error point: TUNDREL / Importer::MapInsert() / ACAPI_GetStorySettings() / *", 0), 0u)
      << Report()[0];
  EXPECT_EQ(sim::ProjectJson()["undo_steps"].size(), 1u);
}

// A project with a drawn base map of one line and the surroundings model.
class MapInsertOrderTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    StartAddOn();
    tree = std::make_unique<FolderTree>(TestFolder());
    const std::string model = "import/P/3D-modell/";
    tree->MakeFolder(model + "Basiskart");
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
    scan.user_selection = {baseMap, surroundings};
    scan.count = 2;
  }

  std::vector<std::string> StepTitles() const {
    std::vector<std::string> titles;
    for (const sim::UndoStep& step : sim::TheUndo().steps) titles.push_back(step.title);
    return titles;
  }
  bool ProviderLibraryActive() const {
    const nlohmann::json project = sim::ProjectJson();
    for (const auto& library : project["libraries"]) {
      if (library.dump().find("TundrelLib") != std::string::npos) return true;
    }
    return false;
  }

  std::unique_ptr<FolderTree> tree;
  import_folder_scan scan;
};

const std::vector<std::string> kEveryStep = {"Placing TUNDREL elements", "Placing TUNDREL elements", "SketchUp Import",
                                             "Change Surrounding elements"};

TEST_F(MapInsertOrderTest, StepsRunInTheirFixedOrder) {
  // What the host has when each step begins, not only at the end.
  std::vector<std::pair<size_t, bool>> atEachStep;  // the steps done before it, the provider library active
  Faults().Watch("ACAPI_CallUndoableCommand",
                 [&](int) { atEachStep.emplace_back(sim::TheUndo().steps.size(), ProviderLibraryActive()); });
  Importer importer{ImportSources(scan)};
  EXPECT_EQ(importer.MapInsert(scan.user_selection), NoError);
  EXPECT_EQ(atEachStep, (std::vector<std::pair<size_t, bool>>{{0, true}, {1, true}, {2, true}, {3, true}}))
      << "the provider library is loaded before the first step";
  EXPECT_EQ(StepTitles(), kEveryStep);
  EXPECT_EQ(sim::TheUndo().steps[1].elements.size(), 1u) << "the base map's one line";
  EXPECT_TRUE(Reported("Please click on the origo")) << "the surroundings prompt";
}

TEST_F(MapInsertOrderTest, ABaseMapNotEnabledIsNotDrawn) {
  scan.user_selection[0].enabled = false;
  Importer importer{ImportSources(scan)};
  importer.MapInsert(scan.user_selection);
  EXPECT_EQ(StepTitles(),
            (std::vector<std::string>{"Placing TUNDREL elements", "SketchUp Import", "Change Surrounding elements"}));
}

// Every failure is reported where it happens and the steps after it still run.
TEST_F(MapInsertOrderTest, AFailedProviderLibraryLeavesTheOtherSteps) {
  Faults().FailAt("ACAPI_AddLibraries", 1, APIERR_GENERAL);
  Importer importer{ImportSources(scan)};
  EXPECT_EQ(importer.MapInsert(scan.user_selection), NoError);
  EXPECT_FALSE(ProviderLibraryActive());
  EXPECT_FALSE(Report().empty());
  EXPECT_EQ(StepTitles(), kEveryStep);
}

TEST_F(MapInsertOrderTest, AnUnreadableBaseMapPlacesNoDrawingAndTheRunGoesOn) {
  std::filesystem::remove(tree->Path("import/P/3D-modell/Basiskart/Alle data.dxf"));
  Importer importer{ImportSources(scan)};
  EXPECT_EQ(importer.MapInsert(scan.user_selection), NoError);
  EXPECT_EQ(StepTitles(),
            (std::vector<std::string>{"Placing TUNDREL elements", "SketchUp Import", "Change Surrounding elements"}));
}

TEST_F(MapInsertOrderTest, AFailedSurroundingsImportIsTheRunsResultAndChangesNothing) {
  std::filesystem::remove(tree->Path("import/P/3D-modell/Visualiseringsterreng/Visualiseringsterreng_med_bygg.skp"));
  Importer importer{ImportSources(scan)};
  EXPECT_NE(importer.MapInsert(scan.user_selection), NoError);
  EXPECT_EQ(StepTitles(), (std::vector<std::string>{"Placing TUNDREL elements", "Placing TUNDREL elements"}));
}

TEST_F(MapInsertOrderTest, ARefusedStepIsReportedAndTheRunGoesOn) {
  Faults().FailAt("ACAPI_CallUndoableCommand", 1, APIERR_GENERAL);
  Importer importer{ImportSources(scan)};
  EXPECT_EQ(importer.MapInsert(scan.user_selection), NoError);
  EXPECT_TRUE(Reported("Error point: TUNDREL / MapInsert() / the undoable step \"Placing TUNDREL elements\" was "
                       "refused *-2130313215:APIERR_GENERAL:"));
  EXPECT_EQ(StepTitles(),
            (std::vector<std::string>{"Placing TUNDREL elements", "SketchUp Import", "Change Surrounding elements"}));

  sim::TheOutput().report.clear();
  Faults().FailAt("ACAPI_CallUndoableCommand", 2, APIERR_GENERAL);
  importer.MapInsert(scan.user_selection);
  EXPECT_TRUE(Reported("Error point: TUNDREL / Place2DElements() / the undoable step \"Placing TUNDREL elements\" "
                       "was refused"));
}

// A throw from the host, where the element memo's handles are given back, stays inside the run.
TEST_F(MapInsertOrderTest, AThrowWhileGivingBackTheMemoIsReported) {
  Faults().ThrowAt("ACAPI_DisposeElemMemoHdls", 1);
  Importer importer{ImportSources(scan)};
  const LeaksOnPurpose kept;  // the memo the host did not take back
  EXPECT_NO_THROW(importer.MapInsert(scan.user_selection));
  EXPECT_TRUE(Reported("Tundrel / ~ElementMemoHandles# exception: injected failure of ACAPI_DisposeElemMemoHdls"));
}

}  // namespace

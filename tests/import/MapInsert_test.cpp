// The placement run on what this build's steps place.
#include <vector>

#include "import/ImportFolderScan.hpp"
#include "import/Importer.hpp"
#include "support/AddOnTest.hpp"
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

}  // namespace

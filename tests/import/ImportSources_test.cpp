// The sources of a chosen project found beside its models, and the Importer made from them.
#include "import/ImportSources.hpp"

#include <memory>
#include <string>
#include <vector>

#include "import/ImportFolderScan.hpp"
#include "import/Importer.hpp"
#include "support/AddOnTest.hpp"
#include "support/FolderTree.hpp"

namespace {

// One row of the project table. The test makes each file and folder below
// import/<name>/3D-modell/, so the row's name doubles as the project to choose. A flag set to true
// means the matching source must equal the fixed path below that folder; false means it must equal
// an empty IO::Location.
struct SourcesCase {
  const char* name;
  std::vector<std::string> files;    // below the project's "3D-modell"
  std::vector<std::string> folders;  // likewise
  bool area;
  bool origin;
  // Compared by index, so the order counts: Ortofoto first, then Arealplan_raster, then
  // Bakgrunnskart.
  std::vector<std::string> rasters;  // below "3D-modell"
  bool trees;
};

class ImportSourcesTest : public AddOnTest {
protected:
  // Each include flag is switched on, so a file missing from the sources is due to its name, its
  // kind or its place and not to the settings.
  void SetUp() override {
    AddOnTest::SetUp();
    tree = std::make_unique<FolderTree>(TestFolder());
    config.user_import_folder = tree->Text("import");
    for (bool& include : config.ini_import) include = true;
    config.include_customs_2d = true;
    scan.config = &config;
  }

  // Scans the import folder and chooses the named project.
  void Choose(const std::string& name) {
    // The scan runs again on each call and sees the files made since the last one. The ASSERT
    // macros below return from this helper only, not from the test that called it.
    scan.scan();
    // Assigns true and false alike, so no project but the named one stays selected, whatever the
    // flag was before.
    for (import_project& project : scan.projects) project.selected = project.name == name;
    ASSERT_TRUE(scan.filter_user_selection());
    ASSERT_GT(scan.count, 0u);
  }

  std::unique_ptr<FolderTree> tree;
  // The scan keeps a pointer to this object. It is declared before the scan and so is destroyed
  // after it.
  terrain_import_ini config;
  import_folder_scan scan;
};

TEST_F(ImportSourcesTest, WhatEachProjectHolds) {
  // In the row of the last match, A and B both carry the scale, x and y marks and C lacks the y,
  // so B alone is expected from Ortofoto. The first row shows that the marks and the extension
  // match in upper, lower or mixed case.
  const std::vector<SourcesCase> cases = {
      {"complete",
       {"3ds/Terreng.3ds", "Area.json", "Lokalt nullpunkt.txt", "Ortofoto/Orto_Scale_X598000_Y6643000.jpg",
        "Ortofoto/readme.txt", "Arealplan_raster/plan_SCALE_X1_Y2.JPG", "Bakgrunnskart/kart_scale_x1_y2.Jpg",
        "Vegetasjon/Vegetasjon.csv"},
       {},
       true,
       true,
       {"Ortofoto/Orto_Scale_X598000_Y6643000.jpg", "Arealplan_raster/plan_SCALE_X1_Y2.JPG",
        "Bakgrunnskart/kart_scale_x1_y2.Jpg"},
       true},
      // The root is two levels above the first object's file, whichever category that is.
      {"base map first", {"Basiskart/Alle data.dxf", "Area.json"}, {}, true, false, {}, false},
      {"the last match wins",
       {"3ds/Veg.3ds", "Ortofoto/A_scale_x_y.jpg", "Ortofoto/B_SCALE_X_Y.JPG", "Ortofoto/C_scale_x.jpg"},
       {},
       false,
       false,
       {"Ortofoto/B_SCALE_X_Y.JPG"},
       false},
      {"what is no scaled jpg",
       {"3ds/Veg.3ds", "Ortofoto/orto_scale_x_y.jpeg", "Ortofoto/orto_x_y.jpg", "Arealplan_raster/scale_x_y",
        "Bakgrunnskart/kart_scale_x_y.jpg.txt", "Vegetasjon.csv", "vegetasjon/Vegetasjon.csv",
        "area.json", "Lokalt nullpunkt.TXT"},
       {"Bakgrunnskart/inner_scale_x_y.jpg", "Vegetasjon/Vegetasjon.csv", "Area.json"},
       false,
       false,
       {},
       false},
  };
  // The folders of all rows exist before the first scan, so the choice by name has to pick one
  // project out of four. The last row also makes folders named like wanted files, such as
  // Area.json: a matching name is not enough, the entry must be a file.
  for (const SourcesCase& c : cases) {
    for (const std::string& file : c.files) tree->MakeFile(std::string("import/") + c.name + "/3D-modell/" + file);
    for (const std::string& folder : c.folders) tree->MakeFolder(std::string("import/") + c.name + "/3D-modell/" + folder);
  }
  for (const SourcesCase& c : cases) {
    SCOPED_TRACE(c.name);
    Choose(c.name);
    const std::string root = std::string("import/") + c.name + "/3D-modell/";
    ImportSources sources(scan);
    EXPECT_EQ(sources.projectName, GS::UniString(c.name));
    EXPECT_EQ(sources.areaFile, c.area ? tree->At(root + "Area.json") : IO::Location());
    EXPECT_EQ(sources.localOriginFile, c.origin ? tree->At(root + "Lokalt nullpunkt.txt") : IO::Location());
    EXPECT_EQ(sources.treeCsvFile, c.trees ? tree->At(root + "Vegetasjon/Vegetasjon.csv") : IO::Location());
    // Fatal on purpose, because the loop below indexes the images by the expected count.
    ASSERT_EQ(sources.rasterImages.GetSize(), c.rasters.size());
    for (size_t i = 0; i < c.rasters.size(); ++i)
      EXPECT_EQ(sources.rasterImages[static_cast<UIndex>(i)], tree->At(root + c.rasters[i])) << i;
  }
}

TEST_F(ImportSourcesTest, FailedStepsLeaveTheFieldsEmpty) {
  tree->MakeFile("import/p/3D-modell/3ds/Terreng.3ds");
  tree->MakeFile("import/p/3D-modell/Area.json");
  tree->MakeFile("import/p/3D-modell/Ortofoto/o_scale_x_y.jpg");
  Choose("p");

  // The root is reached by removing two names from the first object's path: Terreng.3ds, then 3ds.
  // Failing the second removal leaves no root to search, while the project name, which does not
  // depend on it, is still set.
  Faults().FailAt("IO::Location::DeleteLastLocalName", 2, IO::NameNotFound);
  ImportSources noRoot(scan);
  EXPECT_EQ(noRoot.projectName, GS::UniString("p"));
  EXPECT_TRUE(noRoot.areaFile.IsEmpty());
  EXPECT_TRUE(noRoot.rasterImages.IsEmpty());

  // Listing a folder is needed for the raster images only. The area file is looked up by its fixed
  // name and is still found.
  Faults().FailAt("IO::Folder::Enumerate", 1, IO::FolderNotFound);
  ImportSources noListing(scan);
  EXPECT_FALSE(noListing.areaFile.IsEmpty());
  EXPECT_TRUE(noListing.rasterImages.IsEmpty());
}

TEST_F(ImportSourcesTest, TheImporterCopiesTheSources) {
  tree->MakeFile("import/p/3D-modell/3ds/Terreng.3ds");
  tree->MakeFile("import/p/3D-modell/Area.json");
  tree->MakeFile("import/p/3D-modell/Lokalt nullpunkt.txt");
  tree->MakeFile("import/p/3D-modell/Ortofoto/o_scale_x_y.jpg");
  tree->MakeFile("import/p/3D-modell/Vegetasjon/Vegetasjon.csv");
  Choose("p");
  ImportSources sources(scan);
  // The importer is built from the sources alone and must hold equal values field by field.
  Importer importer(sources);
  EXPECT_EQ(importer.areaFile, sources.areaFile);
  EXPECT_EQ(importer.localOriginFile, sources.localOriginFile);
  EXPECT_EQ(importer.treeCsvFile, sources.treeCsvFile);
  EXPECT_EQ(importer.projectName, sources.projectName);
  ASSERT_EQ(importer.rasterImages.GetSize(), 1u);
  EXPECT_EQ(importer.rasterImages[0], tree->At("import/p/3D-modell/Ortofoto/o_scale_x_y.jpg"));
  // The project has an origin file, yet construction takes over only its location: the geolocation
  // stays unset, with zero numbers and empty names.
  EXPECT_FALSE(importer.hasGeoLocation);
  EXPECT_EQ(importer.geoLocation.latitude, 0);
  EXPECT_EQ(importer.geoLocation.eastings, 0);
  EXPECT_TRUE(importer.geoLocation.crsName.IsEmpty());
  EXPECT_TRUE(importer.geoLocation.mapZone.IsEmpty());
}

}  // namespace

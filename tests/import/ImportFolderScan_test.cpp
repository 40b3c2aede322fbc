// The scan of an import folder made here, and the import objects of the chosen project.
#include "import/ImportFolderScan.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "InputOutput/File.hpp"
#include "support/AddOnTest.hpp"
#include "support/FolderTree.hpp"

namespace {

// Gives an empty string when the location has no last name to read, so a failed lookup shows up as
// a mismatch with the expected file name instead of stopping the test.
std::string LastName(const IO::Location& file) {
  IO::Name name;
  if (file.GetLastLocalName(&name) != NoError) return "";
  return name.ToString().ToUtf8();
}

// The tests build projects in a folder tree of their own, set the include flags in the config, run
// scan() and then filter_user_selection(). The scan fills the project list. The filter turns the
// project marked as selected into the list of import objects, so a test must set the mark between
// the two calls.
class ImportFolderScanTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    tree = std::make_unique<FolderTree>(TestFolder());
    tree->MakeFolder("import");
    config.user_import_folder = tree->Text("import");
    // The scan holds a pointer, so a test can change the config later and the next scan() works
    // from the new values.
    scan.config = &config;
  }

  // Turns on the seven model categories, the base map and the surroundings, so that the files on
  // disk alone decide what becomes an object.
  void IncludeEverything() {
    for (bool& include : config.ini_import) include = true;
    config.include_customs_2d = true;
    config.include_customs_surroundings = true;
  }

  std::unique_ptr<FolderTree> tree;
  // Declared before the scan that points to it, so it is destroyed after the scan.
  terrain_import_ini config;
  import_folder_scan scan;
};

// The folders are made in the order b, a, c, so the ascending result cannot come from the order of
// creation. The zip lies beside them as a plain file and must not be listed as a project.
TEST_F(ImportFolderScanTest, ProjectsInAscendingOrderWhateverTheyHold) {
  for (const char* name : {"import/b", "import/a/3D-modell/3ds", "import/c"}) tree->MakeFolder(name);
  tree->MakeFile("import/loose.zip");
  scan.scan();
  std::vector<std::string> names;
  for (const import_project& project : scan.projects) names.push_back(project.name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(scan.current, nullptr);
  for (const import_project& project : scan.projects) {
    // Project "a" has the model folder but no model in it, which must leave its flags as empty as
    // those of the bare folders.
    for (int k = 0; k < CategoryCount; ++k) EXPECT_FALSE(project.found[k] || project.include[k]) << project.name;
    EXPECT_FALSE(project.foundDxf || project.foundSkp || project.selected || project.deleteMark);
  }
}

// A folder that does not exist counts as an empty list and not as a failure: the filter still
// returns true, with no objects.
TEST_F(ImportFolderScanTest, MissingImportFolderListsNoProject) {
  config.user_import_folder = tree->Text("missing");
  scan.scan();
  EXPECT_TRUE(scan.projects.empty());
  EXPECT_TRUE(scan.filter_user_selection());
  EXPECT_EQ(scan.count, 0u);
}

// One object the filter should produce. The type is the model category 0 to 6, 100 for the base
// map or 101 for the surroundings.
struct Expected {
  Int32 type;
  std::string file;  // the last name
  bool enabled;
};

// The name serves as the trace text and as the project's folder name, so it must be unique among
// the cases and valid as a folder name. The objects are compared by index, so their order matters.
struct ScanCase {
  const char* name;
  std::vector<std::string> files;  // below the project's "3D-modell"
  bool includeAll;                 // every include setting on, else every one off
  std::vector<int> found;          // categories 0 to 6 found
  bool foundDxf;
  bool foundSkp;
  std::vector<Expected> objects;
};

// The position in the array is the category number: Terreng.3ds is 0 and Hekk.3ds is 6.
const char* const EveryModel[] = {"3ds/Terreng.3ds", "3ds/Bygning.3ds", "3ds/Veg.3ds", "3ds/Gjerder.3ds",
                                  "3ds/Objekter.3ds", "3ds/Vann.3ds", "3ds/Hekk.3ds"};

std::vector<std::string> Everything() {
  std::vector<std::string> files(std::begin(EveryModel), std::end(EveryModel));
  files.push_back("Basiskart/Alle data.dxf");
  files.push_back("Visualiseringsterreng/Visualiseringsterreng_med_bygg.skp");
  return files;
}

TEST_F(ImportFolderScanTest, FoundIncludedAndTheObjectsOfTheSelection) {
  // In the case of files in other places, "3ds/Veg.3ds/inner" makes Veg.3ds a folder, so a folder
  // that bears a model's name must not count as that model.
  const std::vector<ScanCase> cases = {
      {"everything included",
       Everything(),
       true,
       {0, 1, 2, 3, 4, 5, 6},
       true,
       true,
       {{0, "Terreng.3ds", true},
        {1, "Bygning.3ds", true},
        {2, "Veg.3ds", true},
        {3, "Gjerder.3ds", true},
        {4, "Objekter.3ds", true},
        {5, "Vann.3ds", true},
        {6, "Hekk.3ds", true},
        {100, "Alle data.dxf", true},
        {101, "Visualiseringsterreng_med_bygg.skp", true}}},
      // The base map is an object whenever it is there: the terrain mesh needs it.
      {"everything excluded", Everything(), false, {0, 1, 2, 3, 4, 5, 6}, true, true, {{100, "Alle data.dxf", false}}},
      {"vegetation under its second name",
       {"3ds/Vegetasjon.3ds"},
       true,
       {6},
       false,
       false,
       {{6, "Vegetasjon.3ds", true}}},
      {"both vegetation names", {"3ds/Vegetasjon.3ds", "3ds/Hekk.3ds"}, true, {6}, false, false, {{6, "Hekk.3ds", true}}},
      {"names are exact and case-sensitive",
       {"3ds/terreng.3ds", "3ds/TERRENG.3DS", "3ds/Bygning.3DS", "3ds/Veg.3ds.bak", "Basiskart/alle data.dxf",
        "Visualiseringsterreng/Visualiseringsterreng_med_bygg.SKP"},
       true,
       {},
       false,
       false,
       {}},
      {"nothing from other places",
       {"3ds/old/Terreng.3ds", "Bygning.3ds", "Basiskart/2020/Alle data.dxf", "3ds/Veg.3ds/inner",
        "Vann.3ds"},
       true,
       {},
       false,
       false,
       {}},
      {"only what exists is included",
       {"3ds/Veg.3ds", "Visualiseringsterreng/Visualiseringsterreng_med_bygg.skp"},
       true,
       {2},
       false,
       true,
       {{2, "Veg.3ds", true}, {101, "Visualiseringsterreng_med_bygg.skp", true}}},
      {"found but excluded, no base map", {"3ds/Terreng.3ds", "3ds/Bygning.3ds"}, false, {0, 1}, false, false, {}},
  };
  // The cases share one import folder, so each scan also lists the projects of the cases before
  // it.
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string project = std::string("import/") + c.name;
    tree->MakeFolder(project + "/3D-modell/3ds");
    for (const std::string& file : c.files) tree->MakeFile(project + "/3D-modell/" + file);
    for (bool& include : config.ini_import) include = c.includeAll;
    config.include_customs_2d = c.includeAll;
    config.include_customs_surroundings = c.includeAll;

    scan.scan();
    // Points into scan.projects, so it is looked up after the scan that fills the list and not
    // kept for the next case.
    import_project* chosen = nullptr;
    for (import_project& p : scan.projects) {
      if (p.name == c.name) chosen = &p;
    }
    ASSERT_NE(chosen, nullptr);
    for (int k = 0; k < CategoryCount; ++k) {
      const bool found = std::find(c.found.begin(), c.found.end(), k) != c.found.end();
      EXPECT_EQ(chosen->found[k], found) << "category " << k;
      // Include needs both the file and the setting. With only Veg.3ds on disk and every setting
      // on, include[2] is true and the other six are false.
      EXPECT_EQ(chosen->include[k], found && c.includeAll) << "category " << k;
    }
    EXPECT_EQ(chosen->foundDxf, c.foundDxf);
    EXPECT_EQ(chosen->include2d, c.foundDxf && c.includeAll);
    EXPECT_EQ(chosen->foundSkp, c.foundSkp);
    EXPECT_EQ(chosen->includeSkp, c.foundSkp && c.includeAll);

    chosen->selected = true;
    ASSERT_TRUE(scan.filter_user_selection());
    EXPECT_EQ(scan.current, chosen);
    EXPECT_STREQ(scan.message, "");
    ASSERT_EQ(scan.count, c.objects.size());
    ASSERT_EQ(scan.user_selection.size(), c.objects.size());
    for (size_t i = 0; i < c.objects.size(); ++i) {
      const import_object& object = scan.user_selection[i];
      EXPECT_EQ(object.type, c.objects[i].type) << i;
      EXPECT_EQ(LastName(object.file), c.objects[i].file) << i;
      EXPECT_EQ(object.enabled, c.objects[i].enabled) << i;
      // The last name alone would also match a file in the wrong folder, so the whole location
      // must lead to a file that exists.
      EXPECT_TRUE(IO::File(object.file).GetStatus() == NoError) << i;
      // The filter leaves pen and layer at 1 and the extent at 0, whatever the category.
      EXPECT_EQ(object.pen, 1);
      EXPECT_EQ(object.layer, 1);
      EXPECT_EQ(object.extent_x, 0u);
    }
    // Every scan starts afresh: the next case's project is chosen by its own mark.
    chosen->selected = false;
  }
}

TEST_F(ImportFolderScanTest, TheFirstSelectedProjectIsChosen) {
  IncludeEverything();
  tree->MakeFile("import/a/3D-modell/3ds/Terreng.3ds");
  tree->MakeFile("import/b/3D-modell/3ds/Vann.3ds");
  tree->MakeFile("import/c/3D-modell/3ds/Veg.3ds");
  scan.scan();
  ASSERT_EQ(scan.projects.size(), 3u);

  // Having no project marked is a valid outcome: the result is true, with no current project and
  // no objects.
  EXPECT_TRUE(scan.filter_user_selection()) << "no project selected";
  EXPECT_EQ(scan.current, nullptr);
  EXPECT_EQ(scan.count, 0u);

  // The list is sorted, so index 1 is "b" and index 2 is "c". With both marked, only b's Vann.3ds
  // may become an object.
  scan.projects[1].selected = true;
  scan.projects[2].selected = true;
  ASSERT_TRUE(scan.filter_user_selection());
  EXPECT_EQ(scan.current, &scan.projects[1]);
  ASSERT_EQ(scan.count, 1u);
  EXPECT_EQ(scan.user_selection[0].file, tree->At("import/b/3D-modell/3ds/Vann.3ds"));

  // Clearing must also reset the current pointer, because the project it pointed to goes away with
  // the list.
  scan.clear();
  EXPECT_TRUE(scan.projects.empty());
  EXPECT_EQ(scan.current, nullptr);
  EXPECT_TRUE(scan.user_selection.empty());
  EXPECT_EQ(scan.count, 0u);
}

TEST_F(ImportFolderScanTest, AFailedPathStepStopsWithTheMessage) {
  IncludeEverything();
  tree->MakeFile("import/p/3D-modell/3ds/Terreng.3ds");
  tree->MakeFile("import/p/3D-modell/3ds/Veg.3ds");
  tree->MakeFile("import/p/3D-modell/Basiskart/Alle data.dxf");
  scan.scan();
  scan.projects[0].selected = true;

  // The second object's third name.
  Faults().FailAt("IO::Location::AppendToLocal", 7, IO::IllegalLocation);
  // Each file is reached through four names: the project, "3D-modell", the subfolder and the file.
  // Calls 1 to 4 therefore complete Terreng.3ds, and call 7 fails on the "3ds" of Veg.3ds.
  EXPECT_FALSE(scan.filter_user_selection());
  EXPECT_STREQ(scan.message,
               "import_folder_scan::filter_user_selection() AppendToLocal *-2130640895:LocationErrors:"
               "Unknown LocationErrors*");
  ASSERT_EQ(scan.count, 3u) << "the full count";
  EXPECT_EQ(scan.user_selection[0].type, 0);
  EXPECT_TRUE(scan.user_selection[0].enabled);
  // These entries keep their default values. Type 0 does not mean terrain here: finished entries
  // would hold 2 for the roads and 100 for the base map.
  for (size_t i : {1, 2}) {
    EXPECT_TRUE(scan.user_selection[i].file.IsEmpty()) << i;
    EXPECT_EQ(scan.user_selection[i].type, 0) << i;
    EXPECT_FALSE(scan.user_selection[i].enabled) << i;
  }

  // The fault hits one call only, so a second run on the same scan succeeds and must leave no
  // trace of the first failure.
  EXPECT_TRUE(scan.filter_user_selection()) << "the message is emptied by the next run";
  EXPECT_STREQ(scan.message, "");
  EXPECT_EQ(scan.count, 3u);
}

}  // namespace

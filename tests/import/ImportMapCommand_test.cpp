// Import offline Map through the scripted user: the project list, Import, Delete, the project's
// import settings, and what reaches the placement run.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ACAPI/Environment.hpp"
#include "import/FolderListing.hpp"
#include "import/ImportDialogs.hpp"
#include "import/ImportFolderScan.hpp"
#include "import/ImportMapCommand.hpp"
#include "InputOutput/File.hpp"
#include "import/Importer.hpp"
#include "shell/HostHeap.hpp"
#include "sim/Dialogs.hpp"
#include "sim/FileLayer.hpp"
#include "sim/GeoLocation.hpp"
#include "sim/ScriptedUser.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"
#include "support/FolderTree.hpp"
#include "support/ZipWriter.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The item number of the project list in the dialog. The simulated dialogs log the same list under
// the key "15".
constexpr int List = 15;
// The three icons a cell can show: found and switched on, found and switched off, and not found.
// The delete column uses the first two for marked and unmarked.
constexpr int Included = 32728, Excluded = 32729, Missing = 32730;

// Lists of actions are vectors: a braced list of one json would be that one value, not an array.
json Dialog(int id, const std::vector<json>& actions) { return {{"dialog", {{"id", id}, {"actions", actions}}}}; }
// The English project list. The Norwegian dialogs have ids 20 higher, so the same list is 32521
// there.
json ImportMap(const std::vector<json>& actions) { return Dialog(32501, actions); }
// Clicks a cell. Rows and columns count from 1. Column 1 is the project's name, columns 2 to 8 are
// the categories 0 to 6, column 9 is the base map, column 10 the surroundings and column 11 the
// delete mark. The roads, category 2, are thus in column 4.
json Cell(int row, int column) { return {{"cell", List}, {"row", row}, {"column", column}}; }
// Checks a cell's icon without clicking it, so it can stand before and after a Cell step to show
// what the click changed.
json Icon(int row, int column, int icon) {
  return {{"expect", List}, {"row", row}, {"column", column}, {"icon", icon}};
}
json Click(int item) { return {{"click", item}}; }
json Expect(int item, const char* key, const json& value) { return {{"expect", item}, {key, value}}; }

// Each test lays out files, then hands Run() a script with one element for each dialog or file
// chooser the command opens, in the order they open. Checks inside a dialog are part of the
// script. What remains afterwards is read from the report, the dialog log, the simulated project
// and the disk.
class ImportMapCommandTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    StartAddOn();
    // Terrain, roads and the base map included; the attributes told apart.
    WriteUserSettings("[include_terrain=1]\r\n[include_roads=1]\r\n[include_customs_2d=1]\r\n[pen_terrain=5]\r\n"
                      "[pen_houses=7]\r\n[fill_terrain=2]\r\n[customs_2d_pen=9]\r\n[customs_2d_layer=3]\r\n");
    home = std::make_unique<FolderTree>(sim::Settings().home);
    // Alpha holds terrain, houses and a base map. As the settings include terrain, roads and the
    // base map, it offers one column of each kind: terrain is included, houses are excluded and
    // roads are missing. Beta stays empty.
    for (const char* file : {"3D-modell/3ds/Terreng.3ds", "3D-modell/3ds/Bygning.3ds", "3D-modell/Basiskart/Alle data.dxf"})
      home->MakeFile(std::string("Tundrel/Alpha/") + file);
    home->MakeFolder("Tundrel/Beta");
    packages = std::make_unique<FolderTree>(TestFolder() + "/packages");
  }

  // Runs the command with the user's steps; the session must use them all and fail nowhere.
  void Run(const std::vector<json>& steps) { RunScripted(32502, steps); }

  // Every path below the test's folder, relative to it.
  std::set<std::string> Everything() const { return PathsBelow(TestFolder()); }


  std::string ImportFolder() const { return home->Path("Tundrel"); }

  std::unique_ptr<FolderTree> home, packages;
};

// Item 1 is OK and becomes available once a row has been clicked. Item 17 is Delete and is
// available only while at least one project is marked. The steps run in order, so each Icon check
// sees the effect of the clicks before it.
TEST_F(ImportMapCommandTest, ListShowsWhatIsFoundAndIncludedAndCellsToggleFoundOnly) {
  Run({ImportMap({Expect(List, "rows", 2), Expect(1, "enabled", false), Expect(17, "enabled", false),
                  {{"expect", List}, {"row", 1}, {"column", 1}, {"text", "Alpha"}},
                  Icon(1, 2, Included), Icon(1, 3, Excluded), Icon(1, 4, Missing), Icon(1, 9, Included),
                  Icon(1, 10, Missing), Icon(1, 11, Excluded), Icon(2, 2, Missing), Icon(2, 9, Missing),
                  Cell(1, 3), Icon(1, 3, Included), Expect(1, "enabled", true), Expect(17, "enabled", false),
                  Cell(1, 3), Icon(1, 3, Excluded),
                  Cell(2, 2), Icon(2, 2, Missing),   // no terrain in Beta: nothing changes
                  Cell(1, 9), Icon(1, 9, Excluded),
                  Cell(2, 11), Icon(2, 11, Included), Expect(17, "enabled", true),
                  Cell(2, 11), Icon(2, 11, Excluded), Expect(17, "enabled", false),
                  Expect(12, "image", 32737), Click(2)})});
  const json& list = sim::TheDialogs().log[0]["lists"]["15"];
  // The tabs are logged from index 0 while the columns count from 1, so tabs[7] describes column 8
  // and tabs[10] the delete column.
  ASSERT_EQ(list["tabs"].size(), 11u);
  EXPECT_EQ(list["tabs"][0]["begin"], 1);
  EXPECT_EQ(list["tabs"][0]["end"], 209);
  EXPECT_EQ(list["tabs"][0]["justification"], 0);
  EXPECT_EQ(list["tabs"][7]["begin"], 450);
  EXPECT_EQ(list["tabs"][8]["begin"], 530);
  EXPECT_EQ(list["tabs"][10]["end"], 615);
  EXPECT_EQ(list["tabs"][10]["justification"], 256);
  EXPECT_EQ(sim::TheDialogs().log[0]["tool_tips"]["4"], "Terrain");
  // Item 2 is Cancel: toggling cells and leaving must not touch the project.
  EXPECT_TRUE(sim::ProjectJson()["undo_steps"].empty());
}

TEST_F(ImportMapCommandTest, NorwegianListAndTexts) {
  // The language has to be set before the command runs, since it decides which of the two dialogs
  // opens.
  sim::Settings().language = "NOR";
  Run({Dialog(32521, {Expect(18, "text", "Merk ønsket kartområde før man trykker OK!"), Icon(1, 2, Included),
                      Click(2)})});
  EXPECT_EQ(sim::TheDialogs().log[0]["title"], "Importer kart");
}

TEST_F(ImportMapCommandTest, ImportUnpacksIntoTheProjectNamedUpToTheLastDot) {
  // The name has two dots, and only what follows the last one is dropped: "North.West.zip" becomes
  // the project "North.West", not "North".
  ASSERT_TRUE(WriteZip(packages->Path("North.West.zip"), {{"3D-modell/3ds/Veg.3ds", "roads"}}));
  Run({ImportMap({Click(16)}), {{"file", packages->Path("North.West.zip")}},
       ImportMap({Expect(List, "rows", 3), {{"expect", List}, {"row", 3}, {"column", 1}, {"text", "North.West"}},
                  Icon(3, 4, Included), Click(2)})});
  // The entry lands below the new project's folder with its path kept, and the reopened list shows
  // it in column 4 as included, because the settings include the roads.
  EXPECT_EQ(ReadFile(ImportFolder() + "/North.West/3D-modell/3ds/Veg.3ds"), "roads");
  // The folder used while unpacking must be gone once the project is in place.
  EXPECT_FALSE(fs::exists(ImportFolder() + "/" + UnpackingFolderName));
  EXPECT_TRUE(Report().empty());
}

// Cancel in the zip chooser ends the Import: nothing reported, nothing unpacked, the list again.
TEST_F(ImportMapCommandTest, CancelInTheZipChooserEndsTheImport) {
  // Taken before the command runs, so that anything it leaves behind shows up as a difference.
  const std::set<std::string> before = Everything();
  Run({ImportMap({Click(16)}), {{"file", nullptr}}, ImportMap({Expect(List, "rows", 2), Click(2)})});
  EXPECT_TRUE(Report().empty());
  EXPECT_EQ(Everything(), before);
}

TEST_F(ImportMapCommandTest, PackageNamedAfterAProjectShowsTheImportErrorAndUnpacksNothing) {
  // The name is taken on disk even though the list cannot show it, since only folders are
  // projects. The import must refuse it just as it refuses Alpha.
  home->MakeFile("Tundrel/Gamma");  // on disk, but no project of the list
  for (const char* name : {"Alpha", "Gamma"}) {
    SCOPED_TRACE(name);
    // The log gathers dialogs across runs, so it is emptied for each name.
    sim::TheDialogs().log.clear();
    ASSERT_TRUE(WriteZip(packages->Path(std::string(name) + ".zip"), {{"3D-modell/Area.json", "{}"}}));
    // Taken after the zip is written, because the packages lie below the same test folder and
    // would otherwise count as a change.
    const std::set<std::string> before = Everything();
    Run({ImportMap({Click(16)}), {{"file", packages->Path(std::string(name) + ".zip")}},
         Dialog(32509, {Expect(2, "text", " This import process already failed. The Tundrel add-on did not import the "
                                          "project because its name already exists. If you wish to import a project "
                                          "with this name, please delete it from the imported projects first."),
                        Click(1)}),
         ImportMap({Click(2)})});
    EXPECT_EQ(Everything(), before);
  }
}

TEST_F(ImportMapCommandTest, AnEmptyPackageIsReportedAsEmpty) {
  // A valid zip without entries. It would unpack to nothing, so the command must report it and not
  // add an empty project to the list.
  ASSERT_TRUE(WriteZip(packages->Path("Tom.zip"), {}));
  const std::set<std::string> before = Everything();
  Run({ImportMap({Click(16)}), {{"file", packages->Path("Tom.zip")}}, ImportMap({Expect(List, "rows", 2), Click(2)})});
  EXPECT_EQ(Report(), std::vector<std::string>{"Error point: TUNDREL / MenuImportMap() / unpacking \"" +
                                               packages->Path("Tom.zip") + "\" / the package is empty"});
  EXPECT_EQ(Everything(), before);
}

// A single stored entry whose headers claim more than the unpacking allows.
void WriteOversizedZip(const std::string& path) {
  // Starts from a valid small zip and changes only the stated sizes, so that the size is the one
  // thing wrong with the package.
  ASSERT_TRUE(WriteZip(path, {{"3D-modell/Terreng.3ds", "small"}}));
  std::string bytes = ReadFile(path);
  // The length is given because the first byte is zero: without it the string would end at once
  // and be empty. The value is 4294967040 bytes, just below 4 GiB.
  const std::string huge("\x00\xff\xff\xff", 4);  // little-endian 0xffffff00 bytes
  // In a zip's local file header the uncompressed size is the four bytes at offset 22. The
  // replacement has the same length, so no later offset moves and the search can go on behind the
  // signature.
  for (size_t at = bytes.find("PK\x03\x04"); at != std::string::npos; at = bytes.find("PK\x03\x04", at + 4))
    bytes.replace(at + 22, 4, huge);
  // The central directory repeats the size, there at offset 24. Both places are changed so that
  // the two headers agree.
  for (size_t at = bytes.find("PK\x01\x02"); at != std::string::npos; at = bytes.find("PK\x01\x02", at + 4))
    bytes.replace(at + 24, 4, huge);
  WriteFile(path, bytes);
}

// In the first three packages an entry aims outside the project's folder: through parent steps, an
// absolute path, or a link that a later entry goes through. The last two have headers that claim
// too much and an end that is cut off.
TEST_F(ImportMapCommandTest, HostilePackagesLeaveNothingAndAreReported) {
  const std::string outside = TestFolder() + "/outside.txt";
  // A harmless entry comes first, so the package can fail after something has already been
  // unpacked. That file must be gone as well.
  ASSERT_TRUE(WriteZip(packages->Path("dotdot.zip"), {{"a.txt", "a"}, {"../../../outside.txt", "x"}}));
  ASSERT_TRUE(WriteZip(packages->Path("absolute.zip"), {{"a.txt", "a"}, {outside, "x"}}));
  ASSERT_TRUE(WriteZip(packages->Path("link.zip"), {{"up", "../..", ZipEntry::Link}, {"up/outside.txt", "x"}}));
  WriteOversizedZip(packages->Path("oversized.zip"));
  ASSERT_TRUE(WriteZip(packages->Path("whole.zip"), {{"3D-modell/Area.json", std::string(2000, 'a')}}));
  const std::string whole = ReadFile(packages->Path("whole.zip"));
  // The record that ends a zip takes at least 22 bytes, so cutting 40 removes all of it and the
  // end of the entry list before it.
  WriteFile(packages->Path("truncated.zip"), whole.substr(0, whole.size() - 40));
  for (const char* name : {"dotdot", "absolute", "link", "oversized", "truncated"}) {
    SCOPED_TRACE(name);
    // Emptied for each package, so that the later check for exactly one report counts this package
    // alone.
    sim::TheOutput().report.clear();
    const std::set<std::string> before = Everything();
    Run({ImportMap({Click(16)}), {{"file", packages->Path(std::string(name) + ".zip")}},
         ImportMap({Expect(List, "rows", 2), Click(2)})});
    EXPECT_EQ(Everything(), before);
    ASSERT_EQ(Report().size(), 1u);
    // The expected text stops before the reason, since the reason differs from package to package.
    EXPECT_TRUE(Reported("Error point: TUNDREL / MenuImportMap() / unpacking \"" + packages->Path(name) + ".zip\" / "))
        << Report()[0];
  }
}

TEST_F(ImportMapCommandTest, ProjectNameThatCannotNameAFolderIsReported) {
  // Up to its last dot, "..zip" is named ".", which means the folder itself and not a new one
  // inside it. It must be refused before anything is unpacked.
  ASSERT_TRUE(WriteZip(packages->Path("..zip"), {{"a.txt", "a"}}));
  const std::set<std::string> before = Everything();
  Run({ImportMap({Click(16)}), {{"file", packages->Path("..zip")}}, ImportMap({Click(2)})});
  EXPECT_EQ(Everything(), before);
  EXPECT_EQ(Report(), std::vector<std::string>{
                          "Error point: TUNDREL / MenuImportMap() / the project name \".\" cannot name a folder"});
}

TEST_F(ImportMapCommandTest, DeleteAnsweredNoDeletesNothingAndClearsTheMarks) {
  // Click(2) in the question is No. The list that opens again must have dropped both marks, and
  // with them the Delete button is disabled.
  Run({ImportMap({Cell(1, 11), Cell(2, 11), Click(17)}),
       Dialog(32505, {Expect(1, "text", "Yes"), Click(2)}),
       ImportMap({Icon(1, 11, Excluded), Icon(2, 11, Excluded), Expect(17, "enabled", false), Click(2)})});
  EXPECT_TRUE(fs::exists(ImportFolder() + "/Alpha/3D-modell/3ds/Terreng.3ds"));
  EXPECT_TRUE(fs::exists(ImportFolder() + "/Beta"));
}

TEST_F(ImportMapCommandTest, FailedDeletionIsCountedAndTheOthersStillDeleted) {
  // Gamma is the third row and is not marked, so it must survive and move up to the second row.
  home->MakeFolder("Tundrel/Gamma");
  home->MakeFile("elsewhere/keep.txt");
  home->MakeLink("Tundrel/Beta/link", "elsewhere");  // deleted as a link, never followed
  // Alpha comes first in the list, so the first deletion to fail is Alpha's. Beta must still be
  // deleted, and the error dialog must count 1.
  Faults().FailAt("IO::Folder::Delete", 1, APIERR_GENERAL);
  Run({ImportMap({Cell(1, 11), Cell(2, 11), Click(17)}), Dialog(32505, {Click(1)}),
       Dialog(32506, {Expect(3, "text", "1"), Expect(2, "text", "The Delete process encountered"), Click(1)}),
       ImportMap({Expect(List, "rows", 2), {{"expect", List}, {"row", 1}, {"column", 1}, {"text", "Alpha"}},
                  {{"expect", List}, {"row", 2}, {"column", 1}, {"text", "Gamma"}}, Click(2)})});
  EXPECT_TRUE(fs::exists(ImportFolder() + "/Alpha"));
  EXPECT_FALSE(fs::exists(ImportFolder() + "/Beta"));
  // The file behind the link must still be there with its content, which in this tree is the path
  // it was made under.
  EXPECT_EQ(ReadFile(home->Path("elsewhere/keep.txt")), "elsewhere/keep.txt");
}

// A project folder that became a link while the user confirmed is not deleted, even by a file
// layer that would empty what the link points to; it counts as a folder that could not be deleted.
TEST_F(ImportMapCommandTest, AProjectThatIsALinkIsNotDeleted) {
  // Lets the simulated file layer follow links, so that deleting through the link would really
  // reach the folder it points to.
  sim::TheFileLayer().linksFollowed = true;
  home->MakeFile("elsewhere/keep.txt");
  // The first modal dialog is the project list and the second is the question. Swapping the folder
  // there puts the change between the scan, which saw a real folder, and the deletion.
  Faults().Watch("DGModalDialog", [&](int nth) {
    if (nth != 2) return;  // the Delete Imported Projects question
    fs::remove_all(ImportFolder() + "/Beta");
    home->MakeLink("Tundrel/Beta", "elsewhere");
  });
  // The list ends with no rows: Alpha is deleted, and Beta, now a link, is not listed as a
  // project.
  Run({ImportMap({Cell(1, 11), Cell(2, 11), Click(17)}), Dialog(32505, {Click(1)}),
       Dialog(32506, {Expect(3, "text", "1"), Click(1)}),
       ImportMap({Expect(List, "rows", 0), Click(2)})});
  EXPECT_FALSE(fs::exists(ImportFolder() + "/Alpha"));
  // Looks at the link itself. A plain exists() would follow it and describe the folder behind it.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(ImportFolder() + "/Beta")));
  EXPECT_EQ(ReadFile(home->Path("elsewhere/keep.txt")), "elsewhere/keep.txt");
}

// Settings that cannot be loaded end the command before its list, with the reason.
TEST_F(ImportMapCommandTest, SettingsThatCannotBeLoadedEndTheCommand) {
  Faults().FailAt("IO::File::GetDataLength", 1, IO::AccessDenied);  // the defaults beside the add-on
  // The script is empty because no dialog may open.
  Run({});
  // Each level puts its own name before the message it received, so the report reads from the
  // command down to the file call that failed.
  EXPECT_EQ(Report(), std::vector<std::string>{
                          "Error point: TUNDREL / MenuImportMap() / t_config->init() / terrain_import_ini::init_loader() / "
                          "MiniIniConfigRead# IO::File::GetDataLength *" + std::to_string(IO::AccessDenied) +
                          ":AccessDenied:Access to file or file data is denied.*"});
  EXPECT_TRUE(sim::TheDialogs().log.empty());
}

TEST_F(ImportMapCommandTest, OkWithoutARowEndsTheCommand) {
  // OK is disabled until a row is clicked, so the user can only cancel.
  RunMenuCommand(32502, {ImportMap({Click(1)})});
  EXPECT_NE(sim::TheUser().Error().find("the user cannot reach item 1: it is disabled"), std::string::npos);
}

// A selection whose files cannot be named ends the command with the scan's message: no settings
// dialog, nothing placed.
TEST_F(ImportMapCommandTest, AFailedSelectionIsReportedAndNothingPlaced) {
  // A first run that is cancelled at the list counts the path steps needed to get there. The count
  // is measured and not written down, so the test does not depend on how many steps the scan
  // takes.
  Run({ImportMap({Click(2)})});
  const int callsUntilTheList = Faults().Calls("IO::Location::AppendToLocal");
  // The second run must start from the same state as the first, or the measured count would not
  // fit it.
  sim::Reset();
  ASSERT_NO_FATAL_FAILURE(SetUp());
  // The first step after the list belongs to the selection, so the list still opens normally and
  // the fault hits filter_user_selection().
  Faults().FailAt("IO::Location::AppendToLocal", callsUntilTheList + 1, IO::IllegalLocation);
  Run({ImportMap({Cell(1, 1), Click(1)})});
  EXPECT_EQ(Report(), std::vector<std::string>{"Error point: TUNDREL / MenuImportMap() / "
                                               "import_folder_scan::filter_user_selection() AppendToLocal "
                                               "*-2130640895:LocationErrors:Unknown LocationErrors*"});
  EXPECT_EQ(sim::TheDialogs().log.size(), 1u) << "the project's settings are not asked for";
  EXPECT_TRUE(sim::ProjectJson()["undo_steps"].empty());
}

// A project of no known file says at OK where its files were looked for and what it holds
// instead; one whose files the user left out imports nothing without a word.
TEST_F(ImportMapCommandTest, AProjectOfNoFileSaysWhereItsFilesWereExpected) {
  // Zipped a folder too high: the package's own folder inside the project's.
  home->MakeFile("Tundrel/Gamma/Gamma/3D-modell/3ds/Terreng.3ds");
  home->MakeFile("Tundrel/Gamma/readme.txt");
  // Twelve names exceed the ten that the message lists, so it must end in "and 2 more". They are
  // sorted as text, which puts file10.txt and file11.txt before file2.txt.
  for (int k = 0; k < 12; ++k) home->MakeFile("Tundrel/Many/file" + std::to_string(k) + ".txt");
  // Delta has a file, so it is not among the cases below. In ascending order the rows are Alpha,
  // Beta, Delta, Gamma and Many, which puts Delta in row 3.
  home->MakeFile("Tundrel/Delta/3D-modell/3ds/Veg.3ds");
  // The row to click, the project's name there, and how the report describes what its folder holds
  // at the top.
  const struct {
    int row;
    std::string project;
    std::string top;
  } cases[] = {
      {2, "Beta", "nothing"},
      {4, "Gamma", "\"Gamma/\", \"readme.txt\""},
      {5, "Many", "\"file0.txt\", \"file1.txt\", \"file10.txt\", \"file11.txt\", \"file2.txt\", \"file3.txt\", "
                  "\"file4.txt\", \"file5.txt\", \"file6.txt\", \"file7.txt\" and 2 more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.project);
    // Report and dialog log are emptied for each project, so that the checks below see one run
    // only.
    sim::TheOutput().report.clear();
    sim::TheDialogs().log.clear();
    Run({ImportMap({Cell(c.row, 1), Click(1)})});
    EXPECT_EQ(Report(), std::vector<std::string>{"Error: the project \"" + c.project +
                                                 "\" has no file to import: its files are expected in the folder "
                                                 "\"3D-modell\" inside " + ImportFolder() + "/" + c.project +
                                                 ", which holds at its top: " + c.top});
    EXPECT_EQ(sim::TheDialogs().log.size(), 1u) << "the project's settings are not asked for";
  }
  EXPECT_TRUE(sim::ProjectJson()["undo_steps"].empty());

  // Delta's roads, left out: nothing to import, and nothing to say.
  sim::TheOutput().report.clear();
  // Column 4 holds the roads, which the settings include, so the first click switches them off.
  // The project then has a file but no object, which must stay silent, unlike a project with no
  // file at all.
  Run({ImportMap({Cell(3, 4), Icon(3, 4, Excluded), Cell(3, 1), Click(1)})});
  EXPECT_TRUE(Report().empty());
}

// The rows of the houses (excluded) and of the surroundings (excluded) in the project's dialog.
const json HousesRowDisabled = json::array({12, 19, 33, 61, 40, 68, 47, 75, 54, 82, 89, 96, 117});

// The controls follow what the list showed for Alpha: terrain and the 2D data can be edited, while
// the houses, which are found but excluded, and the surroundings, which are missing, cannot.
TEST_F(ImportMapCommandTest, ProjectSettingsDialogRowsResetAndCancel) {
  std::vector<json> actions;
  for (int item = 25; item <= 31; ++item) actions.push_back(Expect(item, "enabled", false));
  for (int item : HousesRowDisabled) actions.push_back(Expect(item, "enabled", false));
  for (int item : {11, 18, 32, 60, 88, 95, 105, 106, 108, 109}) actions.push_back(Expect(item, "enabled", true));
  for (int item : {111, 112, 114, 115, 116}) actions.push_back(Expect(item, "enabled", false));
  for (json step : {Expect(107, "enabled", false), Expect(113, "enabled", false), Expect(110, "visible", false),
                    Expect(3, "text", "Alpha"), Expect(32, "value", 5), Expect(108, "value", 9)})
    actions.push_back(step);
  // Setting item 32 also changes item 60, which shows the same value. Item 4 resets to the user's
  // settings, so the terrain pen returns from 50 to 5 and the base map's pen from 40 to 9.
  for (json step : {json{{"set", 32}, {"value", 50}}, Expect(60, "value", 50), json{{"set", 108}, {"value", 40}},
                    Click(4), Expect(32, "value", 5), Expect(60, "value", 5), Expect(108, "value", 9),
                    Expect(110, "visible", false), Click(2)})
    actions.push_back(step);
  // Gives the package a place of its own. Without it, the checks after Cancel would pass even if
  // the command did write the location.
  WriteFile(ImportFolder() + "/Alpha/3D-modell/Lokalt nullpunkt.txt", "Global lat: 59.91\nGlobal lon: 10.75\n");
  Run({ImportMap({Cell(1, 1), Expect(1, "enabled", true), Click(1)}), Dialog(32508, actions)});
  EXPECT_TRUE(sim::ProjectJson()["undo_steps"].empty());  // Cancel imports nothing
  EXPECT_EQ(sim::TheGeoLocation().record.latitude, 0) << "and leaves the project's place alone";
  EXPECT_EQ(sim::TheGeoLocation().record.longitude, 0);
  EXPECT_EQ(sim::TheDialogs().log[1]["title"], "Project Import Settings");
}

TEST_F(ImportMapCommandTest, ConfirmedProjectRunsThePlacement) {
  Run({ImportMap({Cell(1, 1), Click(1)}), Dialog(32508, {Click(1)})});
  const json steps = sim::ProjectJson()["undo_steps"];
  // The steps are independent of each other: the mesh fails, and the base map's drawing is still
  // placed after it.
  ASSERT_EQ(steps.size(), 4u) << "the geocoordinate object, the objects, the terrain mesh, then the base map's drawing";
  EXPECT_EQ(steps[0]["title"], "Placing TUNDREL Geocoordinate");
  EXPECT_EQ(steps[0]["result"], 0);
  EXPECT_EQ(steps[1]["title"], "Placing TUNDREL elements");
  EXPECT_EQ(steps[1]["result"], 0);
  EXPECT_EQ(steps[2]["title"], "Placing TUNDREL mesh elements");
  // Alpha's model files are plain text made by the folder tree, so reading the terrain must fail.
  EXPECT_NE(steps[2]["result"], 0) << "the project's terrain model is no 3DS file";
  EXPECT_EQ(steps[3]["title"], "Placing TUNDREL elements");
  EXPECT_EQ(steps[3]["result"], 0);
}

// The package's georeference after the run: asked for only when it replaces the project's place.
struct GeoLocationCase {
  const char* name;
  double projectLatitude;  // 0: the project has no place yet
  int answer;              // the Overwrite Confirmation's button, 0 when it must not be asked
  double latitudeAfter;
};

// Joins the command's fixture to the parameter, so every case starts with the same projects and
// settings.
class ImportGeoLocationTest : public ImportMapCommandTest, public ::testing::WithParamInterface<GeoLocationCase> {};

TEST_P(ImportGeoLocationTest, WritesThePackagesPlaceAfterTheRun) {
  const GeoLocationCase& c = GetParam();
  // Written before the run, with latitude, longitude and coordinate system, so that all of them
  // are there to be taken over.
  WriteFile(sim::Settings().home + "/Tundrel/Alpha/3D-modell/Lokalt nullpunkt.txt",
            "Global lat: 59.91\nGlobal lon: 10.75\nKoordinatsystem: EUREF89 UTM32\n");
  sim::TheGeoLocation().record.latitude = c.projectLatitude;
  std::vector<json> steps = {ImportMap({Cell(1, 1), Click(1)}), Dialog(32508, {Click(1)})};
  // The question is scripted only where it is expected. Since Run() requires that every step is
  // used, a question that fails to appear fails the test.
  if (c.answer != 0) steps.push_back(Dialog(32510, {Click(c.answer)}));
  Run(steps);
  EXPECT_EQ(sim::TheGeoLocation().record.latitude, c.latitudeAfter);
  // The coordinate system must go with the latitude: it is written when the package's 59.91 is
  // taken over and stays empty when the project keeps 60.5.
  EXPECT_EQ(sim::TheGeoLocation().record.crsName.ToUtf8(), c.latitudeAfter == 59.91 ? "EUREF89 UTM32" : "");
}

// GoogleTest calls this to show a parameter in its messages. Without it, the struct would be
// printed as raw bytes.
void PrintTo(const GeoLocationCase& c, std::ostream* out) { *out << c.name; }
// GoogleTest allows only letters, digits and underscores in these names, which is why the cases
// are named with underscores.
INSTANTIATE_TEST_SUITE_P(Answers, ImportGeoLocationTest,
                         ::testing::Values(GeoLocationCase{"not_located_written_at_once", 0, 0, 59.91},
                                           GeoLocationCase{"located_yes_overwrites", 60.5, 1, 59.91},
                                           GeoLocationCase{"located_no_keeps_it", 60.5, 2, 60.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImportMapCommandTest, SettingsGoIntoTheObjectsOfTheirCategory) {
  HostHeapPtr<terrain_import_ini> record = NewOnHostHeap<terrain_import_ini>();  // too large for the stack
  ASSERT_NE(record, nullptr);
  terrain_import_ini& settings = *record;
  settings.set_defaults();
  // The tens tell the attribute and the units the category, so a value that lands in the wrong
  // place can be recognised. The fill of category 2 is 22 and its layer 72.
  for (short k = 0; k < CategoryCount; ++k) {
    // Every category is included except 1, so that the object of category 1 below meets a setting
    // that is switched off.
    settings.ini_import[k] = k != 1;
    settings.pen[k] = static_cast<Int16>(10 + k);
    settings.fill[k] = static_cast<Int16>(20 + k);
    settings.fillpen[k] = static_cast<Int16>(30 + k);
    settings.bckgrnd[k] = static_cast<Int16>(40 + k);
    settings.surface[k] = static_cast<Int16>(50 + k);
    settings.surface_2[k] = static_cast<Int16>(60 + k);
    settings.layer[k] = static_cast<Int16>(70 + k);
  }
  settings.customs_2d_pen = 8;
  settings.customs_2d_layer = 4;
  settings.customs_surroundings_pen = 6;
  settings.customs_surroundings_layer = 5;
  std::vector<import_object> objects(4);
  objects[0].type = 2;
  objects[1].type = 1;  // not included: a state the dialogs do not make
  objects[2].type = BaseMapCategory;
  objects[3].type = SurroundingsCategory;
  // Takes each object's attributes from the settings of its type. The objects are chosen to cover
  // an included category, one that is not included, the base map and the surroundings.
  ApplyProjectSettings(settings, objects);

  auto attributes = [](const import_object& o) {
    return std::vector<int>{o.pen, o.fill, o.fillpen, o.bckgrnd, o.surface, o.surface_2, o.layer};
  };
  EXPECT_EQ(attributes(objects[0]), (std::vector<int>{12, 22, 32, 42, 52, 62, 72}));
  // An object of a category that is not included still gets its attributes. The mismatch leads
  // only to the warning checked below.
  EXPECT_EQ(attributes(objects[1]), (std::vector<int>{11, 21, 31, 41, 51, 61, 71}));
  // The base map and the surroundings have settings for pen and layer only, so their other five
  // attributes keep the default 1.
  EXPECT_EQ(attributes(objects[2]), (std::vector<int>{8, 1, 1, 1, 1, 1, 4}));
  EXPECT_EQ(attributes(objects[3]), (std::vector<int>{6, 1, 1, 1, 1, 1, 5}));
  EXPECT_EQ(Report(), std::vector<std::string>{"Internal error warning: MenuImportMap() / t_scan->user_selection[] "
                                               "fill from invalid t_config_minor->ini_import[]"});
}

// Ends the dialog at a click on any item and ignores other messages, so the dialogs can be shown
// without the code that normally fills them.
short CloseOnClick(short message, short, short, DGUserData, DGMessageData) { return message == DG_MSG_CLICK ? 1 : 0; }

// The import's smaller dialogs in both languages: their titles and texts as the resources hold them.
TEST_F(ImportMapCommandTest, DialogTextsInBothLanguages) {
  // One item's text in both languages. "XXX" and "proj_name" are what the resources hold. In a
  // real run the command replaces them, as with the error count "1" and the project name "Alpha"
  // in the tests above.
  struct Text {
    int item;
    const char* english;
    const char* norwegian;
  };
  const struct {
    int englishId;
    const char* english;
    const char* norwegian;
    std::vector<Text> texts;
  } dialogs[] = {
      {32505, "Delete Imported Projects", "Slett importerte prosjekter",
       {{1, "Yes", "Ja"},
        {2, "No", "Nei"},
        {3,
         "If you hit the Yes button, the program deletes all those imported projects you marked with a filled "
         "checkbox. Are you sure you want that?",
         "Hvis du trykker på Ja -knappen, sletter programmet alle de importerte prosjektene du har merket med en fylt "
         "avmerkingsboks. Er du sikker på at du vil det?"}}},
      {32506, "Delete Error", "Slett feil",
       {{1, "OK", "OK"},
        {2, "The Delete process encountered", "Slettingsprosessen oppdaget"},
        {3, "XXX", "XXX"},
        {4, "error(s).", "feil."},
        {5, "Possibly, some project folder(s) still exist.", "Muligens finnes det fortsatt noen prosjektmapper."}}},
      {32509, "Import Error", "Importfeil",
       {{1, "OK", "OK"},
        {2,
         " This import process already failed. The Tundrel add-on did not import the project because its name "
         "already exists. If you wish to import a project with this name, please delete it from the imported projects "
         "first.",
         "Denne importprosessen mislyktes allerede. Tundrel-tillegget importerte ikke prosjektet fordi navnet allerede "
         "eksisterer. Hvis du ønsker å importere et prosjekt med dette navnet, må du først slette det fra de "
         "importerte prosjektene."}}},
      {32510, "Overwrite Confirmation", "Bekreft Overskrivning",
       {{1, "Yes", "Ja"},
        {2, "No", "Nei"},
        {3, "Overwriting the project's geographic location.", "Overskriver prosjektets geografiske plassering."},
        {4, "Do you want to overwrite \"Location Settings\"?", "Vil du overskrive \"Location Settings\"?"},
        {5, "(It is recommended to click on Yes)", "(Anbefalt å trykke Ja)"}}},
      {32508, "Project Import Settings", "Innstillinger for prosjektimport",
       {{1, "OK", "OK"},
        {2, "Cancel", "Avbryt"},
        {3, "proj_name", "proj_name"},
        {4, "Reset to default values", "Tilbakestill til standardverdier"},
        {18, "Terrain", "Terreng"},
        {19, "Houses", "Bygning"},
        {20, "Roads", "Veg"},
        {21, "Fences", "Gjerder"},
        {22, "Custom", "Objekter"},
        {23, "Water", "Vann"},
        {24, "Vegetation", "Vegetasjon"},
        {106, "2D data", "2D data"},
        {112, "Surroundings", "Omgivelser"}}},
  };
  const GSResModule module = ACAPI_GetOwnResModule();
  for (const auto& dialog : dialogs) {
    for (bool norwegian : {false, true}) {
      // 32505 is the English dialog and 32525 the Norwegian one. The highest id is 32530, which
      // still fits the short passed to DGModalDialog.
      const int id = dialog.englishId + (norwegian ? 20 : 0);
      SCOPED_TRACE(id);
      sim::TheDialogs().log.clear();
      // The dialog is opened directly here and not by a menu command, so its step has to be queued
      // for the user beforehand.
      sim::TheUser().Push(Dialog(id, {Click(1)}));
      DGModalDialog(module, short(id), module, CloseOnClick, 0);
      ASSERT_FALSE(sim::TheUser().Failed()) << sim::TheUser().Error();
      ASSERT_EQ(sim::TheDialogs().log.size(), 1u);
      const json& shown = sim::TheDialogs().log[0];
      EXPECT_EQ(shown["title"], norwegian ? dialog.norwegian : dialog.english);
      // The log keys the texts by item number written as text.
      for (const Text& text : dialog.texts)
        EXPECT_EQ(shown["texts"][std::to_string(text.item)], norwegian ? text.norwegian : text.english) << text.item;
    }
  }
}

TEST_F(ImportMapCommandTest, SmallDialogsAnswer) {
  Int32 answer = 0;
  // The dialog's return value only says that it closes. Which button was pressed comes back
  // through the pointer passed as user data: 1 for Yes and 2 for No.
  EXPECT_EQ(OverwriteConfirmationDialogCallback(DG_MSG_CLICK, 1, 1, reinterpret_cast<DGUserData>(&answer), 0), 1);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(OverwriteConfirmationDialogCallback(DG_MSG_CLICK, 1, 2, reinterpret_cast<DGUserData>(&answer), 0), 1);
  EXPECT_EQ(answer, 2);
  // A return value of 0 keeps the dialog open, which opening it must do.
  EXPECT_EQ(OverwriteConfirmationDialogCallback(DG_MSG_INIT, 1, 0, reinterpret_cast<DGUserData>(&answer), 0), 0);
  EXPECT_EQ(ImportErrorDialogCallback(DG_MSG_CLICK, 1, 1, 0, 0), 1);
  // Only item 1, the OK button, closes this dialog. Item 2 is its text, and a click there must do
  // nothing.
  EXPECT_EQ(ImportErrorDialogCallback(DG_MSG_CLICK, 1, 2, 0, 0), 0);
}

}  // namespace

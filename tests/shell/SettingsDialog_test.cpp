/*
 * Drives the terrain settings dialog as a user would and checks what reaches the settings file. A
 * test passes a list of actions to RunSettings, which runs the menu command and returns the
 * dialog's record: values, texts, hidden items and refused calls. The saved file is then searched
 * for single records. A file written before the run supplies the loaded values, and without OK the
 * file must stay as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "InputOutput/File.hpp"
#include "shell/SettingsCommand.hpp"
#include "sim/Dialogs.hpp"
#include "sim/ScriptedUser.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Starts the add-on for each test and wraps a scripted run of the Settings command.
class SettingsDialogTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    StartAddOn();
  }
  // Runs the Settings command with the user's actions in its dialog, then the steps that follow.
  json RunSettings(const json& actions, const json& later = json::array(), Int16 menuId = 32503) {
    // The dialog step comes first, and the later steps, such as folder chooser answers, are used
    // in the order given. The expected dialog id is taken from the current language, so set the
    // language before calling.
    std::vector<json> steps{{{"dialog", {{"id", DialogId()}, {"actions", actions}}}}};
    steps.insert(steps.end(), later.begin(), later.end());
    RunScripted(menuId, steps);
    // The dialog is recorded when it closes, after the choosers it opened.
    json shown;
    // Goes through the entire log and keeps the last modal entry, so runs of an earlier dialog in
    // the same test do not matter. Without such an entry the result is a null value.
    for (const json& record : sim::TheDialogs().log) {
      if (record["kind"] == "modal") shown = record;
    }
    return shown;
  }
  // The language setting picks the dialog, not the menu id that opened it.
  int DialogId() const { return sim::Settings().language == "NOR" ? 32522 : 32502; }
  // Pass the record with its brackets: "[pen_terrain=1]" cannot match inside "[pen_terrain=11]",
  // while the bare text would.
  bool Saved(const std::string& record) const { return ReadFile(UserSettingsFile()).find(record) != std::string::npos; }
};

TEST_F(SettingsDialogTest, NumberFieldsAndPickersFollowEachOther) {
  // Linked controls are tried from either side for some pairs. In the main block the picker's item
  // is the field's plus 28, as in 32 and 60 or 59 and 87.
  const struct {
    int changed;
    int twin;
  } pairs[] = {{32, 60}, {60, 32}, {38, 66}, {39, 67}, {53, 81}, {59, 87}, {87, 59},
               {108, 109}, {109, 108}, {114, 115}, {115, 114}};
  json actions = json::array();
  // Every pair gets its own value, so a control that took its value from the wrong partner would
  // show. Counting from 10, pair 32 and 60 gets 10, then 60 and 32 overwrites it with 11, which is
  // why pen_terrain is saved as 11.
  int value = 10;
  for (const auto& p : pairs) {
    actions.push_back({{"set", p.changed}, {"value", value}});
    actions.push_back({{"expect", p.twin}, {"value", value}});
    ++value;
  }
  // A picker without a twin changes nothing else.
  actions.push_back({{"set", 88}, {"value", 77}});
  // 11 is what the second pair left in item 60, so setting 88 must not have reached it.
  actions.push_back({{"expect", 60}, {"value", 11}});
  actions.push_back({{"click", 1}});
  json dialog = RunSettings(actions);
  EXPECT_EQ(dialog["closed_by"], 1);
  EXPECT_EQ(dialog["refused"], json::array());
  EXPECT_TRUE(Saved("[pen_terrain=11]"));
  EXPECT_TRUE(Saved("[pen_vegetation=12]"));
  EXPECT_TRUE(Saved("[bckgrnd_vegetation=16]"));
  EXPECT_TRUE(Saved("[customs_2d_pen=18]"));
  EXPECT_TRUE(Saved("[customs_surroundings_pen=20]"));
  EXPECT_TRUE(Saved("[surface_terrain=77]"));
}

TEST_F(SettingsDialogTest, OkSavesTheDialogsValues) {
  json dialog = RunSettings({{{"click", 26}},
                             {{"set", 113}, {"value", 1}},
                             {{"set", 95}, {"value", 4}},
                             {{"set", 46}, {"value", 300}},
                             {{"click", 1}}});
  // The record's values are keyed by item number as text.
  EXPECT_EQ(dialog["values"]["26"], 1);
  EXPECT_TRUE(Saved("[include_houses=1]"));
  EXPECT_TRUE(Saved("[include_customs_surroundings=1]"));
  EXPECT_TRUE(Saved("[layer_terrain=4]"));
  EXPECT_TRUE(Saved("[fillpen_terrain=255]"));  // the field holds 0 to 255
  EXPECT_TRUE(Report().empty());
}

// Cancel must neither rewrite an existing file nor create one that was absent; both cases are run.
TEST_F(SettingsDialogTest, CancelLeavesTheFileAsItWas) {
  WriteUserSettings("[pen_terrain=3]");
  RunSettings({{{"set", 32}, {"value", 5}}, {{"click", 26}}, {{"click", 2}}});
  EXPECT_EQ(ReadFile(UserSettingsFile()), "[pen_terrain=3]");
  fs::remove(UserSettingsFile());
  RunSettings({{{"set", 32}, {"value", 5}}, {{"click", 2}}});
  EXPECT_FALSE(fs::exists(UserSettingsFile()));
}

// Gives the form in which the folder is saved: two uppercase hex digits per byte, so "/" becomes
// 2F.
std::string Hex(const std::string& bytes) {
  std::string hex;
  // Taking each byte as unsigned matters for non-ASCII letters: a negative char would index
  // outside the digit string.
  for (unsigned char c : bytes) hex += "0123456789ABCDEF"[c >> 4], hex += "0123456789ABCDEF"[c & 15];
  return hex;
}

TEST_F(SettingsDialogTest, FolderLockAndChooser) {
  // The two escaped bytes are one letter in UTF-8, so the path is one byte longer than it has
  // letters.
  std::string maps = TestFolder() + "/Kart \xC3\xB8";
  fs::create_directories(maps);
  // Item 103 is the folder field, 102 opens the chooser and 104 is the lock, whose image is 32731
  // when locked and 32732 when unlocked. The two clicks on 102 use up the two folder steps in
  // order: the null one cancels, the second returns the new folder.
  json dialog = RunSettings(
      {{{"expect", 103}, {"enabled", false}, {"image", 0}},
       {{"expect", 104}, {"image", 32731}},
       {{"click", 102}},  // cancelled: nothing changes
       {{"expect", 103}, {"text", sim::Settings().home + "/Tundrel"}},
       {{"click", 102}},  // the chooser sets the field even while it is locked
       {{"expect", 103}, {"text", maps}, {"enabled", false}},
       {{"click", 104}},
       {{"expect", 103}, {"enabled", true}},
       {{"expect", 104}, {"image", 32732}},
       {{"click", 104}},
       {{"expect", 103}, {"enabled", false}},
       {{"expect", 104}, {"image", 32731}},
       {{"click", 1}}},
      {{{"folder", nullptr}}, {{"folder", maps}}});
  EXPECT_EQ(dialog["texts"]["103"], maps);
  EXPECT_TRUE(Saved("[user_import_folder=" + Hex(maps) + "]"));

  // Unlocked, the user types the folder.
  RunSettings({{{"click", 104}}, {{"text", 103}, {"value", "/typed"}}, {{"click", 1}}});
  EXPECT_TRUE(Saved("[user_import_folder=2F7479706564]"));
}

// A saved folder longer than the dialog's field is kept as saved at OK unless the user edits the
// field; the user is told that the dialog cannot show it.
TEST_F(SettingsDialogTest, AFolderTooLongForTheFieldIsKeptUnlessEdited) {
  // One slash and 700 letters make the 701 characters named in the report, while the field shows
  // 600 of them. Saving the field's text unconditionally would cut the folder short.
  const std::string folder = "/" + std::string(700, 'k');
  WriteUserSettings("[pen_roads=4][user_import_folder=" + Hex(folder) + "]");
  json dialog = RunSettings({{{"click", 1}}});
  EXPECT_EQ(dialog["texts"]["103"].get<std::string>().size(), 600u) << "the field holds what it can";
  // OK without an edit writes the loaded folder, not the shortened text on the screen.
  EXPECT_TRUE(Saved("[user_import_folder=" + Hex(folder) + "]"));
  EXPECT_EQ(Report(), std::vector<std::string>{"Error point: TUNDREL / MenuTerrainSettingsOpen() / user_import_folder "
                                               "is too long for the dialog (701 characters): it is kept as it is "
                                               "unless the field is edited"});
  // Edited, the field's text is the folder.
  RunSettings({{{"click", 104}}, {{"text", 103}, {"value", "/short"}}, {{"click", 1}}});
  EXPECT_TRUE(Saved("[user_import_folder=" + Hex("/short") + "]"));
}

TEST_F(SettingsDialogTest, LockedFolderCannotBeTyped) {
  // Calls RunMenuCommand directly because the script is meant to fail: typing into the locked
  // field stops it before the click on OK.
  RunMenuCommand(32503, {{{"dialog", {{"id", 32502}, {"actions", {{{"text", 103}, {"value", "/x"}}, {{"click", 1}}}}}}}});
  EXPECT_EQ(sim::TheUser().Error(),
            "dialog 32502 \"Terrain Import Settings\": the user cannot reach item 103: it is disabled");
  // The script never got to OK, so nothing was saved.
  EXPECT_FALSE(fs::exists(UserSettingsFile()));
}

// A value survives OK even if its control is hidden, as item 110 is, or if no action touches it.
// Only surface_2_houses, shown in item 117, is changed here, from 3 to 8.
TEST_F(SettingsDialogTest, HiddenAndUnshownValuesAreSavedAsLoaded) {
  WriteUserSettings("[customs_2d_layer=7][surface_2_terrain=2][surface_2_houses=3][surface_2_roads=4]"
                "[surface_2_vegetation=6]");
  json dialog = RunSettings({{{"expect", 110}, {"visible", false}, {"value", 7}},
                             {{"expect", 117}, {"value", 3}},
                             {{"set", 117}, {"value", 8}},
                             {{"click", 1}}});
  EXPECT_EQ(dialog["hidden"], json({110}));
  EXPECT_TRUE(Saved("[customs_2d_layer=7]"));
  EXPECT_TRUE(Saved("[surface_2_houses=8]"));
  EXPECT_TRUE(Saved("[surface_2_terrain=2]"));
  EXPECT_TRUE(Saved("[surface_2_roads=4]"));
  EXPECT_TRUE(Saved("[surface_2_vegetation=6]"));
  // This record was not in the file written above, and it is saved with the value 0.
  EXPECT_TRUE(Saved("[surface_2_water=0]"));
}

// Switches the language after the add-on has started, so the dialog's language is looked up at
// each opening.
TEST_F(SettingsDialogTest, ToolTipsInBothLanguages) {
  json english = RunSettings({{{"click", 2}}});
  EXPECT_EQ(english["tool_tips"], json({{"89", "Wall"}, {"117", "Roof"}}));
  sim::TheDialogs().log.clear();
  sim::Settings().language = "NOR";
  json norwegian = RunSettings({{{"click", 2}}});
  EXPECT_EQ(norwegian["id"], 32522);
  EXPECT_EQ(norwegian["title"], "Innstillinger for terrengimport");
  EXPECT_EQ(norwegian["texts"]["2"], "Avbryt");
  EXPECT_EQ(norwegian["tool_tips"], json({{"89", "Vegg"}, {"117", "Tak"}}));
}

// Both ids give dialog 32502 because the language stays the same; 32523 alone does not bring up
// the other language's dialog.
TEST_F(SettingsDialogTest, BothLanguagesMenuIdsOpenTheDialog) {
  for (Int16 menuId : {32503, 32523}) {
    SCOPED_TRACE(menuId);
    sim::TheDialogs().log.clear();
    json dialog = RunSettings({{{"click", 1}}}, json::array(), menuId);
    EXPECT_EQ(dialog["id"], 32502);
  }
}

TEST_F(SettingsDialogTest, ReturnKeyStaysInEditFields) {
  // Calls the callback directly, with this context passed as its user data, to cover all item
  // numbers from 1 to 117 without opening a dialog.
  TerrainSettingsContext context;
  for (short item = 1; item <= 117; ++item) {
    // The items that take typed text: 32 to 59, the folder field and the two separate pen fields.
    // For these the callback answers 0 to the Return key, for the rest 1.
    bool editField = (item >= 32 && item <= 59) || item == 103 || item == 108 || item == 114;
    EXPECT_EQ(TerrainSettingsDialogCallback(DG_MSG_RETURNKEY, 1000, item, reinterpret_cast<DGUserData>(&context), 0),
              editField ? 0 : 1)
        << item;
  }
  // Return in a picker presses OK, and OK saves.
  RunSettings({{{"return", 32}}, {{"return", 60}}});
  EXPECT_TRUE(fs::exists(UserSettingsFile()));
}

TEST_F(SettingsDialogTest, LoadAndSaveFailuresAreReported) {
  // Fails the loading. The command then reports the complete chain of steps and opens no dialog,
  // yet still returns NoError to the host.
  Faults().FailAt("IO::File::GetDataLength", 1, IO::AccessDenied);
  EXPECT_EQ(RunMenuCommand(32503), NoError);
  ASSERT_EQ(Report().size(), 1u);
  EXPECT_EQ(Report()[0],
            "Error point: TUNDREL / MenuTerrainSettingsOpen() / t_config->init() / terrain_import_ini::init_loader() / "
            "MiniIniConfigRead# IO::File::GetDataLength *" + std::to_string(IO::AccessDenied) +
                ":AccessDenied:Access to file or file data is denied.*");
  EXPECT_TRUE(sim::TheDialogs().log.empty());

  // Fails the last part of saving instead. The report is not cleared in between, so this message
  // is the second one.
  Faults().FailAt("IO::FileSystem::Move", 1, APIERR_GENERAL);
  RunSettings({{{"click", 1}}});
  ASSERT_EQ(Report().size(), 2u);
  EXPECT_EQ(Report()[1], "Error point: TUNDREL / MenuTerrainSettingsOpen() / t_config->save() / "
                         "terrain_import_ini::save() / IO::FileSystem::Move *" +
                             std::to_string(APIERR_GENERAL) + ":APIERR_GENERAL:General error code.*");
  // A failed move must not leave a settings file behind.
  EXPECT_FALSE(fs::exists(UserSettingsFile()));
}

// If a picker could not be set up, its missing value must not overwrite the number field it is
// paired with.
TEST_F(SettingsDialogTest, RefusedPickersAreNotLookedAt) {
  Faults().FailAt("ACAPI_SetUserControlCallback", 1, APIERR_GENERAL);
  // Only the first registration fails, so item 60 is the single refusal in the record.
  json dialog = RunSettings({{{"click", 1}}});
  // The pen picker of the terrain was refused: it holds no value, and the number field is what is saved.
  EXPECT_EQ(dialog["refused"], json({"DGSetItemValLong 60: not a value item"}));
  EXPECT_TRUE(Saved("[pen_terrain=1]"));
}

}  // namespace

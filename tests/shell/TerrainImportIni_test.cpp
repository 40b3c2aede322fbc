/*
 * Checks how the terrain import settings are read, saved and copied, using real files of
 * [key=value] records. init() reads the defaults beside the add-on, lays the user's copy over them
 * and settles the import folder; save() writes the user's copy by way of a ".new" file that is
 * moved into place. Faults are injected at the nth call of a host operation, so several tests
 * depend on the order in which init() and save() make their calls. Failures show either in
 * error_text, with a false result, or as report lines while the call still succeeds.
 */
#include "shell/TerrainImportIni.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "GSRoot/Exceptions.hpp"
#include "InputOutput/File.hpp"
#include "InputOutput/FileSystem.hpp"
#include "shell/HostHeap.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"

namespace {

namespace fs = std::filesystem;

// Each test starts with its own copy of the shipped defaults, which it may overwrite or delete,
// and with a config on which init() has not been called yet, so that the files can be prepared
// first.
class TerrainImportIniTest : public AddOnTest {
protected:
  void SetUp() override {
    // The base is set up first and torn down last, so the config lives entirely within the span in
    // which the host watches its memory.
    AddOnTest::SetUp();
    // The add-on lies in the test's folder, with defaults of the test's own beside it.
    sim::TheAddOn().path = TestFolder() + "/Tundrel.so";
    WriteDefaults(ReadFile(AddOnFolder() + "/terrainsettings.txt"));
    config = NewOnHostHeap<terrain_import_ini>();
    ASSERT_NE(config, nullptr);
  }
  // The settings are host memory, given back before the host counts what is left.
  void TearDown() override {
    config.reset();
    AddOnTest::TearDown();
  }
  void WriteDefaults(const std::string& bytes) { WriteFile(TestFolder() + "/terrainsettings.txt", bytes); }
  // What init() falls back to when neither file gives a usable folder.
  std::string DefaultImportFolder() const { return sim::Settings().home + "/Tundrel"; }
  std::string Folder() const { return config->user_import_folder.ToUtf8(); }
  void SetFolder(const std::string& utf8) { config->user_import_folder = GS::UniString(utf8.c_str(), GS::CC_UTF8); }

  HostHeapPtr<terrain_import_ini> config;
};

TEST_F(TerrainImportIniTest, DefaultsFileOnly) {
  WriteDefaults("[pen_roads=7]");
  ASSERT_TRUE(config->init()) << config->error_text;
  // Category 2 is roads; the other tests likewise use 0 for terrain, 1 for houses and 5 for water.
  EXPECT_EQ(config->pen[2], 7);
  // An object on which init() is never called keeps its built-in defaults, which serve here as the
  // yardstick for the pens the file does not name.
  HostHeapPtr<terrain_import_ini> builtIn = NewOnHostHeap<terrain_import_ini>();
  for (int c = 0; c < CategoryCount; ++c) {
    SCOPED_TRACE(c);
    EXPECT_FALSE(config->ini_import[c]);
    if (c != 2) {
      EXPECT_EQ(config->pen[c], builtIn->pen[c]);
    }
    EXPECT_EQ(config->fill[c], 1);
    EXPECT_EQ(config->fillpen[c], 1);
    EXPECT_EQ(config->bckgrnd[c], 0);
    EXPECT_EQ(config->surface[c], 0);
    EXPECT_EQ(config->surface_2[c], 0);
    EXPECT_EQ(config->layer[c], 1);
  }
  EXPECT_EQ(config->customs_2d_pen, 1);
  EXPECT_EQ(config->customs_surroundings_layer, 1);
  // No folder anywhere: the default import folder, made when missing.
  EXPECT_EQ(Folder(), DefaultImportFolder());
  EXPECT_TRUE(fs::is_directory(DefaultImportFolder()));
  // init() makes the folder for the user's settings as well, although nothing has been saved yet.
  EXPECT_TRUE(fs::is_directory(UserSettingsFolder()));
}

// The user's copy over the defaults: its own keys win, the others stay as the defaults give them.
TEST_F(TerrainImportIniTest, TheUserCopyOverTheDefaults) {
  const struct {
    const char* name;
    const char* defaults;
    const char* userCopy;  // null: none
    Int16 penRoads;
    bool houses, water;
  } cases[] = {
      {"defaults only", "[pen_roads=7][include_houses=1]", nullptr, 7, true, false},
      {"only its keys", "[pen_roads=7][include_houses=1]", "[include_water=1]", 7, true, true},
      {"its value wins", "[pen_roads=7]", "[pen_roads=3]", 3, false, false},
      {"an empty copy", "[pen_roads=7]", "", 7, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy left by the case before would be laid over this case's defaults.
    fs::remove(UserSettingsFile());
    WriteDefaults(c.defaults);
    if (c.userCopy != nullptr) WriteUserSettings(c.userCopy);
    // The same config is used for every case, so init() has to start afresh each time: houses,
    // true in the second case, must be false again in the third.
    ASSERT_TRUE(config->init());
    EXPECT_EQ(config->pen[2], c.penRoads);
    EXPECT_EQ(config->ini_import[1], c.houses);
    EXPECT_EQ(config->ini_import[5], c.water);
  }
}

TEST_F(TerrainImportIniTest, MissingDefaultsFailInit) {
  fs::remove(TestFolder() + "/terrainsettings.txt");
  // The defaults file is required, whereas a missing user's copy is no error.
  EXPECT_FALSE(config->init());
  EXPECT_STREQ(config->error_text,
               ("terrain_import_ini::init_loader() / MiniIniConfigRead# IO::File::GetDataLength *" +
                std::to_string(IO::FileNotFound) + ":FileNotFound:File is not found, connection failed.*")
                   .c_str());
}

TEST_F(TerrainImportIniTest, ValuesAsRead) {
  const struct {
    const char* name;
    const char* file;
    // Digits are read up to the first other character, so 12abc gives 12. Without digits, or
    // outside 16 bits, the default of 1 stays: -32768 is still taken, 32768 is not.
    Int16 penTerrain;
    // Any number other than 0 that can be read sets an include flag, so 2 counts as true.
    bool houses;
    Int16 fillRoads;
  } cases[] = {
      {"plain", "[pen_terrain=12]", 12, false, 1},
      {"leading blanks", "[pen_terrain= 12]", 12, false, 1},
      {"digits then junk", "[pen_terrain=12abc]", 12, false, 1},
      {"no digits", "[pen_terrain=abc]", 1, false, 1},
      {"sign", "[pen_terrain=-3]", -3, false, 1},
      {"lowest 16-bit", "[pen_terrain=-32768]", -32768, false, 1},
      {"above 16 bits", "[pen_terrain=32768]", 1, false, 1},
      {"far above", "[pen_terrain=99999999999999999999]", 1, false, 1},
      {"include 2 sets the flag", "[include_houses=2]", 1, true, 1},
      {"include out of 32 bits", "[include_houses=4294967296]", 1, false, 1},
      {"later record wins", "[fill_roads=1][fill_roads=9]", 1, false, 9},
      {"keys are case-sensitive", "[PEN_terrain=5][Fill_roads=4]", 1, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDefaults(c.file);
    ASSERT_TRUE(config->init());
    EXPECT_EQ(config->pen[0], c.penTerrain);
    EXPECT_EQ(config->ini_import[1], c.houses);
    EXPECT_EQ(config->fill[2], c.fillRoads);
  }
}

TEST_F(TerrainImportIniTest, FolderHexCases) {
  const struct {
    // Each pair of digits is one byte of UTF-8 in either letter case: 43 is 'C' and 3A is ':', so
    // 433A gives "C:".
    const char* hex;
    std::string folder;    // empty: the default import folder
    // A value is refused whole, never used in part: 433 has an odd digit, 2F4BC3 ends inside a
    // two-byte letter, and FF occurs nowhere in UTF-8.
    const char* problem;   // why the value is not taken, when it is not
  } cases[] = {
      {"433A", "C:", nullptr},
      {"433a", "C:", nullptr},
      {"2F746D702F4B617274", "/tmp/Kart", nullptr},
      {"2F4B61727420C3B8", "/Kart \xC3\xB8", nullptr},
      {"433", "", "is not whole pairs of hexadecimal digits"},
      {"43ZZ", "", "is not whole pairs of hexadecimal digits"},
      {"4G", "", "is not whole pairs of hexadecimal digits"},
      // Read and saved again, these would change the folder without a word.
      {"2F4B00617274", "", "holds a zero byte"},
      {"2F4BC3", "", "is not UTF-8"},
      {"2FFF4B", "", "is not UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    // Report lines pile up from case to case, and the check below expects exactly this case's
    // line.
    sim::TheOutput().report.clear();
    WriteDefaults(std::string("[user_import_folder=") + c.hex + "]");
    // A folder that cannot be used does not fail init(); it is reported and replaced by the
    // default.
    ASSERT_TRUE(config->init());
    EXPECT_EQ(Folder(), c.folder.empty() ? DefaultImportFolder() : c.folder);
    if (c.problem == nullptr) {
      EXPECT_TRUE(Report().empty());
    } else {
      EXPECT_EQ(Report(), std::vector<std::string>{std::string("Error point: TUNDREL / terrain_import_ini::init() / "
                                                               "the saved user_import_folder ") +
                                                   c.problem + ": the default import folder is used"});
    }
  }
  // Room for two characters and the terminator: 4142 just fits, while 414243 would need a fourth
  // byte, so it is refused and leaves an empty string instead of a shortened one.
  char bytes[3];
  EXPECT_FALSE(HexToString("414243", bytes, sizeof bytes));
  EXPECT_STREQ(bytes, "");
  EXPECT_TRUE(HexToString("4142", bytes, sizeof bytes));
  EXPECT_STREQ(bytes, "AB");
  char hex[7];
  // The literal is split because "\xFFa" would be read as one longer escape. The byte FF must come
  // out as two digits even where char is signed. Three bytes give six digits, and the terminator
  // fills the seventh place.
  StringToHex("\x01\xFF" "a", hex);
  EXPECT_STREQ(hex, "01FF61");
}

TEST_F(TerrainImportIniTest, SaveWritesEveryKeyInOrder) {
  ASSERT_TRUE(config->init());
  config->ini_import[1] = true;
  SetFolder("C:");
  ASSERT_TRUE(config->save()) << config->error_text;
  std::string saved = ReadFile(UserSettingsFile());
  // rfind with position 0 asks whether the text begins with these records, which pins the order of
  // the keys and the \r\n after each.
  EXPECT_EQ(saved.rfind("[include_terrain=0]\r\n[include_houses=1]\r\n[include_roads=0]\r\n", 0), 0u);
  EXPECT_NE(saved.find("[customs_surroundings_layer=1]\r\n[user_import_folder=433A]\r\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(UserSettingsFile() + ".new"));

  // The shipped defaults are what the built-in defaults save as, with no folder.
  config->set_defaults();
  ASSERT_TRUE(config->save());
  // The comparison is byte for byte, so a changed built-in default, a new key or another key order
  // needs the same change in the shipped file.
  EXPECT_EQ(ReadFile(UserSettingsFile()), ReadFile(AddOnFolder() + "/terrainsettings.txt"));
}

// Every key saved with a value no other key has, and read back into its own field.
TEST_F(TerrainImportIniTest, EveryKeyRoundTripsWithItsOwnValue) {
  ASSERT_TRUE(config->init());
  // The bases lie ten apart and there are eight categories, so no two numbers are equal: pens run
  // from 10 to 17, fills from 20 to 27, and layers end at 77, below the 81 of the customs pen. A
  // key written from or read into the wrong field therefore shows.
  for (int c = 0; c < CategoryCount; ++c) {
    // A flag has only two values, so neighbouring categories are given opposite ones.
    config->ini_import[c] = c % 2 == 1;
    config->pen[c] = Int16(10 + c);
    config->fill[c] = Int16(20 + c);
    config->fillpen[c] = Int16(30 + c);
    config->bckgrnd[c] = Int16(40 + c);
    config->surface[c] = Int16(50 + c);
    config->surface_2[c] = Int16(60 + c);
    config->layer[c] = Int16(70 + c);
  }
  config->include_customs_2d = true;
  config->include_customs_surroundings = false;
  config->customs_2d_pen = 81;
  config->customs_2d_layer = 82;
  config->customs_surroundings_pen = 83;
  config->customs_surroundings_layer = 84;
  SetFolder("/kart");
  ASSERT_TRUE(config->save()) << config->error_text;

  // A second object knows nothing of the values set above and can have them only from the file.
  HostHeapPtr<terrain_import_ini> loaded = NewOnHostHeap<terrain_import_ini>();
  ASSERT_TRUE(loaded->init());
  for (int c = 0; c < CategoryCount; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(loaded->ini_import[c], c % 2 == 1);
    EXPECT_EQ(loaded->pen[c], 10 + c);
    EXPECT_EQ(loaded->fill[c], 20 + c);
    EXPECT_EQ(loaded->fillpen[c], 30 + c);
    EXPECT_EQ(loaded->bckgrnd[c], 40 + c);
    EXPECT_EQ(loaded->surface[c], 50 + c);
    EXPECT_EQ(loaded->surface_2[c], 60 + c);
    EXPECT_EQ(loaded->layer[c], 70 + c);
  }
  EXPECT_TRUE(loaded->include_customs_2d);
  EXPECT_FALSE(loaded->include_customs_surroundings);
  EXPECT_EQ(loaded->customs_2d_pen, 81);
  EXPECT_EQ(loaded->customs_2d_layer, 82);
  EXPECT_EQ(loaded->customs_surroundings_pen, 83);
  EXPECT_EQ(loaded->customs_surroundings_layer, 84);
  EXPECT_EQ(loaded->user_import_folder.ToUtf8(), "/kart");
  // Every one of the 63 keys is in the file, once.
  const std::string saved = ReadFile(UserSettingsFile());
  size_t records = 0;
  // Each record ends with these three characters, and the search goes on behind them. The 63 are
  // seven keys for each of eight categories, six for the customs data and the folder.
  for (size_t at = 0; (at = saved.find("]\r\n", at)) != std::string::npos; at += 3) ++records;
  EXPECT_EQ(records, 63u);
}

TEST_F(TerrainImportIniTest, IncludeTwoIsSavedAsOne) {
  WriteDefaults("[include_houses=2]");
  ASSERT_TRUE(config->init());
  ASSERT_TRUE(config->save());
  // The flag keeps only true or false, so the 2 from the file is not written back.
  EXPECT_NE(ReadFile(UserSettingsFile()).find("[include_houses=1]"), std::string::npos);
}

TEST_F(TerrainImportIniTest, FolderIsTrimmedAndRoundTripsAsUtf8) {
  ASSERT_TRUE(config->init());
  SetFolder("  C:\\Maps  ");
  ASSERT_TRUE(config->save());
  // save() trims the field in memory too, not just the text it writes.
  EXPECT_EQ(Folder(), "C:\\Maps");
  EXPECT_NE(ReadFile(UserSettingsFile()).find("[user_import_folder=433A5C4D617073]"), std::string::npos);

  std::string norwegian = TestFolder() + "/Kart \xC3\xB8 \xC3\x86";
  SetFolder(norwegian);
  ASSERT_TRUE(config->save());
  // The first init() made this folder. With it gone, the last check shows that the second init()
  // does not make it when the user has a folder of their own.
  fs::remove_all(DefaultImportFolder());
  HostHeapPtr<terrain_import_ini> loaded = NewOnHostHeap<terrain_import_ini>();
  ASSERT_TRUE(loaded->init());
  EXPECT_EQ(loaded->user_import_folder.ToUtf8(), norwegian);
  // A folder the user chose is never made.
  EXPECT_FALSE(fs::exists(norwegian));
  EXPECT_FALSE(fs::exists(DefaultImportFolder()));
}

TEST_F(TerrainImportIniTest, FailedSaveLeavesThePreviousFile) {
  ASSERT_TRUE(config->init());
  SetFolder("/maps");
  ASSERT_TRUE(config->save());
  const std::string before = ReadFile(UserSettingsFile());
  // A value that differs from the saved one, so a save that got through despite the fault would
  // change the file.
  config->pen[0] = 99;
  const struct {
    // The stages of a save at which it can fail: finding the folder, opening, writing and closing
    // the new file, and moving it over the old one.
    const char* operation;
    const char* textStart;
  } cases[] = {
      {"IO::File::Open", "terrain_import_ini::save() / MiniIniConfigWrite# IO::File::Open *"},
      {"IO::File::WriteBin", "terrain_import_ini::save() / MiniIniConfigWrite# IO::File::WriteBin *"},
      {"IO::File::Close", "terrain_import_ini::save() / MiniIniConfigWrite# IO::File::Close *"},
      {"IO::FileSystem::Move", "terrain_import_ini::save() / IO::FileSystem::Move *"},
      {"IO::FileSystem::GetSpecialLocation",
       "terrain_import_ini::save() / IO::FileSystem::CommonDocuments path does not exist ???"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    Faults().FailAt(c.operation, 1, IO::WriteError);
    EXPECT_FALSE(config->save());
    // Only the beginning is compared, because the error's number and text follow the star.
    EXPECT_EQ(std::string(config->error_text).rfind(c.textStart, 0), 0u) << config->error_text;
    EXPECT_EQ(ReadFile(UserSettingsFile()), before);
    EXPECT_FALSE(fs::exists(UserSettingsFile() + ".new"));
  }
}

// The user's file that could not be read is not lost at the next save: it is kept beside the new one.
TEST_F(TerrainImportIniTest, AnUnreadableUserCopyIsKeptAsideAtTheSave) {
  const std::string before = "[pen_roads=4]\r\n[user_import_folder=2F6D696E65]\r\n";
  WriteUserSettings(before);
  // In the second round the first name is already taken, so the file goes to ".unreadable2"
  // instead of overwriting what was kept earlier.
  for (const std::string& aside : {UserSettingsFile() + ".unreadable", UserSettingsFile() + ".unreadable2"}) {
    SCOPED_TRACE(aside);
    sim::TheOutput().report.clear();
    Faults().FailAt("IO::File::ReadBin", 2, IO::AccessDenied);  // the defaults read, then the user's copy
    ASSERT_TRUE(config->init());
    ASSERT_EQ(Report().size(), 1u);
    EXPECT_NE(Report()[0].find("the default settings are used"), std::string::npos);
    // Nothing of the unread copy is used: its pen_roads=4 does not show, and the default of 1
    // does.
    EXPECT_EQ(config->pen[2], 1);
    config->pen[0] = 9;
    ASSERT_TRUE(config->save()) << config->error_text;
    EXPECT_EQ(ReadFile(aside), before);
    EXPECT_NE(ReadFile(UserSettingsFile()).find("[pen_terrain=9]"), std::string::npos);
    ASSERT_EQ(Report().size(), 2u);
    EXPECT_EQ(Report()[1], "Error point: TUNDREL / terrain_import_ini::save() / the settings file that could not be read "
                           "is kept as " + aside);
    // The save has just replaced the user's file, so the old bytes are put back for the next
    // round.
    WriteUserSettings(before);
  }
  // Once kept aside, a later save replaces the file as usual.
  sim::TheOutput().report.clear();
  // The save that kept the file aside also ended the memory of the failed read; otherwise this one
  // would set aside a good file and report it.
  ASSERT_TRUE(config->save());
  EXPECT_TRUE(Report().empty());
  EXPECT_FALSE(fs::exists(UserSettingsFile() + ".unreadable3"));

  // What cannot be kept aside is not replaced.
  WriteUserSettings(before);
  Faults().FailAt("IO::File::ReadBin", 2, IO::AccessDenied);
  ASSERT_TRUE(config->init());
  // The first move of such a save is the one that keeps the old file aside. When it fails, save()
  // has to stop there, since going on would overwrite the only copy of the user's settings.
  Faults().FailAt("IO::FileSystem::Move", 1, APIERR_GENERAL);
  EXPECT_FALSE(config->save());
  EXPECT_EQ(std::string(config->error_text).rfind("terrain_import_ini::save() / the settings file that could not be "
                                                  "read cannot be kept aside *", 0), 0u) << config->error_text;
  EXPECT_EQ(ReadFile(UserSettingsFile()), before);
}

TEST_F(TerrainImportIniTest, UserFolderThatCannotBeMade) {
  ASSERT_TRUE(config->init());
  // init() made this folder, so it is removed to force save() to create it again.
  fs::remove_all(UserSettingsFolder());
  Faults().FailAt("IO::FileSystem::CreateFolder", 1, IO::FolderCreationError);
  EXPECT_FALSE(config->save());
  EXPECT_STREQ(config->error_text,
               "terrain_import_ini::save() / IO::FileSystem::CommonDocuments + def_terrain_import_foldername_app path "
               "does not exist and cannot be created.");
  // The same object can save once the folder can be made; the failure before leaves nothing behind
  // that blocks it.
  ASSERT_TRUE(config->save());
  EXPECT_TRUE(fs::exists(UserSettingsFile()));
}

TEST_F(TerrainImportIniTest, TooLongFolderKeepsTheSavedOne) {
  ASSERT_TRUE(config->init());
  SetFolder("/maps");
  ASSERT_TRUE(config->save());
  HostHeapPtr<terrain_import_ini> loaded = NewOnHostHeap<terrain_import_ini>();
  ASSERT_TRUE(loaded->init());
  loaded->pen[3] = 42;
  // 895 bytes fit the file's slot; 896 do not.
  loaded->user_import_folder = GS::UniString(("/" + std::string(894, 'x')).c_str());
  ASSERT_TRUE(loaded->save());
  ASSERT_TRUE(config->init());
  EXPECT_EQ(Folder().size(), 895u);

  loaded->user_import_folder = GS::UniString(("/" + std::string(895, 'y')).c_str());
  EXPECT_FALSE(loaded->save());
  EXPECT_STREQ(loaded->error_text,
               "terrain_import_ini::save() / user_import_folder is too long to be saved (896 bytes, at most 895); the "
               "folder saved before is kept");
  // Read again from disk, the folder is still the one of 895 bytes: the longer one was neither
  // stored nor cut to fit.
  ASSERT_TRUE(config->init());
  EXPECT_EQ(config->pen[3], 42);
  EXPECT_EQ(Folder(), "/" + std::string(894, 'x'));
}

TEST_F(TerrainImportIniTest, CopyFrom) {
  HostHeapPtr<terrain_import_ini> source = NewOnHostHeap<terrain_import_ini>();
  for (int c = 0; c < CategoryCount; ++c) {
    // Only the even categories are included in the source, so the loop below also shows that "all"
    // copies the odd ones.
    source->ini_import[c] = c % 2 == 0;
    source->pen[c] = static_cast<Int16>(10 + c);
    source->layer[c] = static_cast<Int16>(20 + c);
    source->surface_2[c] = static_cast<Int16>(30 + c);
  }
  source->include_customs_2d = true;
  source->customs_2d_pen = 5;
  source->customs_2d_layer = 6;
  source->customs_surroundings_pen = 7;
  source->user_import_folder = "/source";

  // copy_from leaves the target's folder alone in both modes: this one stays "/mine", and the
  // empty one further down stays empty.
  config->user_import_folder = "/mine";
  config->copy_from(*source, true);
  for (int c = 0; c < CategoryCount; ++c) {
    EXPECT_EQ(config->ini_import[c], c % 2 == 0);
    EXPECT_EQ(config->pen[c], 10 + c);
    EXPECT_EQ(config->layer[c], 20 + c);
    EXPECT_EQ(config->surface_2[c], 30 + c);
  }
  EXPECT_TRUE(config->include_customs_2d);
  EXPECT_EQ(config->customs_2d_layer, 6);
  // The surroundings are not included in the source: their values come along with "all" all the same.
  EXPECT_EQ(config->customs_surroundings_pen, 7);
  EXPECT_EQ(config->user_import_folder.ToUtf8(), "/mine");

  // Without "all" only the categories included here take the source's values.
  HostHeapPtr<terrain_import_ini> target = NewOnHostHeap<terrain_import_ini>();
  target->ini_import[0] = true;  // terrain; roads (2) stays out
  target->include_customs_surroundings = true;
  // The source's flag now differs from the target's, which shows that the target's flags decide
  // and are not overwritten. Terrain takes pen 10; roads, included only in the source, keeps pen 1
  // instead of taking 12.
  source->ini_import[0] = false;
  target->copy_from(*source, false);
  EXPECT_TRUE(target->ini_import[0]);
  EXPECT_FALSE(target->ini_import[2]);
  EXPECT_EQ(target->pen[0], 10);
  EXPECT_EQ(target->pen[2], 1);
  EXPECT_EQ(target->layer[2], 1);
  EXPECT_FALSE(target->include_customs_2d);
  // The 2D customs are included in the source but not here, so its pen 5 is not taken.
  EXPECT_EQ(target->customs_2d_pen, 1);
  EXPECT_EQ(target->customs_surroundings_pen, 7);
  EXPECT_TRUE(target->user_import_folder.IsEmpty());
}

// Saving would replace the user's settings with the defaults: that they could not be read is told.
TEST_F(TerrainImportIniTest, UserCopyThatCannotBeReachedIsReported) {
  WriteDefaults("[pen_roads=7]");
  // The copy has to exist, or init() would have no second file to open.
  WriteUserSettings("[pen_roads=3]");
  const struct {
    const char* operation;
    // Which call of the operation within one init() fails. The second open is the user's copy,
    // after the defaults; the second location asked for is that of the user's settings, the third
    // that of the import folder. A call added to init() before these shifts the numbers.
    int call;
    const char* line;
  } cases[] = {
      {"IO::File::Open", 2, "Error point: TUNDREL / terrain_import_ini::init_loader() / MiniIniConfigRead# IO::File::Open *"},
      {"IO::FileSystem::GetSpecialLocation", 2,
       "Error point: TUNDREL / terrain_import_ini::init() / the user's settings file cannot be located *"},
      {"IO::FileSystem::GetSpecialLocation", 3,
       "Error point: TUNDREL / terrain_import_ini::init() / the default import folder cannot be located *"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " " + std::to_string(c.call));
    sim::TheOutput().report.clear();
    config->user_import_folder = GS::UniString();
    Faults().FailAt(c.operation, c.call, IO::AccessDenied);
    // None of these failures stops init(); the single report line is all that tells of them.
    ASSERT_TRUE(config->init());
    ASSERT_EQ(Report().size(), 1u);
    EXPECT_EQ(Report()[0].rfind(c.line, 0), 0u) << Report()[0];
    // A fault that was not met must not strike in the next case.
    Faults().Clear();
  }
}

TEST_F(TerrainImportIniTest, AThrowWhileSavingLeavesNoNewFile) {
  ASSERT_TRUE(config->init());
  ASSERT_TRUE(config->save());
  const std::string before = ReadFile(UserSettingsFile());
  config->pen[0] = 99;
  // Here the operation throws instead of returning an error, so the ".new" file has to be removed
  // while the exception passes through save() to the caller.
  for (const char* operation : {"IO::File::WriteBin", "IO::FileSystem::Move"}) {
    SCOPED_TRACE(operation);
    Faults().ThrowAt(operation, 1);
    EXPECT_THROW(config->save(), GS::Exception);
    EXPECT_EQ(ReadFile(UserSettingsFile()), before);
    EXPECT_FALSE(fs::exists(UserSettingsFile() + ".new"));
  }
}

}  // namespace

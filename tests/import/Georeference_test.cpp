// The georeference: the macro "Tundrel_XYZ" written anew at every import with the package's
// local origin and coordinate-system texts, and one geocoordinate object per import placed in
// its own undoable step; every failure reported and the run going on.
#include <filesystem>
#include <string>
#include <vector>

#include "import/Georeference.hpp"
#include "import/ImportFolderScan.hpp"
#include "import/Importer.hpp"
#include "import/ProviderLibrary.hpp"
#include "sim/Libraries.hpp"
#include "sim/Stories.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"
#include "support/FolderTree.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Checks the georeference at three depths: the macro's text alone, one PlaceGeolocalTag call on a
// simulated host, and a full MapInsert run that takes its values from an origin file. Lines and
// Script build a script with GeoreferenceMacroLines; the first macro test compares that text with
// spelled-out literals, and the later tests use it as their expected value. In a placement the
// macro is written first and the object placed after it, so a macro that fails stops the object.
std::vector<std::string> Lines(double x, double y, const char* height, const char* projection, const char* zone) {
  GS::Array<std::string> lines;
  const char* tooLong = nullptr;
  EXPECT_TRUE(GeoreferenceMacroLines(x, y, 0, GS::UniString(height, GS::CC_UTF8),
                                     GS::UniString(projection, GS::CC_UTF8), GS::UniString(zone, GS::CC_UTF8), &lines,
                                     &tooLong));
  return std::vector<std::string>(lines.begin(), lines.end());
}

std::string Script(double x, double y, const char* height, const char* projection, const char* zone) {
  std::string script;
  for (const std::string& line : Lines(x, y, height, projection, zone)) script += line;
  return script;
}

// The seventh line. A GDL macro hands the values after end back to its caller by position, so
// their order matters as much as their names.
const char* const EndLine = "end Tundrel_X, Tundrel_Y, Tundrel_Z, Vertical_Datum, Map_Projection, Map_Zone\n";

TEST(GeoreferenceMacroTest, TheSevenLinesHoldTheOriginAndTheTexts) {
  struct LinesCase {
    const char* what;
    double x;
    double y;
    const char* height;
    const char* projection;
    const char* zone;
    std::string script;
  };
  // The third case turns double quotes into apostrophes and drops control characters, so U, tab,
  // T, DEL, M, CR comes out as UTM and a newline inside the zone joins 3 and 2. The last shows
  // six-decimal rounding: 0.0000004 prints as 0.000000 and 0.0000006 as 0.000001, while ø passes
  // through.
  const LinesCase cases[] = {
      {"the package's place", 598000.25, 6643000.5, "NN2000", "UTM", "32",
       std::string("Tundrel_X = 598000.250000\nTundrel_Y = 6643000.500000\nTundrel_Z = 0.000000\n"
                   "Vertical_Datum=\"NN2000\"\nMap_Projection=\"UTM\"\nMap_Zone=\"32\"\n") + EndLine},
      {"an empty zone", 1, -2.5, "NN2000", "UTM", "",
       std::string("Tundrel_X = 1.000000\nTundrel_Y = -2.500000\nTundrel_Z = 0.000000\n"
                   "Vertical_Datum=\"NN2000\"\nMap_Projection=\"UTM\"\nMap_Zone=\"\"\n") + EndLine},
      {"a quote and control characters", 0, 0, "NN\"2000\"", "U\tT\x7FM\r", "3\n2",
       std::string("Tundrel_X = 0.000000\nTundrel_Y = 0.000000\nTundrel_Z = 0.000000\n"
                   "Vertical_Datum=\"NN'2000'\"\nMap_Projection=\"UTM\"\nMap_Zone=\"32\"\n") + EndLine},
      {"letters beyond ASCII", 0.0000004, 0.0000006, "Høyde", "", "",
       std::string("Tundrel_X = 0.000000\nTundrel_Y = 0.000001\nTundrel_Z = 0.000000\n"
                   "Vertical_Datum=\"Høyde\"\nMap_Projection=\"\"\nMap_Zone=\"\"\n") + EndLine},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Lines(c.x, c.y, c.height, c.projection, c.zone).size(), 7u);
    EXPECT_EQ(Script(c.x, c.y, c.height, c.projection, c.zone), c.script);
  }
}

TEST(GeoreferenceMacroTest, ALineThatDoesNotFitItsBufferIsNamed) {
  struct TooLongCase {
    double x;
    double y;
    std::string zone;
    const char* name;
  };
  // A number can overflow its line by itself. -1e250 takes a sign, 251 digits and seven characters
  // for the decimals, 259 in all, which with the label of Tundrel_Y and the newline is 272 and
  // does not fit 256 bytes.
  const TooLongCase cases[] = {
      {1e300, 0, "", "Tundrel_X"},
      {0, -1e250, "", "Tundrel_Y"},
      {0, 0, std::string(244, 'z'), "Map_Zone"},
  };
  for (const TooLongCase& c : cases) {
    SCOPED_TRACE(c.name);
    GS::Array<std::string> lines;
    const char* tooLong = nullptr;
    EXPECT_FALSE(GeoreferenceMacroLines(c.x, c.y, 0, "", "", GS::UniString(c.zone.c_str()), &lines, &tooLong));
    EXPECT_STREQ(tooLong, c.name);
  }
  // The longest zone that fits: the line and its terminator take the whole buffer.
  GS::Array<std::string> lines;
  const char* tooLong = nullptr;
  // Map_Zone= with its two quotes and the newline is 12 characters, so 243 letters make a line of
  // 255 and the terminator fills byte 256. The 244 letters of the case above leave no room for it.
  EXPECT_TRUE(GeoreferenceMacroLines(0, 0, 0, "", "", GS::UniString(std::string(243, 'z').c_str()), &lines, &tooLong));
  EXPECT_EQ(lines[5].size(), MacroLineBytes - 1);
}

// Fixture for single placements. The object held in first supplies the layer and the height of the
// geocoordinate. SetUp does not load the provider library, so a test that expects an object has to
// call LoadProviderLibrary before Place.
class GeoreferenceTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    StartAddOn();
    first.layer = 1;
    first.min_z = 12.5;
  }

  static std::string MacroFolder() { return sim::TheLibraries().EmbeddedPath() + "/TUNDREL Library/Tundrel_XYZ"; }
  static std::string MasterScript() { return ReadFile(MacroFolder() + "/1DSC.gdl"); }
  // Gives a copy of the macro's entry, or a JSON null when the project has none. The part list is
  // copied to a local first, so the loop does not depend on how long the value from ProjectJson
  // lives.
  static json MacroPart() {
    const json parts = sim::ProjectJson()["library_parts"];
    for (const json& part : parts) {
      if (part["name"] == "Tundrel_XYZ") return part;
    }
    return nullptr;
  }
  static json Objects() {
    json objects = json::array();
    const json elements = sim::ProjectJson()["elements"];
    for (const json& element : elements) {
      if (element["type"] == "Object") objects.push_back(element);
    }
    return objects;
  }
  // A new Importer for each call makes two calls count as two imports. The scan can be empty
  // because the tag's values come in as arguments.
  int Place(double x, double y) {
    Importer importer{ImportSources(import_folder_scan{})};
    return importer.PlaceGeolocalTag(&first, x, y, "NN2000", "UTM", "32");
  }

  import_object first;
};

TEST_F(GeoreferenceTest, TheMacroAndOneObjectPerImport) {
  ASSERT_EQ(LoadProviderLibrary(), NoError);
  ASSERT_EQ(Place(598000.25, 6643000.5), NoError);
  EXPECT_EQ(MasterScript(), Script(598000.25, 6643000.5, "NN2000", "UTM", "32"));
  const json macro = MacroPart();
  ASSERT_FALSE(macro.is_null());
  EXPECT_EQ(macro["type"], 4);
  EXPECT_EQ(macro["folder"], MacroFolder());
  EXPECT_EQ(macro["sections"], json({"1DSC.gdl"}));
  const json pard = json::parse(ReadFile(MacroFolder() + "/PARD.json"));
  EXPECT_EQ(pard["placeable"], false);
  EXPECT_EQ(pard["template"], false);

  json objects = Objects();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0]["library_part"], "Tundrel_Geocoordinate");
  EXPECT_EQ(objects[0]["parameters"]["bGeodeticData"], 1.0);
  EXPECT_EQ(objects[0]["pos"], json({0.0, 0.0}));
  EXPECT_EQ(objects[0]["level"], 12.5) << "the first object's height, no story level taken off";
  EXPECT_EQ(objects[0]["layer"], "Default Layer");
  EXPECT_EQ(objects[0]["use_obj_pens"], false);
  EXPECT_EQ(objects[0]["use_obj_materials"], false);
  // Writing the macro opens no undo step; the one step here belongs to the object.
  EXPECT_EQ(StepTitles(), std::vector<std::string>{"Placing TUNDREL Geocoordinate"});
  EXPECT_TRUE(Report().empty());

  // A second import replaces the macro and adds a second object.
  ASSERT_EQ(Place(10.5, 20.25), NoError);
  EXPECT_EQ(MasterScript(), Script(10.5, 20.25, "NN2000", "UTM", "32"));
  int macros = 0;
  const json parts = sim::ProjectJson()["library_parts"];
  // The comparison adds 1 for a match and 0 otherwise, so an old macro left beside the new one
  // would give 2.
  for (const json& part : parts) macros += part["name"] == "Tundrel_XYZ";
  EXPECT_EQ(macros, 1);
  EXPECT_EQ(Objects().size(), 2u);
  EXPECT_EQ(sim::ProjectJson()["contract_violations"], json::array());
}

TEST_F(GeoreferenceTest, AStrayQuoteLeavesAScriptTheHostCompiles) {
  ASSERT_EQ(LoadProviderLibrary(), NoError);
  Importer importer{ImportSources(import_folder_scan{})};
  ASSERT_EQ(importer.PlaceGeolocalTag(&first, 1, 2, GS::UniString("NN\"2000"), "UTM\n", "\"32"), NoError);
  EXPECT_EQ(MasterScript(), Script(1, 2, "NN'2000", "UTM", "'32"));
  EXPECT_EQ(sim::ProjectJson()["gdl_errors"], json::array());
}

TEST_F(GeoreferenceTest, LayerZeroGoesToLayerOne) {
  ASSERT_EQ(LoadProviderLibrary(), NoError);
  first.layer = 0;
  ASSERT_EQ(Place(0, 0), NoError);
  ASSERT_EQ(Objects().size(), 1u);
  EXPECT_EQ(Objects()[0]["layer"], "Default Layer");
}

TEST_F(GeoreferenceTest, WithoutTheProviderLibraryTheMacroIsWrittenAndTheObjectRefused) {
  // The call succeeds although no object is made: failures of the object go to the report, and the
  // return value tells of the macro alone. The undo step is there all the same.
  ASSERT_EQ(Place(598000.25, 6643000.5), NoError);
  EXPECT_EQ(MasterScript(), Script(598000.25, 6643000.5, "NN2000", "UTM", "32"));
  EXPECT_TRUE(Objects().empty());
  EXPECT_EQ(Report(), std::vector<std::string>{"Error while getting parameters of TUNDREL Geocoordinate: -2130313114"});
  EXPECT_EQ(StepTitles(), std::vector<std::string>{"Placing TUNDREL Geocoordinate"});
}

// The failures of the macro stop before the object; those of the object leave the macro.
TEST_F(GeoreferenceTest, EachFailureIsReportedAndTheHostKeepsNoPartOpen) {
  // One injected fault and what must follow from it. The result is what Place returns, and it need
  // not be the injected code: a refused ACAPI_LibPart_Create gives APIERR_BADPARS, a failed save
  // passes APIERR_GENERAL on, and a failure at the object gives NoError.
  struct FailureCase {
    const char* operation;
    int nth;
    int result;
    std::vector<std::string> report;
    int macro;  // 1: this call's macro is written, 0: it is not, -1: the host decides
    size_t objects;
    bool step;
  };
  const std::string general = "-2130313215";
  const FailureCase cases[] = {
      // The first lookup gives no folder without a report; the macro's own lookup finds it.
      {"ACAPI_GetLibraries", 1, NoError, {}, 1, 1, true},
      {"ACAPI_GetLibraries", 2, APIERR_GENERAL,
       {"Error in finding GSM location", "Error while setting global geolocation object"}, 0, 0, false},
      {"ACAPI_LibPart_Create", 1, APIERR_BADPARS,
       {"Error creating libpart", "Error while setting global geolocation object"}, 0, 0, false},
      {"ACAPI_LibPart_NewSection", 1, APIERR_BADPARS,
       {"Error creating section in libpart", "Error while setting global geolocation object"}, 0, 0, false},
      {"ACAPI_LibPart_WriteSection", 3, APIERR_GENERAL,
       {"Error point: TUNDREL / CreateGeoreferenceMacro() / ACAPI_LibPart_WriteSection *" + general +
            ":APIERR_GENERAL:General error code.*",
        "Error while setting global geolocation object"},
       0, 0, false},
      // The stand-in's save keeps what the section was given.
      {"ACAPI_LibPart_EndSection", 1, APIERR_GENERAL,
       {"Error point: TUNDREL / CreateGeoreferenceMacro() / ACAPI_LibPart_EndSection *" + general +
            ":APIERR_GENERAL:General error code.*",
        "Error while setting global geolocation object"},
       -1, 0, false},
      {"ACAPI_LibPart_Save", 1, APIERR_GENERAL,
       {"Error point: TUNDREL / CreateGeoreferenceMacro() / ACAPI_LibPart_Save *" + general +
            ":APIERR_GENERAL:General error code.*",
        "Error while setting global geolocation object"},
       0, 0, false},
      {"ACAPI_Element_GetDefaults", 1, NoError,
       {"Error while getting default settings of TUNDREL Geocoordinate: " + general}, 1, 0, true},
      {"ACAPI_LibPart_GetParams", 1, NoError, {"Error while getting parameters of TUNDREL Geocoordinate: " + general},
       1, 0, true},
      {"ACAPI_Element_Create", 1, NoError, {"Error while placing TUNDREL Geocoordinate: " + general}, 1, 0, true},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " call " + std::to_string(c.nth));
    ResetHost();
    // Removes the macro an earlier case left on disk, so that MasterScript can only read what this
    // case writes.
    fs::remove_all(sim::TheLibraries().EmbeddedPath());
    ASSERT_EQ(LoadProviderLibrary(), NoError);
    // Armed after the library is loaded, so the fault meets calls made by Place and not those of
    // the loading.
    Faults().FailAt(c.operation, c.nth, APIERR_GENERAL);
    EXPECT_EQ(Place(1, 2), c.result);
    EXPECT_EQ(Report(), c.report);
    EXPECT_EQ(Objects().size(), c.objects);
    // The step opens once the macro is finished, so a case that fails in the macro has none, while
    // one that fails at the object has a step without an object.
    EXPECT_EQ(StepTitles().size(), c.step ? 1u : 0u);
    const std::string script = MasterScript();
    if (c.macro == 1) {
      EXPECT_EQ(script, Script(1, 2, "NN2000", "UTM", "32"));
    }
    if (c.macro == 0) {
      EXPECT_NE(script, Script(1, 2, "NN2000", "UTM", "32"));
    }
    // The next import is not hindered: no part was left open.
    sim::TheOutput().report.clear();
    // The fault was for one call, so this import must go through whole and add exactly one object
    // to what the case left.
    ASSERT_EQ(Place(3, 4), NoError);
    EXPECT_EQ(MasterScript(), Script(3, 4, "NN2000", "UTM", "32"));
    EXPECT_EQ(Objects().size(), c.objects + 1);
    EXPECT_TRUE(TakeViolations().empty());
  }
}

TEST_F(GeoreferenceTest, ACoordinateTooLongForItsLineWritesNoMacroAndNoObject) {
  ASSERT_EQ(LoadProviderLibrary(), NoError);
  // Leaves a good macro and one object behind for the refused call to be compared with. Its 1e300
  // fails while the lines are being built, before the macro is replaced.
  ASSERT_EQ(Place(1, 2), NoError);
  EXPECT_EQ(Place(1e300, 2), APIERR_BADPARS);
  EXPECT_EQ(Report(), (std::vector<std::string>{"Error point: TUNDREL / CreateGeoreferenceMacro() / the line of "
                                                "Tundrel_X does not fit its 256 bytes: the macro is not written",
                                                "Error while setting global geolocation object"}));
  EXPECT_EQ(MasterScript(), Script(1, 2, "NN2000", "UTM", "32")) << "the last macro stays as it was";
  EXPECT_EQ(Objects().size(), 1u);
}

// The run reads the origin file's lines 3 and 4 and its coordinate-system texts for the macro,
// and places the geocoordinate object before every other element.
class GeoreferenceRunTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    StartAddOn();
    tree = std::make_unique<FolderTree>(TestFolder());
    tree->MakeFile("import/P/3D-modell/Basiskart/Alle data.dxf");
    scan.projects.push_back(import_project{"P"});
    scan.current = &scan.projects[0];
    import_object baseMap;
    baseMap.type = BaseMapCategory;
    baseMap.file = tree->At("import/P/3D-modell/Basiskart/Alle data.dxf");
    scan.user_selection.push_back(baseMap);
    scan.count = 1;
  }
  std::unique_ptr<FolderTree> tree;
  import_folder_scan scan;
};

TEST_F(GeoreferenceRunTest, TheMacroTakesWhatTheOriginFileGives) {
  struct OriginCase {
    const char* what;
    const char* file;  // null: the package has none
    std::string script;
  };
  const OriginCase cases[] = {
      {"lines 3 and 4 and the three texts",
       "Lokalt nullpunkt\nKoordinatsystem: EUREF89 UTM sone 32\nNord: 6643000.5\nØst: 598000.25\n"
       "Høydesystem: NN2000\nKartprojeksjon: UTM\nSone: 32\n",
       Script(598000.25, 6643000.5, "NN2000", "UTM", "32")},
      {"without lines 3 and 4", "Høydesystem: NN2000\n", Script(0, 0, "NN2000", "", "")},
      {"a zone too short for its key", "a\nb\nA: 1\nB: 2\nSone:5\n", Script(2, 1, "", "", "")},
      {"no origin file", nullptr, Script(0, 0, "", "", "")},
  };
  for (const OriginCase& c : cases) {
    SCOPED_TRACE(c.what);
    ResetHost();
    const std::string origin = tree->Path("import/P/3D-modell/Lokalt nullpunkt.txt");
    // Removing comes first so that the case without an origin file does not read the one from the
    // case before; a file that is not there is no error for fs::remove.
    fs::remove(origin);
    if (c.file != nullptr) WriteFile(origin, c.file);
    Importer importer{ImportSources(scan)};
    importer.MapInsert(scan.user_selection);
    EXPECT_EQ(ReadFile(sim::TheLibraries().EmbeddedPath() + "/TUNDREL Library/Tundrel_XYZ/1DSC.gdl"), c.script);
    const json steps = sim::ProjectJson()["undo_steps"];
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[0]["title"], "Placing TUNDREL Geocoordinate") << "before every other element";
    EXPECT_EQ(steps[0]["elements"].size(), 1u);
  }
}

}  // namespace

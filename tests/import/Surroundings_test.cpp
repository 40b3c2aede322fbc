// The SketchUp surroundings: what the host's importer is handed, the first new object given the
// category's pen and layer, failures that change nothing, and the parameter list always freed.
#include "import/Surroundings.hpp"

#include <filesystem>

#include "ACAPI/ACAPinc.hpp"
#include "import/SkpImporter.hpp"
#include "sim/AddOnCommands.hpp"
#include "sim/Attributes.hpp"
#include "sim/Checker.hpp"
#include "sim/Elements.hpp"
#include "sim/Memory.hpp"
#include "sim/SketchUpImporter.hpp"
#include "support/AddOnTest.hpp"
#include "support/LeaksOnPurpose.hpp"
#include "support/Files.hpp"
#include "support/ProjectFixtures.hpp"

namespace {

const char* const PromptEnglish =
    "Please click on the origo to place the surrounding area to the correct place. Click OK, then click on the Origo.";

// Puts a small file where the surroundings model is expected and names layer 7, the layer the
// tests ask for. The bytes are no real model: the simulated importer needs only the file to exist.
class SurroundingsTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    sim::TheAttributes().layers[7] = "Surroundings";
    std::filesystem::create_directories(TestFolder() + "/Visualiseringsterreng");
    path = TestFolder() + "/Visualiseringsterreng/Visualiseringsterreng_med_bygg.skp";
    WriteFile(path, "skp model bytes");
  }
  IO::Location Model() const { return IO::Location(GS::UniString(path.c_str(), GS::CC_UTF8)); }
  // The guid must be that of a stored element, as the result of the search is dereferenced
  // unchecked.
  const sim::StoredElement& Element(const API_Guid& guid) { return *sim::TheElements().Find(guid); }

  std::string path;
};

TEST_F(SurroundingsTest, TheImporterIsHandedThePathTheNameAndTheLibraryIndex) {
  SkpImporter importer(Model());
  ASSERT_EQ(importer.Import(), NoError);
  ASSERT_EQ(sim::TheAddOnCalls().size(), 1u);
  const sim::AddOnCall& call = sim::TheAddOnCalls()[0];
  EXPECT_EQ(call.addOn, "SketchUp Import");
  EXPECT_EQ(call.target.developerID, 0x47732F64u);
  EXPECT_EQ(call.target.localID, 0xB27B9755u);
  EXPECT_EQ(sim::FourCCText(call.command), "LOAD");
  EXPECT_EQ(call.version, 1);
  EXPECT_TRUE(call.silent);
  // Compared as a whole object, so a parameter added, dropped or renamed in the import shows up
  // here.
  EXPECT_EQ(call.parameters,
            (nlohmann::json{{"path", path}, {"originalFileName", "SurroundingArea"}, {"LibIndex", 0}}));
  // The index handed back is kept.
  EXPECT_NE(importer.libIndex, 0);
  // The index goes in as 0 and comes back changed by the command, so equality shows it was read
  // back after the call.
  EXPECT_EQ(call.returned["LibIndex"], importer.libIndex);
  EXPECT_EQ(sim::TheCommandParameterLists().Live(), 0u);
}

// The path goes from UTF-8 into the host's text and back, and must come out byte for byte the
// same.
TEST_F(SurroundingsTest, APathOutsideAsciiIsPassedAsTheHostsTextGivesIt) {
  std::filesystem::create_directories(TestFolder() + "/Område æøå");
  path = TestFolder() + "/Område æøå/modell.skp";
  WriteFile(path, "skp");
  SkpImporter importer(Model());
  ASSERT_EQ(importer.Import(), NoError);
  EXPECT_EQ(sim::TheAddOnCalls()[0].parameters["path"], path);
}

TEST_F(SurroundingsTest, OnlyTheFirstNewObjectGetsThePenAndLayer) {
  // Made before the import, so it takes place 0 in the element list and the three imported objects
  // take places 1 to 3. It checks that the new object is found by comparing the lists and not by
  // taking the first in the project.
  const API_Guid existing = MakeObject(SeedObjectPart("P_Veg"));
  ASSERT_NE(existing, APINULLGuid);
  sim::TheSketchUpImporter().objectsToMake = 3;
  EXPECT_EQ(ImportSurroundings(Model(), 12, 7), NoError);

  const sim::StoredElements& all = sim::TheElements().All();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[1].element.object.pen, 12);
  EXPECT_EQ(all[1].element.header.layer.ToInt32(), 7);
  // The old object and the second and third new ones keep pen 1 and layer 1.
  for (const size_t i : {size_t(0), size_t(2), size_t(3)}) {
    EXPECT_EQ(all[i].element.object.pen, 1) << i;
    EXPECT_EQ(all[i].element.header.layer.ToInt32(), 1) << i;
  }
  // The import and the change are two undo steps. The "fixture" step comes from preparing the
  // existing object, and does not appear in tests that make none.
  EXPECT_EQ(StepTitles(), (std::vector<std::string>{"fixture", "SketchUp Import", "Change Surrounding elements"}));
  EXPECT_EQ(sim::TheUndo().steps.back().elements, std::vector<API_Guid>{all[1].element.header.guid});
  EXPECT_EQ(Report(), std::vector<std::string>{PromptEnglish});
}

// What the host throws while the object is changed stays inside the step and is reported.
TEST_F(SurroundingsTest, SomethingThrownWhileChangingIsReportedInsideTheStep) {
  // A throw takes another way out than an error code: it is caught within the step, which is
  // closed with an error result. The import still answers NoError, as the model itself is in the
  // project.
  Faults().ThrowAt("ACAPI_Element_Change", 1);
  EXPECT_EQ(ImportSurroundings(Model(), 12, 7), NoError);
  EXPECT_EQ(StepTitles(), (std::vector<std::string>{"SketchUp Import", "Change Surrounding elements"}));
  EXPECT_NE(sim::TheUndo().steps.back().result, NoError);
  // The order matters here: the prompt comes before the import runs, then the caught exception,
  // then the caller's line with the error code the exception was turned into.
  EXPECT_EQ(Report(), (std::vector<std::string>{
                          PromptEnglish,
                          "Tundrel / ChangeSurroundingElement# exception: injected failure of ACAPI_Element_Change",
                          "Error point: TUNDREL / ImportSurroundings() / the surroundings' pen and layer were not set "
                          "*-2130313215:APIERR_GENERAL:General error code.*"}));
  EXPECT_EQ(sim::TheElements().All()[0].element.object.pen, 1);
}

TEST_F(SurroundingsTest, ThePromptInNorwegian) {
  sim::Settings().language = "NOR";
  EXPECT_EQ(ImportSurroundings(Model(), 12, 7), NoError);
  EXPECT_EQ(Report(), std::vector<std::string>{"Vennligst klikk på Origo for å plassere området rundt til riktig sted. "
                                               "Trykk OK, deretter trykk i Origo."});
}

// The one kind of failure that ImportSurroundings hands back to its caller. The prompt is still
// given, since it is shown before the model is read, but no undo step and no element remain.
TEST_F(SurroundingsTest, AFailingImporterChangesNothing) {
  std::filesystem::remove(path);
  EXPECT_EQ(ImportSurroundings(Model(), 12, 7), APIERR_BADPARS);
  EXPECT_TRUE(sim::TheElements().All().empty());
  EXPECT_TRUE(StepTitles().empty());
  EXPECT_EQ(Report(), (std::vector<std::string>{PromptEnglish, "Error point: TUNDREL / ImportSurroundings() / the "
                                                               "surroundings model was not imported *-2130313112:"
                                                               "APIERR_BADPARS:The passed parameters are inconsistent.*"}));
  EXPECT_EQ(sim::TheCommandParameterLists().Live(), 0u);
}

TEST_F(SurroundingsTest, AnImportThatAddsNoObjectChangesNothing) {
  // The importer succeeds with nothing new to find, so the second undo step is never opened and
  // its title is absent.
  sim::TheSketchUpImporter().objectsToMake = 0;
  EXPECT_EQ(ImportSurroundings(Model(), 12, 7), NoError);
  EXPECT_EQ(StepTitles(), std::vector<std::string>{"SketchUp Import"});
}

// Without the list from before, the new object cannot be told from the old ones.
TEST_F(SurroundingsTest, NoListBeforeTheImportChangesNothing) {
  ASSERT_NE(MakeObject(SeedObjectPart("P_Veg")), APINULLGuid);
  // The first listing is the one taken before the import. When it fails the import goes on, but
  // setting the pen must be skipped, or the old object could be taken for the new one.
  Faults().FailAt("ACAPI_Element_GetElemList", 1, APIERR_GENERAL);
  EXPECT_EQ(ImportSurroundings(Model(), 12, 7), NoError);
  for (const sim::StoredElement& e : sim::TheElements().All()) EXPECT_EQ(e.element.object.pen, 1);
  ASSERT_EQ(Report().size(), 2u);
  EXPECT_NE(Report()[1].find("Error while listing the objects before the surroundings import"), std::string::npos);
}

// Every failing host call of the import: its result comes back (a failed read-back of "LibIndex"
// excepted) and the list is freed.
TEST_F(SurroundingsTest, FailuresOfTheImportFreeTheList) {
  // One row for each host call that can fail: the call's name, which of its calls fails, and what
  // Import must answer. Rows two to four stop at the first, second and third parameter, so the
  // list is freed however far it was filled.
  struct Case {
    const char* operation;
    int nth;
    GSErrCode expected;
  } cases[] = {{"ACAPI_InitCommandParameters", 1, APIERR_MEMFULL},  {"ACAPI_AddCommandParameter", 1, APIERR_BADPARS},
               {"ACAPI_AddCommandParameter", 2, APIERR_BADPARS},    {"ACAPI_AddCommandParameter", 3, APIERR_BADPARS},
               {"ACAPI_CallAddOnCommand", 1, APIERR_MODULNOTINSTALLED}, {"ACAPI_GetCommandParameter", 1, NoError},
               {"BMAllocateHandle", 1, APIERR_MEMFULL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " #" + std::to_string(c.nth));
    Faults().Clear();
    const long handles = sim::TheMemory().liveHandles;
    // Injecting NoError would be no failure at all, so the row of the read-back fails with
    // APIERR_GENERAL and still expects NoError.
    Faults().FailAt(c.operation, c.nth, c.expected == NoError ? APIERR_GENERAL : c.expected);
    SkpImporter importer(Model());
    EXPECT_EQ(importer.Import(), c.expected);
    // Stays 0 even in the read-back row, where the model was imported but its index could not be
    // fetched.
    EXPECT_EQ(importer.libIndex, 0);
    EXPECT_EQ(sim::TheCommandParameterLists().Live(), 0u);
    EXPECT_EQ(sim::TheMemory().liveHandles, handles);
  }
}

// A null guid and a guid no element has are both refused before an undo step is opened, so nothing
// is left in the undo list.
TEST_F(SurroundingsTest, SetAttributesOfNoElement) {
  SkpImporter importer(Model());
  EXPECT_EQ(importer.SetAttributes(APINULLGuid, 12, ACAPI_CreateAttributeIndex(7)), APIERR_BADID);
  API_Guid unknown = {};
  unknown.time_low = 999;
  EXPECT_EQ(importer.SetAttributes(unknown, 12, ACAPI_CreateAttributeIndex(7)), APIERR_BADID);
  EXPECT_TRUE(StepTitles().empty());

  // The host refuses a layer the project does not have, and the element keeps its own.
  const API_Guid object = MakeObject(SeedObjectPart("P_Veg"));
  EXPECT_EQ(importer.SetAttributes(object, 12, ACAPI_CreateAttributeIndex(99)), APIERR_BADINDEX);
  // Pen 12 would have been acceptable by itself, yet it is not set either: the change is made
  // whole or not at all.
  EXPECT_EQ(Element(object).element.header.layer.ToInt32(), 1);
  EXPECT_EQ(Element(object).element.object.pen, 1);
}

// The surroundings model is in, but what follows it fails: each failure is told.
TEST_F(SurroundingsTest, FailuresAfterTheImportAreReported) {
  // The second listing is the one after the import; the first must succeed for the run to get that
  // far. A failed Get and a failed Change end in the same report line.
  const struct {
    const char* operation;
    int call;
    const char* line;
  } cases[] = {
      {"ACAPI_Element_GetElemList", 2, "Error while listing the objects after the surroundings import: *"},
      {"ACAPI_Element_Get", 1, "Error point: TUNDREL / ImportSurroundings() / the surroundings' pen and layer were not set *"},
      {"ACAPI_Element_Change", 1, "Error point: TUNDREL / ImportSurroundings() / the surroundings' pen and layer were not set *"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    sim::TheOutput().report.clear();
    Faults().FailAt(c.operation, c.call, APIERR_GENERAL);
    EXPECT_EQ(ImportSurroundings(Model(), 12, 7), NoError);
    ASSERT_EQ(Report().size(), 2u);
    // rfind with position 0 can only match at the start, so this is a prefix test; the error code
    // after the asterisk is left open.
    EXPECT_EQ(Report()[1].rfind(c.line, 0), 0u) << Report()[1];
    Faults().Clear();
  }
}

// Throws of the host inside the change step and in the parameter list's release stay in the add-on.
TEST_F(SurroundingsTest, ThrowsOfTheHostAreReportedAndLeaveNoViolation) {
  Faults().ThrowAt("ACAPI_Element_Change", 1);
  EXPECT_NO_THROW(ImportSurroundings(Model(), 12, 7));
  // A throw must not leave the host's bookkeeping upset, such as an undo step still open.
  EXPECT_TRUE(TakeViolations().empty());
  EXPECT_EQ(Report()[1], "Tundrel / ChangeSurroundingElement# exception: injected failure of ACAPI_Element_Change");

  // This throw comes from a destructor, where an exception let out would end the program, so it
  // has to be caught and reported there.
  Faults().ThrowAt("ACAPI_FreeCommandParameters", 1);
  const LeaksOnPurpose kept;  // the list the host did not take back
  EXPECT_NO_THROW(ImportSurroundings(Model(), 12, 7));
  // The report still holds the first import's lines, hence the last line and not a fixed index.
  EXPECT_EQ(Report().back(),
            "Tundrel / ~CommandParameters# exception: injected failure of ACAPI_FreeCommandParameters");
}

}  // namespace

// Placing the run's object records: where each object goes, which overrides reach its
// parameters, what follows its creation, and that one failing record stops nothing.
#include "import/ObjectPlacement.hpp"

#include "ACAPI/ACAPinc.hpp"
#include "sim/Attributes.hpp"
#include "sim/Elements.hpp"
#include "sim/Memory.hpp"
#include "support/AddOnTest.hpp"
#include "support/ProjectFixtures.hpp"

namespace {

// Tests build records with Record, place them with Place and read the outcome from the simulated
// project. PlaceObjectElements reports the road and water objects through the `road` and `water`
// members, and Place also checks after each placing that no memo handle is left.
class ObjectPlacementTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    // Record gives its objects layer 4, so that index needs a name for the layer check.
    sim::TheAttributes().layers[4] = "TUNDREL Fences";
    // These values are the defaults an object keeps where no override reaches it. The part lists
    // neither A nor B, so those can only show up as the object's sizes.
    part = SeedObjectPart(
        "P_Gjerder",
        {sim::ScalarParameter("zzyzx", APIParT_Length, 1), sim::ScalarParameter("gs_cont_pen", APIParT_PenCol, 1),
         sim::TextParameter("fontStyle", "Arial"), sim::TextArrayParameter("string_2d", {{""}}),
         sim::NumArrayParameter("stringCenterPos", APIParT_Length, {{0, 0}}),
         sim::ScalarParameter("bShow3D", APIParT_Boolean, 1)});
    // Counted after the part is seeded, so handles held by the set-up are not blamed on the
    // placing.
    handlesBefore = sim::TheMemory().liveHandles;
  }

  // A libInd of 0 stands for the seeded part. A test that wants index 0 itself has to set it on
  // the record afterwards.
  ObjectGenerationInfo Record(int kind, Int32 libInd = 0) {
    API_LibPart libPart;
    BNZeroMemory(&libPart, sizeof(libPart));
    libPart.index = libInd == 0 ? part : libInd;
    return ObjectGenerationInfo(libPart, kind, 4, 0);
  }

  // Places the records as the run does, in the step "Placing TUNDREL elements".
  void Place(const GS::Array<ObjectGenerationInfo>& objects) {
    // NoError is expected even when a record fails, because failures go to the report and not to
    // the step's result. The assertion leaves only Place when it fails; the calling test goes on.
    ASSERT_EQ(ACAPI_CallUndoableCommand("Placing TUNDREL elements", [&] {
                return PlaceObjectElements(objects, 100, 200, storyLevel, 0.5, road, water);
              }),
              NoError);
    // Runs for the failing and throwing records too, so those paths must free their memo as well.
    EXPECT_EQ(sim::TheMemory().liveHandles, handlesBefore) << "memo handles left behind";
  }

  nlohmann::json Elements() { return sim::ProjectJson()["elements"]; }

  Int32 part = 0;
  double storyLevel = 0;
  API_Guid road = APINULLGuid;
  API_Guid water = APINULLGuid;
  long handlesBefore = 0;
};

TEST_F(ObjectPlacementTest, PositionLevelLayerAndSwitches) {
  storyLevel = 3;
  ObjectGenerationInfo record = Record(3);
  record.x = 1.5;
  record.y = -2;
  record.z = 10;
  Place({record});
  nlohmann::json element = Elements()[0];
  EXPECT_EQ(element["type"], "Object");
  EXPECT_EQ(element["library_part"], "P_Gjerder");
  EXPECT_EQ(element["layer"], "TUNDREL Fences");
  // The record's offset is added to the origin Place passes: 100 + 1.5 and 200 - 2.
  EXPECT_EQ(element["pos"], nlohmann::json({101.5, 198}));
  // The level is kept relative to the story: z 10 less story level 3 gives 7.
  EXPECT_EQ(element["level"], 7) << "the object stands at the absolute height z";
  EXPECT_EQ(element["angle"], 0.5);
  EXPECT_EQ(element["use_obj_pens"], true);
  EXPECT_EQ(element["use_obj_materials"], true);
  // Without overrides: the part's defaults and the tool's A and B.
  EXPECT_EQ(element["a"], 1);
  EXPECT_EQ(element["b"], 1);
  EXPECT_EQ(element["parameters"], (nlohmann::json{{"zzyzx", 1},
                                                   {"gs_cont_pen", 1},
                                                   {"fontStyle", "Arial"},
                                                   {"string_2d", {{""}}},
                                                   {"stringCenterPos", {{0, 0}}},
                                                   {"bShow3D", 1}}));
  EXPECT_EQ(element["parameter_script_runs"], 0);
}

TEST_F(ObjectPlacementTest, OverridesReachTheSizesAndTheParameterList) {
  ObjectGenerationInfo record = Record(4);
  record.AddParameter(ObjectParameter(APIParT_Length, "A", 4));  // the part lists no A
  record.AddParameter(ObjectParameter(APIParT_Length, "B", 5));
  record.AddParameter(ObjectParameter(APIParT_Length, "ZZYZX", 9));  // the part spells it zzyzx
  record.AddParameter(ObjectParameter(APIParT_PenCol, "gs_cont_pen", 61));
  // The constructor takes only a number, so the text is set afterwards in strValue.
  ObjectParameter font(APIParT_CString, "fontStyle", 0);
  font.strValue = "Courier";
  record.AddParameter(font);
  // The empty number array selects the array form; the texts then go into strArray.
  ObjectParameter texts(APIParT_CString, "string_2d", GS::Array<GS::Array<double>>{});
  texts.strArray = {{"ab"}, {"c"}};
  record.AddParameter(texts);
  record.AddParameter(ObjectParameter(APIParT_Length, "stringCenterPos", GS::Array<GS::Array<double>>{{1, 2}, {3, 4}}));
  // Refused by its setter: the part's value stays.
  record.AddParameter(ObjectParameter(APIParT_Boolean, "bShow3D", GS::Array<GS::Array<double>>{{0}}));
  Place({record});
  nlohmann::json element = Elements()[0];
  EXPECT_EQ(element["a"], 4);
  EXPECT_EQ(element["b"], 5);
  // A and B end in the sizes and are not added to this list. Arrays take the override's
  // dimensions: stringCenterPos grows from one row to two, as does string_2d. The list keeps the
  // part's spelling, zzyzx.
  EXPECT_EQ(element["parameters"], (nlohmann::json{{"zzyzx", 9},
                                                   {"gs_cont_pen", 61},
                                                   {"fontStyle", "Courier"},
                                                   {"string_2d", {{"ab"}, {"c"}}},
                                                   {"stringCenterPos", {{1, 2}, {3, 4}}},
                                                   {"bShow3D", 1}}));
}

TEST_F(ObjectPlacementTest, FollowUpsByKind) {
  // Kind 2 yields the road guid, kind 5 the water guid, and kind 6 has its parameter script run;
  // kinds 1 and 3 get none of these.
  Place({Record(2), Record(5), Record(6), Record(6), Record(1), Record(3)});
  const auto& stored = sim::TheElements().All();
  ASSERT_EQ(stored.size(), 6u);
  EXPECT_EQ(road, stored[0].element.header.guid);
  EXPECT_EQ(water, stored[1].element.header.guid);
  const int scriptRuns[] = {0, 0, 1, 1, 0, 0};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(stored[i].parameterScriptRuns, scriptRuns[i]) << "element " << i;
  ASSERT_EQ(sim::TheUndo().steps.size(), 1u);
  EXPECT_EQ(sim::TheUndo().steps[0].elements.size(), 6u) << "every object in the one step";
  EXPECT_TRUE(Report().empty());
}

// One host call to fail, the code it answers, and the full report line expected, which ends in
// that code as a decimal number.
struct FailureCase {
  const char* operation;
  GSErrCode code;
  const char* report;
};

TEST_F(ObjectPlacementTest, AFailingRecordIsReportedAndTheNextPlaced) {
  const FailureCase cases[] = {
      {"ACAPI_Element_GetDefaults", APIERR_BADELEMENTTYPE,
       "Error while getting default settings of TUNDREL geometries: -2130313103"},
      {"ACAPI_LibPart_GetParams", APIERR_BADINDEX, "Error while getting parameters of TUNDREL geometries: -2130313114"},
      {"ACAPI_Element_Create", APIERR_BADPARS, "Error while placing TUNDREL geometries: -2130313112"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.operation);
    // Reset empties the simulated project, so the layer and the part are set up again and `part`
    // takes the new index. handlesBefore is not taken anew, so Place still compares with the count
    // from SetUp.
    sim::Reset();
    sim::TheAttributes().layers[4] = "TUNDREL Fences";
    part = SeedObjectPart("P_Veg");
    // Cleared so that a guid from the previous case cannot pass for this one's.
    road = APINULLGuid;
    // Only the first call fails, which is the first record's; the second record goes through.
    Faults().FailAt(c.operation, 1, c.code);
    Place({Record(2), Record(2)});
    EXPECT_EQ(Report(), std::vector<std::string>{c.report});
    ASSERT_EQ(sim::TheElements().All().size(), 1u);
    EXPECT_EQ(road, sim::TheElements().All()[0].element.header.guid) << "the second record's road";
  }
}

TEST_F(ObjectPlacementTest, APartThatWasNotMadeFailsAtItsParameters) {
  ObjectGenerationInfo missing = Record(3);
  // Index 0 names no part, so the host itself refuses it with the same code as APIERR_BADINDEX
  // above, without an injected fault.
  missing.libPart.index = 0;
  Place({missing, Record(3)});
  EXPECT_EQ(Report(), std::vector<std::string>{"Error while getting parameters of TUNDREL geometries: -2130313114"});
  EXPECT_EQ(sim::TheElements().All().size(), 1u);
}

TEST_F(ObjectPlacementTest, WhatAHostCallThrowsIsReportedAndTheNextPlaced) {
  // An exception, unlike an error code, would leave the loop if it were not caught per record; the
  // second object shows that it is.
  Faults().ThrowAt("ACAPI_Element_Create", 1);
  Place({Record(3), Record(3)});
  EXPECT_EQ(Report(), std::vector<std::string>{
                          "Tundrel / PlaceObjectElements# exception: injected failure of ACAPI_Element_Create"});
  EXPECT_EQ(sim::TheElements().All().size(), 1u);
}

TEST_F(ObjectPlacementTest, ARefusedParameterScriptChangesNothingElse) {
  Faults().FailAt("ACAPI_RunParameterScript", 1, APIERR_GENERAL);
  Place({Record(6), Record(6)});
  // A failed script leaves no report line, and its object stays in the project.
  EXPECT_TRUE(Report().empty());
  ASSERT_EQ(sim::TheElements().All().size(), 2u);
  EXPECT_EQ(sim::TheElements().All()[1].parameterScriptRuns, 1);
}

// A building's mesh the host has no memory for would leave the part's one-point default: the
// object is reported and not placed.
TEST_F(ObjectPlacementTest, AnArrayWithoutMemoryIsReportedAndItsObjectNotPlaced) {
  // The allocations up to the overrides, counted on a run that creates nothing.
  Faults().FailAt("ACAPI_Element_Create", 1, APIERR_GENERAL);
  // Calls is a running total, so the run's own number is the difference between two readings.
  const int before = Faults().Calls("BMAllocateHandle");
  Place({Record(1)});
  const int upToOverrides = Faults().Calls("BMAllocateHandle") - before;
  // The counting run left a creation error here, which would otherwise stand before the expected
  // line.
  sim::TheOutput().report.clear();

  ObjectGenerationInfo building = Record(1);
  building.AddParameter(ObjectParameter(APIParT_Length, "stringCenterPos", GS::Array<GS::Array<double>>{{1, 2}}));
  // The fault counts from here. If the counting run made 7 allocations, the 8th is the first one
  // made for the override, which that run did not have.
  Faults().FailAt("BMAllocateHandle", upToOverrides + 1, APIERR_MEMFULL);
  // The same record twice: the first loses its array and is dropped, the second finds memory again
  // and is placed with its override.
  Place({building, building});
  EXPECT_EQ(Report(), std::vector<std::string>{"Error while placing TUNDREL geometries: " + std::to_string(APIERR_MEMFULL)});
  ASSERT_EQ(Elements().size(), 1u);
  EXPECT_EQ(Elements()[0]["parameters"]["stringCenterPos"], nlohmann::json({{1, 2}}));
}

}  // namespace

// Cutting the terrain mesh by the road and the water: which links are made, what the result
// slot holds, and how a refused link is reported.
#include "import/MeshCutting.hpp"

#include "ACAPI/ACAPinc.hpp"
#include "sim/Elements.hpp"
#include "support/AddOnTest.hpp"
#include "support/ProjectFixtures.hpp"

namespace {

// Each test starts with a square mesh already in `meshes` and two objects from one part that serve
// as the road and the water. Tests call Cut, which leaves its result in `slot`, then read the
// links back through Links. Googletest builds a new fixture per test, so lists and slot don't
// carry over.
class MeshCuttingTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    mesh = MakeSquareMesh();
    Int32 part = SeedObjectPart("P_Veg");
    road = MakeObject(part);
    water = MakeObject(part);
    // A fatal failure in SetUp keeps the test body from running. A null guid would otherwise be
    // taken for "no road" or "no water" and change what is tested.
    ASSERT_NE(mesh, APINULLGuid);
    ASSERT_NE(road, APINULLGuid);
    ASSERT_NE(water, APINULLGuid);
    meshes.Push(mesh);
  }

  // Runs the step as the run does; answers the step's result and leaves the slot in `slot`.
  GSErrCode Cut(const API_Guid& roadGuid, const API_Guid& waterGuid) {
    // The command hands back what the lambda returns, so the step's answer and `slot` can be
    // checked apart.
    return ACAPI_CallUndoableCommand("Cutting TUNDREL mesh elements",
                                     [&] { return CutTerrainMesh(roadGuid, meshes, waterGuid, slot); });
  }

  std::vector<std::pair<API_Guid, API_Guid>> Links() {
    std::vector<std::pair<API_Guid, API_Guid>> links;
    for (const sim::SolidLink& link : sim::TheSolidLinks()) {
      // Operation and flags are checked here, so the tests compare only (target, operator) pairs,
      // in stored order.
      EXPECT_EQ(link.operation, APISolid_Substract);
      EXPECT_EQ(link.flags, 0);
      links.push_back({link.target, link.operatorElem});
    }
    return links;
  }

  API_Guid mesh, road, water;
  GS::Array<API_Guid> meshes;
  GSErrCode slot = 12345;  // what the run's slot held before
};

TEST_F(MeshCuttingTest, RoadWaterOrBoth) {
  struct Case {
    const char* what;
    bool withRoad;
    bool withWater;
  };
  for (const Case& c : {Case{"road", true, false}, Case{"water", false, true}, Case{"both", true, true}}) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture. Without clearing, "both" would ask for the road link a second
    // time and get APIERR_LINKEXIST.
    sim::TheSolidLinks().clear();
    slot = 12345;
    EXPECT_EQ(Cut(c.withRoad ? road : APINULLGuid, c.withWater ? water : APINULLGuid), NoError);
    EXPECT_EQ(slot, NoError);
    std::vector<std::pair<API_Guid, API_Guid>> expected;
    if (c.withRoad) expected.push_back({mesh, road});
    if (c.withWater) expected.push_back({mesh, water});
    EXPECT_EQ(Links(), expected);
  }
  EXPECT_TRUE(Report().empty());
  // Index 1 is the water link only because "both" runs last and puts the road at 0.
  nlohmann::json link = sim::ProjectJson()["solid_links"][1];
  EXPECT_EQ(link["target"], sim::GuidText(mesh));
  EXPECT_EQ(link["operator"], sim::GuidText(water));
  EXPECT_EQ(link["operation"], "SSUU");
}

TEST_F(MeshCuttingTest, AFailingRoadLinkIsReportedAndTheWaterStillCut) {
  // With one mesh, the first link call is the road's.
  Faults().FailAt("ACAPI_Element_SolidLink_Create", 1, APIERR_BADID);
  EXPECT_EQ(Cut(road, water), NoError) << "the water's result replaces the road's";
  EXPECT_EQ(slot, NoError);
  EXPECT_EQ(Report(), std::vector<std::string>{
                          "ACAPI_Element_SolidLink_Create *-2130313115:APIERR_BADID:The passed identifier is not "
                          "valid, or not proper for the given operation.*"});
  EXPECT_EQ(Links(), (std::vector<std::pair<API_Guid, API_Guid>>{{mesh, water}}));
}

TEST_F(MeshCuttingTest, TheLastLinksFailureIsTheResult) {
  // The road is linked already, so the host refuses it a second time.
  ASSERT_EQ(Cut(road, APINULLGuid), NoError);
  EXPECT_EQ(Cut(road, APINULLGuid), APIERR_LINKEXIST);
  EXPECT_EQ(slot, APIERR_LINKEXIST);
  EXPECT_EQ(Report(), std::vector<std::string>{"ACAPI_Element_SolidLink_Create *-2130312994:APIERR_LINKEXIST:The "
                                               "link already exists.*"});
  // The count starts when the fault is set: two calls were already made, yet 1 hits the next one.
  Faults().FailAt("ACAPI_Element_SolidLink_Create", 1, APIERR_GENERAL);
  EXPECT_EQ(Cut(APINULLGuid, water), APIERR_GENERAL);
  EXPECT_EQ(slot, APIERR_GENERAL);
}

TEST_F(MeshCuttingTest, EveryPieceIsCutByTheRoadThenTheWater) {
  const API_Guid piece = MakeSquareMesh();
  meshes.Push(piece);
  EXPECT_EQ(Cut(road, water), NoError);
  EXPECT_EQ(Links(), (std::vector<std::pair<API_Guid, API_Guid>>{{mesh, road}, {mesh, water}, {piece, road}, {piece, water}}));
  // Two meshes by two operators make four links, so the fourth is the piece cut by the water.
  Faults().FailAt("ACAPI_Element_SolidLink_Create", 4, APIERR_GENERAL);
  // Cleared so that the first three links succeed again and only the injected failure can be the
  // result.
  sim::TheSolidLinks().clear();
  EXPECT_EQ(Cut(road, water), APIERR_GENERAL) << "the last link's result";
}

TEST_F(MeshCuttingTest, NeitherLeavesTheSlotAsItWas) {
  // With no link made, the step answers what the slot held before.
  EXPECT_EQ(Cut(APINULLGuid, APINULLGuid), 12345);
  EXPECT_TRUE(Links().empty());
}

}  // namespace

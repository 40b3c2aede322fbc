// The stand-in's element store: defaults per tool, records and memos checked at creation,
// reading back, changes by mask, lists by type in creation order, and what project.json shows.
#include <filesystem>

#include "ACAPI/ACAPinc.hpp"
#include "sim/Attributes.hpp"
#include "sim/Elements.hpp"
#include "sim/Memory.hpp"
#include "sim/Stories.hpp"
#include "support/AddOnTest.hpp"
#include "support/ProjectFixtures.hpp"

namespace {

class ElementsTest : public AddOnTest {
protected:
  GSErrCode Create(API_Element& element, API_ElementMemo* memo = nullptr) {
    return ACAPI_CallUndoableCommand("test", [&] { return ACAPI_Element_Create(&element, memo); });
  }
};

TEST_F(ElementsTest, DefaultsPerToolAreSettable) {
  API_Element text = DefaultElement(API_TextID);
  EXPECT_EQ(text.text.pen, 1);
  EXPECT_EQ(text.header.layer, ACAPI_CreateAttributeIndex(1));
  sim::TheElements().defaults[API_TextID].text.pen = 5;
  sim::TheStories().stories.push_back({"Upper", 3});
  sim::TheStories().active = 1;
  text = DefaultElement(API_TextID);
  EXPECT_EQ(text.text.pen, 5);
  EXPECT_EQ(text.header.floorInd, 1) << "elements go on the active story";
  API_Element unknown;
  BNZeroMemory(&unknown, sizeof(unknown));
  unknown.header.typeID = API_ZombieElemID;
  EXPECT_EQ(ACAPI_Element_GetDefaults(&unknown, nullptr), APIERR_BADELEMENTTYPE);
}

TEST_F(ElementsTest, CreatedElementsReadBackAndAppearInProjectJson) {
  API_Element arc = DefaultElement(API_ArcID);
  arc.arc.origC = {1, 2};
  arc.arc.r = 3;
  arc.arc.endAng = 1.5;
  ASSERT_EQ(Create(arc), NoError);
  ASSERT_NE(arc.header.guid, APINULLGuid);
  API_Element read;
  BNZeroMemory(&read, sizeof(read));
  read.header.guid = arc.header.guid;
  ASSERT_EQ(ACAPI_Element_Get(&read), NoError);
  EXPECT_EQ(read.arc.r, 3);
  EXPECT_EQ(read.header.typeID, API_ArcID);

  API_Element text = DefaultElement(API_TextID);
  text.text.loc = {4, 5};
  API_ElementMemo memo = {};
  memo.textContent = new GS::UniString("Nordre vei");
  ASSERT_EQ(Create(text, &memo), NoError);
  ACAPI_DisposeElemMemoHdls(&memo);
  EXPECT_EQ(memo.textContent, nullptr);

  nlohmann::json elements = sim::ProjectJson()["elements"];
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0]["guid"], sim::GuidText(arc.header.guid));
  EXPECT_EQ(elements[0]["type"], "Arc");
  EXPECT_EQ(elements[0]["layer"], "Default Layer");
  EXPECT_EQ(elements[0]["origin"], nlohmann::json({1, 2}));
  EXPECT_EQ(elements[0]["end_angle"], 1.5);
  EXPECT_EQ(elements[1]["content"], "Nordre vei");
  EXPECT_EQ(elements[1]["loc"], nlohmann::json({4, 5}));

  read.header.guid.time_low = 999;
  EXPECT_EQ(ACAPI_Element_Get(&read), APIERR_BADID);
}

// Only a guid the store gave out finds its element: not one a field away, nor one beyond the last.
TEST_F(ElementsTest, AGuidFindsOnlyTheElementItWasGiven) {
  API_Element made[2] = {DefaultElement(API_LineID), DefaultElement(API_LineID)};
  for (API_Element& line : made) ASSERT_EQ(Create(line), NoError);
  for (const API_Element& line : made) {
    const sim::StoredElement* found = sim::TheElements().Find(line.header.guid);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->element.header.guid, line.header.guid);
  }
  API_Guid last = made[1].header.guid;
  API_Guid beyond = last, zero = last, otherNode = last, otherTime = last;
  beyond.time_low += 1;
  zero.time_low = 0;
  otherNode.node[5] = 1;
  otherTime.time_mid ^= 1;
  for (const API_Guid& guid : {beyond, zero, otherNode, otherTime, APINULLGuid})
    EXPECT_EQ(sim::TheElements().Find(guid), nullptr) << sim::GuidText(guid);
}

TEST_F(ElementsTest, MeshCoordinatesHeightsAndLevelLines) {
  API_Element mesh = DefaultElement(API_MeshID);
  mesh.mesh.poly = {5, 1, 0};
  mesh.mesh.levelLines = {3, 2};
  API_ElementMemo memo = {};
  memo.coords = MemoHandle<API_Coord>({{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  memo.pends = MemoHandle<Int32>({0, 5});
  memo.meshPolyZ = MemoHandle<double>({0, 1, 2, 3, 4, 1});
  memo.meshLevelCoords = MemoHandle<API_MeshLevelCoord>({{{1, 1, 5}, 1}, {{2, 2, 6}, 2}, {{3, 3, 7}, 3}});
  memo.meshLevelEnds = MemoHandle<Int32>({2, 3});
  ASSERT_EQ(Create(mesh, &memo), NoError);
  ACAPI_DisposeElemMemoHdls(&memo);
  nlohmann::json json = sim::ProjectJson()["elements"][0];
  EXPECT_EQ(json["polygon"]["coords"], nlohmann::json({{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4}, {0, 0, 1}}));
  EXPECT_EQ(json["polygon"]["ends"], nlohmann::json({5}));
  EXPECT_EQ(json["level_lines"], nlohmann::json({{{1, 1, 5}, {2, 2, 6}}, {{3, 3, 7}}}));
}

TEST_F(ElementsTest, AMeshRingMustClose) {
  API_Element mesh = DefaultElement(API_MeshID);
  mesh.mesh.poly = {5, 1, 0};
  API_ElementMemo memo = {};
  memo.coords = MemoHandle<API_Coord>({{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 1}});
  memo.pends = MemoHandle<Int32>({0, 5});
  memo.meshPolyZ = MemoHandle<double>({0, 1, 2, 3, 4, 1});
  EXPECT_EQ(Create(mesh, &memo), APIERR_BADPOLY);
  BMKillHandle(reinterpret_cast<GSHandle*>(&memo.meshPolyZ));
  (*memo.coords)[5] = {0, 0};
  EXPECT_EQ(Create(mesh, &memo), APIERR_BADPARS) << "a mesh without heights";
  ACAPI_DisposeElemMemoHdls(&memo);
  EXPECT_TRUE(sim::TheElements().All().empty());
}

TEST_F(ElementsTest, RefusedRecordsAndMemosMakeNothing) {
  struct Case {
    const char* what;
    std::function<void(API_Element&, API_ElementMemo&)> spoil;
    GSErrCode code;
  };
  const std::vector<Case> cases = {
      {"a layer the project lacks", [](API_Element& e, API_ElementMemo&) { e.header.layer = API_AttributeIndex(9); },
       APIERR_BADINDEX},
      {"a story the project lacks", [](API_Element& e, API_ElementMemo&) { e.header.floorInd = 3; },
       APIERR_INVALFLOOR},
      {"an arc to a coordinate that does not exist",
       [](API_Element& e, API_ElementMemo& m) {
         e.polyLine.poly.nArcs = 1;
         m.parcs = MemoHandle<API_PolyArc>({{4, 9, 0.5}});
       },
       APIERR_BADPOLY},
      {"ends that do not reach the last coordinate", [](API_Element&, API_ElementMemo& m) { (*m.pends)[1] = 3; },
       APIERR_BADPOLY},
      {"fewer coordinates than the count", [](API_Element& e, API_ElementMemo&) { e.polyLine.poly.nCoords = 9; },
       APIERR_BADPARS},
      {"no coordinates", [](API_Element&, API_ElementMemo& m) { BMKillHandle(reinterpret_cast<GSHandle*>(&m.coords)); },
       APIERR_BADPARS},
      {"one coordinate", [](API_Element& e, API_ElementMemo& m) {
         e.polyLine.poly.nCoords = 1;
         (*m.pends)[1] = 1;
       },
       APIERR_BADPOLY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A closed polyline ring, spoilt one way.
    API_Element polyLine = DefaultElement(API_PolyLineID);
    polyLine.polyLine.poly = {4, 1, 0};
    API_ElementMemo memo = {};
    memo.coords = MemoHandle<API_Coord>({{0, 0}, {0, 0}, {5, 0}, {5, 5}, {0, 0}});
    memo.pends = MemoHandle<Int32>({0, 4});
    c.spoil(polyLine, memo);
    EXPECT_EQ(Create(polyLine, &memo), c.code);
    EXPECT_EQ(polyLine.header.guid, APINULLGuid);
    ACAPI_DisposeElemMemoHdls(&memo);
  }
  API_Element circle = DefaultElement(API_CircleID);
  EXPECT_EQ(Create(circle), APIERR_BADPARS) << "a circle without a radius";
  API_Element object = DefaultElement(API_ObjectID);
  object.object.libInd = 7;
  EXPECT_EQ(Create(object), APIERR_BADINDEX) << "a part that is not registered";
  EXPECT_TRUE(sim::TheElements().All().empty());
  // The closed ring itself is fine: a polyline need not be closed, but may be.
  API_Element polyLine = DefaultElement(API_PolyLineID);
  polyLine.polyLine.poly = {4, 1, 0};
  API_ElementMemo memo = {};
  memo.coords = MemoHandle<API_Coord>({{0, 0}, {0, 0}, {5, 0}, {5, 5}, {0, 0}});
  memo.pends = MemoHandle<Int32>({0, 4});
  EXPECT_EQ(Create(polyLine, &memo), NoError);
  ACAPI_DisposeElemMemoHdls(&memo);
}

TEST_F(ElementsTest, ChangeTakesOnlyTheMarkedFields) {
  sim::TheAttributes().layers[3] = "Surroundings";
  API_Guid guid = MakeObject(SeedObjectPart("SurroundingArea"));
  API_Element element;
  BNZeroMemory(&element, sizeof(element));
  element.header.guid = guid;
  ASSERT_EQ(ACAPI_Element_Get(&element), NoError);
  API_Element mask;
  ACAPI_ELEMENT_MASK_CLEAR(mask);
  ACAPI_ELEMENT_MASK_SET(mask, object, pen);
  ACAPI_ELEMENT_MASK_SET(mask, header, layer);
  element.object.pen = 12;
  element.header.layer = ACAPI_CreateAttributeIndex(3);
  element.object.angle = 2;  // not marked
  ASSERT_EQ(ACAPI_CallUndoableCommand("Change Surrounding elements",
                                      [&] { return ACAPI_Element_Change(&element, &mask, nullptr, 0, true); }),
            NoError);
  const API_Element& stored = sim::TheElements().Find(guid)->element;
  EXPECT_EQ(stored.object.pen, 12);
  EXPECT_EQ(stored.header.layer, ACAPI_CreateAttributeIndex(3));
  EXPECT_EQ(stored.object.angle, 0);
  EXPECT_EQ(element.object.angle, 0) << "the caller gets the element as it now is";

  // A change the host refuses leaves the element as it was.
  element.header.layer = ACAPI_CreateAttributeIndex(8);
  EXPECT_EQ(ACAPI_CallUndoableCommand("again", [&] { return ACAPI_Element_Change(&element, &mask, nullptr, 0, true); }),
            APIERR_BADINDEX);
  EXPECT_EQ(sim::TheElements().Find(guid)->element.header.layer, ACAPI_CreateAttributeIndex(3));
}

TEST_F(ElementsTest, ListsByTypeInCreationOrder) {
  Int32 part = SeedObjectPart("Tree");
  API_Guid first = MakeObject(part);
  API_Guid mesh = MakeSquareMesh();
  sim::TheStories().stories.push_back({"Upper", 3});
  sim::TheStories().active = 1;
  API_Guid second = MakeObject(part);
  GS::Array<API_Guid> list;
  ASSERT_EQ(ACAPI_Element_GetElemList(API_ObjectID, &list, APIFilt_None, APIVarId_Generic, APINULLGuid), NoError);
  EXPECT_EQ(list, (GS::Array<API_Guid>{first, second}));
  ASSERT_EQ(ACAPI_Element_GetElemList(API_ObjectID, &list, APIFilt_OnActFloor), NoError);
  EXPECT_EQ(list, (GS::Array<API_Guid>{second}));
  ASSERT_EQ(ACAPI_Element_GetElemList(API_MeshID, &list), NoError);
  EXPECT_EQ(list, (GS::Array<API_Guid>{mesh}));
  ASSERT_EQ(ACAPI_Element_GetElemList(API_TextID, &list), NoError);
  EXPECT_TRUE(list.IsEmpty());
}

TEST_F(ElementsTest, DisposingAMemoReleasesEveryHandleAndParameterArray) {
  long handles = sim::TheMemory().liveHandles;
  Int32 part = SeedObjectPart("P_Veg", {sim::NumArrayParameter("vertArray", APIParT_Length, {{1, 2, 3}}),
                                        sim::TextArrayParameter("string_2d", {{"a"}})});
  API_ElementMemo memo = {};
  double a = 0;
  double b = 0;
  Int32 count = 0;
  ASSERT_EQ(ACAPI_LibPart_GetParams(part, &a, &b, &count, &memo.params), NoError);
  memo.coords = MemoHandle<API_Coord>({{0, 0}});
  memo.meshLevelEnds = MemoHandle<Int32>({1});
  EXPECT_EQ(sim::TheMemory().liveHandles, handles + 5);
  ASSERT_EQ(ACAPI_DisposeElemMemoHdls(&memo), NoError);
  EXPECT_EQ(sim::TheMemory().liveHandles, handles);
  EXPECT_EQ(memo.params, nullptr);
  EXPECT_EQ(memo.coords, nullptr);
}

}  // namespace

namespace {

// As a host does, an object's defaults fill the memo with the tool's parameter list, an array
// among them; the caller owns it from then on.
TEST_F(ElementsTest, ObjectDefaultsHandOutTheToolsParameterList) {
  long handles = sim::TheMemory().liveHandles;
  API_Element object;
  BNZeroMemory(&object, sizeof(object));
  object.header.typeID = API_ObjectID;
  API_ElementMemo memo = {};
  ASSERT_EQ(ACAPI_Element_GetDefaults(&object, &memo), NoError);
  ASSERT_NE(memo.params, nullptr);
  const GSSize count = BMGetHandleSize(reinterpret_cast<GSConstPtr const*>(memo.params)) / GSSize(sizeof(API_AddParType));
  ASSERT_EQ(count, GSSize(sim::TheElements().objectParams.size()));
  bool array = false;
  for (GSSize i = 0; i < count; ++i) array = array || (*memo.params)[i].typeMod == API_ParArray;
  EXPECT_TRUE(array);
  EXPECT_EQ(sim::TheMemory().liveHandles, handles + 2) << "the list and its array's values";
  ASSERT_EQ(ACAPI_DisposeElemMemoHdls(&memo), NoError);
  EXPECT_EQ(sim::TheMemory().liveHandles, handles);

  API_ElementMemo starved = {};
  Faults().FailAt("BMAllocateHandle", 1, APIERR_MEMFULL);
  EXPECT_EQ(ACAPI_Element_GetDefaults(&object, &starved), APIERR_MEMFULL);
  EXPECT_EQ(starved.params, nullptr);
  EXPECT_EQ(sim::TheMemory().liveHandles, handles);
}

}  // namespace

namespace {

TEST_F(ElementsTest, AProjectTheFileCannotHoldLeavesNoFile) {
  sim::StoredElement object;
  object.element = DefaultElement(API_ObjectID);
  object.params = {sim::ScalarParameter("\xff", APIParT_Length, 1)};  // a name that is no UTF-8
  sim::TheElements().Add(object);
  const std::string out = TestFolder() + "/out";
  std::string error;
  EXPECT_FALSE(sim::WriteProject(out, &error));
  EXPECT_NE(error.find("project.json"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(out + "/project.json"));
}

}  // namespace

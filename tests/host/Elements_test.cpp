// The stand-in's element store: defaults per tool, records and memos checked at creation,
// reading back, changes by mask, lists by type in creation order, and what project.json shows;
// values a map cannot hold refused.
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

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
  // Creation runs inside an undoable command, whose result is the code returned here. The element
  // is passed by reference because a successful creation writes the new guid into its header. The
  // memo stays the caller's to dispose of.
  GSErrCode Create(API_Element& element, API_ElementMemo* memo = nullptr) {
    return ACAPI_CallUndoableCommand("test", [&] { return ACAPI_Element_Create(&element, memo); });
  }
};

// Defaults are read afresh from the store at each call, so a change to a tool's defaults or to the
// active story shows in the next element only, not in one already fetched.
TEST_F(ElementsTest, DefaultsPerToolAreSettable) {
  API_Element text = DefaultElement(API_TextID);
  EXPECT_EQ(text.text.pen, 1);
  EXPECT_EQ(text.header.layer, ACAPI_CreateAttributeIndex(1));
  sim::TheElements().defaults[API_TextID].text.pen = 5;
  sim::TheStories().stories.push_back({"Upper", 3});
  // An index into the list of stories: the one just pushed is second, hence 1, and new elements
  // take it as their floorInd.
  sim::TheStories().active = 1;
  text = DefaultElement(API_TextID);
  EXPECT_EQ(text.text.pen, 5);
  EXPECT_EQ(text.header.floorInd, 1) << "elements go on the active story";
  API_Element unknown;
  BNZeroMemory(&unknown, sizeof(unknown));
  // No tool makes this type, so there are no defaults to hand out and the call has to fail.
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
  // The guid is all the caller fills in; the type and the rest of the record come from the store,
  // which the check of typeID below relies on.
  read.header.guid = arc.header.guid;
  ASSERT_EQ(ACAPI_Element_Get(&read), NoError);
  EXPECT_EQ(read.arc.r, 3);
  EXPECT_EQ(read.header.typeID, API_ArcID);

  API_Element text = DefaultElement(API_TextID);
  text.text.loc = {4, 5};
  API_ElementMemo memo = {};
  // The memo owns this string until it is disposed of. The content is still in the project JSON
  // afterwards, so creation must have taken its own copy.
  memo.textContent = new GS::UniString("Nordre vei");
  ASSERT_EQ(Create(text, &memo), NoError);
  ACAPI_DisposeElemMemoHdls(&memo);
  EXPECT_EQ(memo.textContent, nullptr);

  // Elements are listed in creation order: the arc is entry 0 and the text entry 1.
  nlohmann::json elements = sim::ProjectJson()["elements"];
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0]["guid"], sim::GuidText(arc.header.guid));
  EXPECT_EQ(elements[0]["type"], "Arc");
  EXPECT_EQ(elements[0]["layer"], "Default Layer");
  EXPECT_EQ(elements[0]["origin"], nlohmann::json({1, 2}));
  EXPECT_EQ(elements[0]["end_angle"], 1.5);
  EXPECT_EQ(elements[1]["content"], "Nordre vei");
  EXPECT_EQ(elements[1]["loc"], nlohmann::json({4, 5}));

  // Two elements were made, and neither has this number; the other guid fields still match, so the
  // number alone decides the failure.
  read.header.guid.time_low = 999;
  EXPECT_EQ(ACAPI_Element_Get(&read), APIERR_BADID);
}

// Only a guid the store gave out finds its element: not one a field away, nor one beyond the last.
TEST_F(ElementsTest, AGuidFindsOnlyTheElementItWasGiven) {
  API_Element made[2] = {DefaultElement(API_LineID), DefaultElement(API_LineID)};
  for (API_Element& line : made) ASSERT_EQ(Create(line), NoError);
  for (const API_Element& line : made) {
    // Comparing the found element's own guid shows that each lookup gives the right one of two
    // lines of the same type, not just some line.
    const sim::StoredElement* found = sim::TheElements().Find(line.header.guid);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->element.header.guid, line.header.guid);
  }
  API_Guid last = made[1].header.guid;
  // Four copies of a valid guid, each then altered in one field, so a lookup that ignored that
  // field would wrongly find the last line.
  API_Guid beyond = last, zero = last, otherNode = last, otherTime = last;
  // One past the last number given out, which catches a lookup that runs one entry beyond the end.
  beyond.time_low += 1;
  zero.time_low = 0;
  otherNode.node[5] = 1;
  // Flipping the lowest bit changes the field whatever value it had.
  otherTime.time_mid ^= 1;
  for (const API_Guid& guid : {beyond, zero, otherNode, otherTime, APINULLGuid})
    EXPECT_EQ(sim::TheElements().Find(guid), nullptr) << sim::GuidText(guid);
}

TEST_F(ElementsTest, MeshCoordinatesHeightsAndLevelLines) {
  API_Element mesh = DefaultElement(API_MeshID);
  // Five coordinates, one ring, no arcs. A square takes five because the closing point repeats the
  // first.
  mesh.mesh.poly = {5, 1, 0};
  // Three level coordinates in all, shared out over two lines.
  mesh.mesh.levelLines = {3, 2};
  API_ElementMemo memo = {};
  // Coordinates count from 1. Entry 0 is a filler, so the handle holds six entries for a count of
  // five.
  memo.coords = MemoHandle<API_Coord>({{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  // Each entry is the index of a ring's last coordinate, after a leading 0: the only ring runs
  // from 1 to 5.
  memo.pends = MemoHandle<Int32>({0, 5});
  // One height for each coordinate at the same index, entry 0 again unused. The last height
  // repeats the first, as its point does.
  memo.meshPolyZ = MemoHandle<double>({0, 1, 2, 3, 4, 1});
  // Unlike the outline, the level coordinates start at entry 0, with no filler.
  memo.meshLevelCoords = MemoHandle<API_MeshLevelCoord>({{{1, 1, 5}, 1}, {{2, 2, 6}, 2}, {{3, 3, 7}, 3}});
  // Running ends, not lengths: the first line takes entries 0 and 1, the second goes on from 2 to
  // before 3 and so has a single point.
  memo.meshLevelEnds = MemoHandle<Int32>({2, 3});
  ASSERT_EQ(Create(mesh, &memo), NoError);
  // Released before the JSON is read, so the expected values can only come from the store's own
  // copies.
  ACAPI_DisposeElemMemoHdls(&memo);
  nlohmann::json json = sim::ProjectJson()["elements"][0];
  // Each point is joined with the height at its own index, and the filler is left out: {10, 0} at
  // index 2 gets height 2.
  EXPECT_EQ(json["polygon"]["coords"], nlohmann::json({{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4}, {0, 0, 1}}));
  EXPECT_EQ(json["polygon"]["ends"], nlohmann::json({5}));
  EXPECT_EQ(json["level_lines"], nlohmann::json({{{1, 1, 5}, {2, 2, 6}}, {{3, 3, 7}}}));
}

TEST_F(ElementsTest, AMeshRingMustClose) {
  API_Element mesh = DefaultElement(API_MeshID);
  mesh.mesh.poly = {5, 1, 0};
  API_ElementMemo memo = {};
  // The ring starts at {0, 0} in entry 1 but ends at {0, 1} in entry 5, which leaves it open.
  memo.coords = MemoHandle<API_Coord>({{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 1}});
  memo.pends = MemoHandle<Int32>({0, 5});
  memo.meshPolyZ = MemoHandle<double>({0, 1, 2, 3, 4, 1});
  EXPECT_EQ(Create(mesh, &memo), APIERR_BADPOLY);
  // The memo is still the caller's after a refusal and is used again. Its heights go and its ring
  // is closed on the next line, so that the missing heights are the only fault left.
  BMKillHandle(reinterpret_cast<GSHandle*>(&memo.meshPolyZ));
  (*memo.coords)[5] = {0, 0};
  EXPECT_EQ(Create(mesh, &memo), APIERR_BADPARS) << "a mesh without heights";
  ACAPI_DisposeElemMemoHdls(&memo);
  EXPECT_TRUE(sim::TheElements().All().empty());
}

// Every row starts from the same valid polyline and breaks one thing, so the code returned belongs
// to that one fault. The store must still be empty after all of them.
TEST_F(ElementsTest, RefusedRecordsAndMemosMakeNothing) {
  struct Case {
    const char* what;
    // Changes a valid record and its memo in place; it may also release a handle of the memo, as
    // the row without coordinates does.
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
         // The count is raised along with the handle, or the arc would not be looked at. It runs
         // from coordinate 4 to 9, while the ring ends at 4.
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
         // The end is lowered to 1 together with the count. With the two in agreement, the fault
         // left is that one point makes no line.
         e.polyLine.poly.nCoords = 1;
         (*m.pends)[1] = 1;
       },
       APIERR_BADPOLY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A closed polyline ring, spoilt one way.
    API_Element polyLine = DefaultElement(API_PolyLineID);
    // Four coordinates in one ring without arcs; with the filler at entry 0 the handle below holds
    // five.
    polyLine.polyLine.poly = {4, 1, 0};
    API_ElementMemo memo = {};
    memo.coords = MemoHandle<API_Coord>({{0, 0}, {0, 0}, {5, 0}, {5, 5}, {0, 0}});
    memo.pends = MemoHandle<Int32>({0, 4});
    c.spoil(polyLine, memo);
    EXPECT_EQ(Create(polyLine, &memo), c.code);
    // The caller can tell from the guid as well that nothing was made: it is written only on
    // success.
    EXPECT_EQ(polyLine.header.guid, APINULLGuid);
    ACAPI_DisposeElemMemoHdls(&memo);
  }
  API_Element circle = DefaultElement(API_CircleID);
  EXPECT_EQ(Create(circle), APIERR_BADPARS) << "a circle without a radius";
  API_Element object = DefaultElement(API_ObjectID);
  // No library part has been registered in this test, so no index can be valid.
  object.object.libInd = 7;
  EXPECT_EQ(Create(object), APIERR_BADINDEX) << "a part that is not registered";
  EXPECT_TRUE(sim::TheElements().All().empty());
  // The closed ring itself is fine: a polyline need not be closed, but may be.
  API_Element polyLine = DefaultElement(API_PolyLineID);
  // The same ring the table spoils, this time unspoilt: it is accepted, so the refusals above come
  // from the spoiling and not from the base record.
  polyLine.polyLine.poly = {4, 1, 0};
  API_ElementMemo memo = {};
  memo.coords = MemoHandle<API_Coord>({{0, 0}, {0, 0}, {5, 0}, {5, 5}, {0, 0}});
  memo.pends = MemoHandle<Int32>({0, 4});
  EXPECT_EQ(Create(polyLine, &memo), NoError);
  ACAPI_DisposeElemMemoHdls(&memo);
}

TEST_F(ElementsTest, ChangeTakesOnlyTheMarkedFields) {
  // The layer must exist before the change below names it, as an unknown layer index is refused.
  sim::TheAttributes().layers[3] = "Surroundings";
  API_Guid guid = MakeObject(SeedObjectPart("SurroundingArea"));
  API_Element element;
  BNZeroMemory(&element, sizeof(element));
  element.header.guid = guid;
  ASSERT_EQ(ACAPI_Element_Get(&element), NoError);
  API_Element mask;
  // The mask has the type of an element and starts with nothing marked. Each marked field is taken
  // over from the caller's record; the others keep their stored value.
  ACAPI_ELEMENT_MASK_CLEAR(mask);
  ACAPI_ELEMENT_MASK_SET(mask, object, pen);
  ACAPI_ELEMENT_MASK_SET(mask, header, layer);
  element.object.pen = 12;
  element.header.layer = ACAPI_CreateAttributeIndex(3);
  element.object.angle = 2;  // not marked
  // The record holds three new values but only two are marked: pen 12 and layer 3 are stored,
  // while angle 2 is dropped and the caller's copy is set back to 0.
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
  // The mask still marks the layer from before, so index 8, which the project lacks, is really
  // looked at.
  EXPECT_EQ(ACAPI_CallUndoableCommand("again", [&] { return ACAPI_Element_Change(&element, &mask, nullptr, 0, true); }),
            APIERR_BADINDEX);
  EXPECT_EQ(sim::TheElements().Find(guid)->element.header.layer, ACAPI_CreateAttributeIndex(3));
}

TEST_F(ElementsTest, ListsByTypeInCreationOrder) {
  Int32 part = SeedObjectPart("Tree");
  API_Guid first = MakeObject(part);
  // Made between the two objects, so a list that ignored the type would show it in the middle.
  API_Guid mesh = MakeSquareMesh();
  sim::TheStories().stories.push_back({"Upper", 3});
  // From here on new elements go to the second story; the first object and the mesh stay on the
  // first.
  sim::TheStories().active = 1;
  API_Guid second = MakeObject(part);
  GS::Array<API_Guid> list;
  ASSERT_EQ(ACAPI_Element_GetElemList(API_ObjectID, &list, APIFilt_None, APIVarId_Generic, APINULLGuid), NoError);
  EXPECT_EQ(list, (GS::Array<API_Guid>{first, second}));
  // The default arguments leave out the rest. Only the object made after the active story changed
  // passes the filter.
  ASSERT_EQ(ACAPI_Element_GetElemList(API_ObjectID, &list, APIFilt_OnActFloor), NoError);
  EXPECT_EQ(list, (GS::Array<API_Guid>{second}));
  // The same array is used for each query and ends up with just the new result, so a query
  // replaces its content and does not add to it.
  ASSERT_EQ(ACAPI_Element_GetElemList(API_MeshID, &list), NoError);
  EXPECT_EQ(list, (GS::Array<API_Guid>{mesh}));
  // No element of a type is not an error: the call succeeds and empties the list.
  ASSERT_EQ(ACAPI_Element_GetElemList(API_TextID, &list), NoError);
  EXPECT_TRUE(list.IsEmpty());
}

TEST_F(ElementsTest, DisposingAMemoReleasesEveryHandleAndParameterArray) {
  // Handles are counted against this start value, so ones that already exist do not disturb the
  // check.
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
  // Five handles: the parameter list, the values of its two array parameters, the coordinates and
  // the level line ends.
  EXPECT_EQ(sim::TheMemory().liveHandles, handles + 5);
  ASSERT_EQ(ACAPI_DisposeElemMemoHdls(&memo), NoError);
  // Releasing the list alone would leave two handles over, since each array parameter has its
  // values in a handle of its own.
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
  // The call returns no count, so it is worked out from the handle's size in bytes divided by the
  // size of one record.
  const GSSize count = BMGetHandleSize(reinterpret_cast<GSConstPtr const*>(memo.params)) / GSSize(sizeof(API_AddParType));
  ASSERT_EQ(count, GSSize(sim::TheElements().objectParams.size()));
  bool array = false;
  // One array parameter is enough. It matters for the count of handles below, because its values
  // take a second one.
  for (GSSize i = 0; i < count; ++i) array = array || (*memo.params)[i].typeMod == API_ParArray;
  EXPECT_TRUE(array);
  EXPECT_EQ(sim::TheMemory().liveHandles, handles + 2) << "the list and its array's values";
  ASSERT_EQ(ACAPI_DisposeElemMemoHdls(&memo), NoError);
  EXPECT_EQ(sim::TheMemory().liveHandles, handles);

  API_ElementMemo starved = {};
  // With the allocation failing, the call has to report it, leave params null and keep no handle,
  // so the caller has nothing to release.
  Faults().FailAt("BMAllocateHandle", 1, APIERR_MEMFULL);
  EXPECT_EQ(ACAPI_Element_GetDefaults(&object, &starved), APIERR_MEMFULL);
  EXPECT_EQ(starved.params, nullptr);
  EXPECT_EQ(sim::TheMemory().liveHandles, handles);
}

}  // namespace

namespace {

// The project's JSON cannot be written when a text in it is no valid UTF-8. The writer must then
// return false, name the file in its error and leave no partly written file behind.
TEST_F(ElementsTest, AProjectTheFileCannotHoldLeavesNoFile) {
  sim::StoredElement object;
  object.element = DefaultElement(API_ObjectID);
  object.params = {sim::ScalarParameter("\xff", APIParT_Length, 1)};  // a name that is no UTF-8
  // Put straight into the store, without the checks that ACAPI_Element_Create makes.
  sim::TheElements().Add(object);
  const std::string out = TestFolder() + "/out";
  std::string error;
  EXPECT_FALSE(sim::WriteProject(out, &error));
  EXPECT_NE(error.find("project.json"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(out + "/project.json"));
}

}  // namespace

namespace {

// Numbers a map cannot hold: each kind of value the host takes as a coordinate, length or height
// (or an angle, which only has to be a number), spoilt in a record that is otherwise valid.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// NaN is needed beside infinity: it compares false with every number, so a check that only asks
// whether a value exceeds the bound would let it through.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

using Spoil = std::function<void(API_Element&, API_ElementMemo&)>;

// One row of the table: the type tells Valid what to build, spoil then breaks a single value, and
// field is looked for in the violation's text.
struct ValueCase {
  const char* name;
  API_ElemTypeID type;
  Spoil spoil;
  const char* field;  // as the violation names it; null: the value is one the host takes
};

// The memo's parameter record of that name.
API_AddParType& Record(API_ElementMemo& memo, const char* name) {
  // The name has to be one in the list, as the search ends only at a match. The record returned
  // lies in the memo's own block, so writing to it changes the memo, and it is gone once the memo
  // is disposed of.
  API_AddParType* records = *memo.params;
  size_t i = 0;
  while (std::strcmp(records[i].name, name) != 0) ++i;
  return records[i];
}

// Builds a valid element of each type so that a test can break one value at a time. The object
// part registered at set-up has a parameter of each kind the checks tell apart: length, real
// number, angle, integer, pen and an array of lengths.
class MapValuesTest : public ElementsTest {
protected:
  void SetUp() override {
    // gtest calls only the most derived SetUp, so the base one has to be called here, before the
    // part is registered.
    ElementsTest::SetUp();
    part = SeedObjectPart("Tree", {sim::ScalarParameter("ZZYZX", APIParT_Length, 3),
                                   sim::ScalarParameter("crown", APIParT_RealNum, 0.5),
                                   sim::ScalarParameter("turn", APIParT_Angle, 1),
                                   sim::ScalarParameter("count", APIParT_Integer, 2),
                                   sim::ScalarParameter("leafPen", APIParT_PenCol, 3),
                                   sim::NumArrayParameter("heights", APIParT_Length, {{1, 2}, {3, 4}})});
  }

  // A valid element of the type with its memo.
  API_Element Valid(API_ElemTypeID type, API_ElementMemo& memo) const {
    // Starting from the tool's defaults, each case adds only what creation needs. Handles put in
    // the memo are the caller's to release.
    API_Element e = DefaultElement(type);
    switch (type) {
      case API_ObjectID:
        e.object.libInd = part;
        e.object.pos = {10, 20};
        e.object.xRatio = e.object.yRatio = 1;
        // The parameter list is made anew from the registered part, so spoiling a value in it does
        // not touch the part.
        memo.params = sim::ParameterListHandle(sim::TheLibraryParts().Find(part)->params);
        break;
      case API_MeshID:
        e.mesh.poly = {5, 1, 0};
        e.mesh.levelLines = {2, 1};
        memo.coords = MemoHandle<API_Coord>({{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
        memo.pends = MemoHandle<Int32>({0, 5});
        memo.meshPolyZ = MemoHandle<double>({0, 1, 2, 3, 4, 1});
        memo.meshLevelCoords = MemoHandle<API_MeshLevelCoord>({{{1, 1, 5}, 1}, {{2, 2, 6}, 2}});
        memo.meshLevelEnds = MemoHandle<Int32>({2});
        break;
      case API_PolyLineID:
        // Three coordinates, one line and one arc. Unlike the mesh outline this one stays open,
        // which a polyline may.
        e.polyLine.poly = {3, 1, 1};
        memo.coords = MemoHandle<API_Coord>({{0, 0}, {0, 0}, {5, 0}, {5, 5}});
        memo.pends = MemoHandle<Int32>({0, 3});
        // The arc joins coordinates 1 and 2, counted from 1, but it is itself entry 0 of its
        // handle.
        memo.parcs = MemoHandle<API_PolyArc>({{1, 2, 0.5}});
        break;
      case API_LineID:
        e.line.endC = {3, 4};
        break;
      case API_ArcID:
        e.arc.r = 2;
        e.arc.endAng = 1;
        break;
      case API_CircleID:
        // A circle with the default radius is refused, so without this every circle row would fail
        // for the wrong reason.
        e.circle.r = 2;
        break;
      case API_TextID:
        e.text.size = 2.5;
        break;
      case API_ZombieElemID:
        break;
    }
    return e;
  }

  // Index of the registered part, set in SetUp and used wherever an object or its parameter list
  // is built.
  Int32 part = 0;
};

// Coordinates, lengths, heights and real parameters must be finite and within 1e8 either way: 1e8
// itself is taken, while -1.5e8 and 2e8 are refused. Angles only have to be finite, and integer
// and pen parameters are not held to the bound. A new kind of checked value needs a row here.
const ValueCase kCreated[] = {
    {"object x", API_ObjectID, [](API_Element& e, API_ElementMemo&) { e.object.pos.x = 1e300; }, "object.pos.x"},
    {"object y", API_ObjectID, [](API_Element& e, API_ElementMemo&) { e.object.pos.y = -kInfinity; }, "object.pos.y"},
    {"object level", API_ObjectID, [](API_Element& e, API_ElementMemo&) { e.object.level = kNaN; }, "object.level"},
    {"object A", API_ObjectID, [](API_Element& e, API_ElementMemo&) { e.object.xRatio = 1.8e19; }, "object.xRatio"},
    {"object B", API_ObjectID, [](API_Element& e, API_ElementMemo&) { e.object.yRatio = -1.5e8; }, "object.yRatio"},
    {"object angle", API_ObjectID, [](API_Element& e, API_ElementMemo&) { e.object.angle = kInfinity; }, "object.angle"},
    {"object height parameter", API_ObjectID,
     [](API_Element&, API_ElementMemo& m) { Record(m, "ZZYZX").value.real = 1.8e19; }, "ZZYZX"},
    {"object real parameter", API_ObjectID,
     [](API_Element&, API_ElementMemo& m) { Record(m, "crown").value.real = kNaN; }, "crown"},
    {"object angle parameter", API_ObjectID,
     [](API_Element&, API_ElementMemo& m) { Record(m, "turn").value.real = -kInfinity; }, "turn"},
    {"object length array cell", API_ObjectID,
     [](API_Element&, API_ElementMemo& m) { reinterpret_cast<double*>(*Record(m, "heights").value.array)[3] = 1e300; },
     "heights[3]"},
    {"mesh level", API_MeshID, [](API_Element& e, API_ElementMemo&) { e.mesh.level = kNaN; }, "mesh.level"},
    {"mesh skirt", API_MeshID, [](API_Element& e, API_ElementMemo&) { e.mesh.skirtLevel = 1e9; }, "mesh.skirtLevel"},
    {"mesh outline height", API_MeshID, [](API_Element&, API_ElementMemo& m) { (*m.meshPolyZ)[2] = kInfinity; },
     "meshPolyZ[2]"},
    {"mesh level line height", API_MeshID,
     [](API_Element&, API_ElementMemo& m) { (*m.meshLevelCoords)[1].c.z = kNaN; }, "meshLevelCoords.z[1]"},
    {"mesh level line x", API_MeshID, [](API_Element&, API_ElementMemo& m) { (*m.meshLevelCoords)[0].c.x = 1e300; },
     "meshLevelCoords.x[0]"},
    {"polyline coordinate", API_PolyLineID, [](API_Element&, API_ElementMemo& m) { (*m.coords)[3].y = -1e300; },
     "coords.y[3]"},
    {"polyline arc", API_PolyLineID, [](API_Element&, API_ElementMemo& m) { (*m.parcs)[0].arcAngle = kNaN; },
     "arcs.arcAngle[0]"},
    {"line start", API_LineID, [](API_Element& e, API_ElementMemo&) { e.line.begC.x = kNaN; }, "line.begC.x"},
    {"line end", API_LineID, [](API_Element& e, API_ElementMemo&) { e.line.endC.y = 2e8; }, "line.endC.y"},
    {"arc centre", API_ArcID, [](API_Element& e, API_ElementMemo&) { e.arc.origC.y = kInfinity; }, "arc.origC.y"},
    {"arc radius", API_ArcID, [](API_Element& e, API_ElementMemo&) { e.arc.r = 1e300; }, "arc.r"},
    {"arc angle", API_ArcID, [](API_Element& e, API_ElementMemo&) { e.arc.endAng = kNaN; }, "arc.endAng"},
    {"circle centre", API_CircleID, [](API_Element& e, API_ElementMemo&) { e.circle.origC.x = -1e300; },
     "circle.origC.x"},
    {"circle radius", API_CircleID, [](API_Element& e, API_ElementMemo&) { e.circle.r = kInfinity; }, "circle.r"},
    {"text place", API_TextID, [](API_Element& e, API_ElementMemo&) { e.text.loc.x = 1e300; }, "text.loc.x"},
    {"text height", API_TextID, [](API_Element& e, API_ElementMemo&) { e.text.size = kNaN; }, "text.size"},
    {"text angle", API_TextID, [](API_Element& e, API_ElementMemo&) { e.text.angle = kInfinity; }, "text.angle"},
    // Values at the bound, angles of many turns, and numbers that are not lengths are taken.
    {"object at the bound", API_ObjectID,
     [](API_Element& e, API_ElementMemo&) {
       // Both ends of the range, to show that the bound itself is still allowed. The angle of 1e5
       // is far beyond a full turn but finite.
       e.object.pos = {1e8, -1e8};
       e.object.angle = 1e5;
     },
     nullptr},
    {"counts and pens", API_ObjectID,
     [](API_Element&, API_ElementMemo& m) {
       // The same size of number is refused as a length; here the parameter's type is what lets it
       // pass.
       Record(m, "count").value.real = 1e300;
       Record(m, "leafPen").value.real = 1e12;
     },
     nullptr},
    {"a large map's coordinates", API_MeshID,
     [](API_Element& e, API_ElementMemo& m) {
       // Millions of metres in x and y stay well under 1e8, so real map coordinates are not caught
       // by the check.
       e.mesh.level = -4e3;
       (*m.meshLevelCoords)[0].c = {6.6e6, 6.6e6, 8848};
     },
     nullptr},
};

TEST_F(MapValuesTest, ACreationWithAValueAMapCannotHoldIsRefusedAsAViolation) {
  for (const ValueCase& c : kCreated) {
    SCOPED_TRACE(c.name);
    API_ElementMemo memo = {};
    API_Element element = Valid(c.type, memo);
    c.spoil(element, memo);
    // Taken anew for each row, because the rows that are accepted add to the store.
    const size_t before = sim::TheElements().All().size();
    const GSErrCode result = Create(element, &memo);
    ACAPI_DisposeElemMemoHdls(&memo);
    // Taking the violations also clears them, so a row sees only its own.
    const std::vector<sim::ContractViolation> violations = TakeViolations();
    if (c.field == nullptr) {
      EXPECT_EQ(result, NoError);
      EXPECT_TRUE(violations.empty());
      continue;
    }
    EXPECT_EQ(result, APIERR_BADPARS);
    EXPECT_EQ(sim::TheElements().All().size(), before) << "nothing is made";
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0].operation, "ACAPI_Element_Create");
    EXPECT_EQ(violations[0].code, APIERR_BADPARS);
    const std::string& detail = violations[0].detail;
    // A search that may only match at position 0 makes this a test of how the text starts: the
    // type's name comes first, as a new element has no guid to name.
    EXPECT_EQ(detail.rfind(std::string("a new ") + sim::ElementTypeName(c.type) + ": ", 0), 0u) << detail;
    // The " = " behind the name keeps it from matching a longer one that starts the same way.
    EXPECT_NE(detail.find(std::string(c.field) + " = "), std::string::npos) << detail;
  }
}

// A change is checked as a creation is, and names the element changed; the element stays as it was.
TEST_F(MapValuesTest, AChangeWithAValueAMapCannotHoldNamesTheElementAndChangesNothing) {
  // One memo serves both creations. Disposing of it in between sets its handles to null, so the
  // object does not inherit the mesh's.
  API_ElementMemo made = {};
  API_Element mesh = Valid(API_MeshID, made);
  ASSERT_EQ(Create(mesh, &made), NoError);
  ACAPI_DisposeElemMemoHdls(&made);
  API_Element object = Valid(API_ObjectID, made);
  ASSERT_EQ(Create(object, &made), NoError);
  ACAPI_DisposeElemMemoHdls(&made);

  const struct {
    const char* name;
    API_Element* element;
    // The mask marks fields of the record and memoMask the parts of the memo to be taken; a spoilt
    // value counts only when its part is marked in one of them.
    std::function<void(API_Element&, API_Element& mask, API_ElementMemo&, UInt64& memoMask)> spoil;
    const char* field;
  } cases[] = {
      {"object moved away", &object,
       [](API_Element& e, API_Element& mask, API_ElementMemo&, UInt64&) {
         ACAPI_ELEMENT_MASK_SET(mask, object, pos);
         e.object.pos.x = 1e300;
       },
       "object.pos.x"},
      {"object's height", &object,
       [this](API_Element&, API_Element&, API_ElementMemo& m, UInt64& memoMask) {
         // A complete list with one broken value, since the change hands over the parameters as a
         // whole. The loop releases it with the memo.
         m.params = sim::ParameterListHandle(sim::TheLibraryParts().Find(part)->params);
         Record(m, "ZZYZX").value.real = kNaN;
         memoMask = APIMemoMask_AddPars;
       },
       "ZZYZX"},
      {"mesh's level lines", &mesh,
       [](API_Element& e, API_Element& mask, API_ElementMemo& m, UInt64& memoMask) {
         ACAPI_ELEMENT_MASK_SET(mask, mesh, levelLines);
         // The counts match the single coordinate and single end below, so the infinite height is
         // the only thing wrong.
         e.mesh.levelLines = {1, 1};
         m.meshLevelCoords = MemoHandle<API_MeshLevelCoord>({{{1, 1, kInfinity}, 1}});
         m.meshLevelEnds = MemoHandle<Int32>({1});
         memoMask = APIMemoMask_MeshLevel;
       },
       "meshLevelCoords.z[0]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const API_Guid guid = c.element->header.guid;
    // A copy, not a reference: it has to keep the old state for the comparison after the call.
    const sim::StoredElement before = *sim::TheElements().Find(guid);
    // The change works on a copy as well, because the call may write to the caller's record and
    // the table points at the shared one.
    API_Element element = *c.element;
    API_Element mask;
    ACAPI_ELEMENT_MASK_CLEAR(mask);
    API_ElementMemo memo = {};
    UInt64 memoMask = 0;
    c.spoil(element, mask, memo, memoMask);
    EXPECT_EQ(ACAPI_CallUndoableCommand(
                  "change", [&] { return ACAPI_Element_Change(&element, &mask, &memo, memoMask, true); }),
              APIERR_BADPARS);
    ACAPI_DisposeElemMemoHdls(&memo);
    const std::vector<sim::ContractViolation> violations = TakeViolations();
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0].operation, "ACAPI_Element_Change");
    const std::string& detail = violations[0].detail;
    // Here the violation gives the guid, since the element already exists and several may have the
    // same type.
    EXPECT_NE(detail.find(sim::GuidText(guid)), std::string::npos) << detail;
    EXPECT_NE(detail.find(std::string(c.field) + " = "), std::string::npos) << detail;
    const sim::StoredElement& after = *sim::TheElements().Find(guid);
    // Comparing all the bytes also catches a change to a field that was not marked.
    EXPECT_EQ(std::memcmp(&after.element, &before.element, sizeof(API_Element)), 0);
    // The refused change would have cut the mesh from two level coordinates to one.
    EXPECT_EQ(after.levelCoords.size(), before.levelCoords.size());
    // Has to stop the test when it fails, as the loop below uses one list's length to index both.
    ASSERT_EQ(after.params.size(), before.params.size());
    for (size_t i = 0; i < after.params.size(); ++i)
      EXPECT_EQ(sim::ParameterJson(after.params[i]), sim::ParameterJson(before.params[i]));
  }
}

// A mesh with every height broken is told in a few names and a count, not value by value.
TEST_F(MapValuesTest, ManyValuesAreNamedByTheFirstAndCounted) {
  API_ElementMemo memo = {};
  API_Element mesh = Valid(API_MeshID, memo);
  // All six entries are broken, but only 1 to 5 belong to the outline. Were entry 0 checked too,
  // the text would start with it and the count would be one higher.
  for (int k = 0; k < 6; ++k) (*memo.meshPolyZ)[k] = kNaN;  // entry 0 is not the mesh's
  for (int k = 0; k < 2; ++k) (*memo.meshLevelCoords)[k].c.z = kNaN;
  EXPECT_EQ(Create(mesh, &memo), APIERR_BADPARS);
  ACAPI_DisposeElemMemoHdls(&memo);
  const std::vector<sim::ContractViolation> violations = TakeViolations();
  ASSERT_EQ(violations.size(), 1u);
  // Seven values are broken: five outline heights and two level line heights. The first five are
  // named, which leaves "2 more" for the level lines.
  EXPECT_EQ(violations[0].detail,
            "a new Mesh: meshPolyZ[1] = nan, meshPolyZ[2] = nan, meshPolyZ[3] = nan, meshPolyZ[4] = nan, "
            "meshPolyZ[5] = nan and 2 more, not a value a map can hold");
}

}  // namespace

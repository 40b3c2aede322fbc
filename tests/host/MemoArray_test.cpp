// An element's memo arrays: an empty one holds nothing, a held one reads and changes as a vector,
// and a copy of a record is a record of its own, through the store's changes too.
#include <vector>

#include "ACAPI/ACAPinc.hpp"
#include "sim/Elements.hpp"
#include "sim/MemoArray.hpp"
#include "support/AddOnTest.hpp"
#include "support/ProjectFixtures.hpp"

namespace {

size_t Sum(const std::vector<Int32>& values) {
  size_t sum = 0;
  for (Int32 v : values) sum += size_t(v);
  return sum;
}

TEST(MemoArrayTest, AnEmptyArrayReadsAsAnEmptyVector) {
  sim::MemoArray<Int32> none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.size(), 0u);
  EXPECT_EQ(none.begin(), none.end());
  EXPECT_EQ(none, std::vector<Int32>{});
  EXPECT_EQ(Sum(none), 0u) << "read where a vector is asked for";
  none = std::vector<Int32>{};
  EXPECT_TRUE(none.empty());
}

TEST(MemoArrayTest, ChangesAsAVectorDoes) {
  sim::MemoArray<Int32> values;
  values.insert(values.end(), 7);
  values.push_back(9);
  values.insert(values.begin() + 1, {8, 8});
  EXPECT_EQ(values, (std::vector<Int32>{7, 8, 8, 9}));
  values[2] = 5;
  EXPECT_EQ(Sum(values), 29u);
  const std::vector<Int32> more = {1, 2, 3};
  values.insert(values.end(), more.begin(), more.end());
  EXPECT_EQ(values, (std::vector<Int32>{7, 8, 5, 9, 1, 2, 3}));
  values.assign(more.begin() + 1, more.end());
  EXPECT_EQ(values, (std::vector<Int32>{2, 3}));
  values.clear();
  EXPECT_TRUE(values.empty());
  values = {4};
  EXPECT_EQ(values.front(), 4);
  EXPECT_EQ(values.back(), 4);
}

TEST(MemoArrayTest, ACopyIsAnArrayOfItsOwn) {
  sim::MemoArray<Int32> original = {1, 2, 3};
  sim::MemoArray<Int32> copy = original;
  copy[0] = 10;
  copy.push_back(4);
  EXPECT_EQ(original, (std::vector<Int32>{1, 2, 3}));
  EXPECT_EQ(copy, (std::vector<Int32>{10, 2, 3, 4}));
  original = copy;
  copy.clear();
  EXPECT_EQ(original, (std::vector<Int32>{10, 2, 3, 4}));
  sim::MemoArray<Int32> moved = std::move(original);
  EXPECT_EQ(moved.size(), 4u);
}

class MemoArrayStoreTest : public AddOnTest {
protected:
  GSErrCode InStep(const std::function<GSErrCode()>& call) { return ACAPI_CallUndoableCommand("test", call); }

  // Changes the polyline's outline to the given coordinates (entry 0 unused) ending at `end`.
  GSErrCode ChangeOutline(API_Element& polyline, const API_Element& mask, std::initializer_list<API_Coord> coords,
                          Int32 end) {
    polyline.polyLine.poly = {Int32(coords.size()) - 1, 1, 0};
    API_ElementMemo memo = {};
    memo.coords = MemoHandle<API_Coord>(coords);
    memo.pends = MemoHandle<Int32>({0, end});
    const GSErrCode err =
        InStep([&] { return ACAPI_Element_Change(&polyline, &mask, &memo, APIMemoMask_Polygon, true); });
    ACAPI_DisposeElemMemoHdls(&memo);
    return err;
  }

  static nlohmann::json Coords(const API_Guid& guid) {
    const nlohmann::json project = sim::ProjectJson();
    for (const nlohmann::json& e : project["elements"])
      if (e["guid"] == sim::GuidText(guid)) return e["polygon"]["coords"];
    return nullptr;
  }
};

// The store copies a record to change it: the memo it holds stays whole when only the record
// changes, is replaced by a new memo, and is kept as it was when a change is refused.
TEST_F(MemoArrayStoreTest, AChangedPolylineKeepsOrReplacesItsMemoWhole) {
  API_Element polyline = DefaultElement(API_PolyLineID);
  polyline.polyLine.poly = {3, 1, 0};
  API_ElementMemo memo = {};
  memo.coords = MemoHandle<API_Coord>({{0, 0}, {0, 0}, {4, 0}, {4, 3}});
  memo.pends = MemoHandle<Int32>({0, 3});
  memo.vertexIDs = MemoHandle<UInt32>({0, 1, 2, 3});
  ASSERT_EQ(InStep([&] { return ACAPI_Element_Create(&polyline, &memo); }), NoError);
  ACAPI_DisposeElemMemoHdls(&memo);

  API_Element mask;
  ACAPI_ELEMENT_MASK_CLEAR(mask);
  ACAPI_ELEMENT_MASK_SET(mask, polyLine, pen);
  polyline.polyLine.pen = 4;
  ASSERT_EQ(InStep([&] { return ACAPI_Element_Change(&polyline, &mask, nullptr, 0, true); }), NoError);
  EXPECT_EQ(Coords(polyline.header.guid), nlohmann::json({{0, 0}, {4, 0}, {4, 3}}));
  const sim::StoredElement* stored = sim::TheElements().Find(polyline.header.guid);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->vertexIDs, (std::vector<UInt32>{0, 1, 2, 3}));

  ACAPI_ELEMENT_MASK_SET(mask, polyLine, poly);
  ASSERT_EQ(ChangeOutline(polyline, mask, {{0, 0}, {1, 1}, {2, 2}}, 2), NoError);
  EXPECT_EQ(Coords(polyline.header.guid), nlohmann::json({{1, 1}, {2, 2}}));
  EXPECT_TRUE(stored->vertexIDs.empty()) << "the new memo had none";

  EXPECT_NE(ChangeOutline(polyline, mask, {{0, 0}, {5, 5}, {6, 6}}, 1), NoError) << "ends short of the last point";
  EXPECT_EQ(Coords(polyline.header.guid), nlohmann::json({{1, 1}, {2, 2}}));
}

}  // namespace

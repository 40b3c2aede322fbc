// The library-part registry as the add-on reaches it: search by name, and parameter lists
// handed out as handles of the caller's.
#include <cstring>

#include "ACAPI/ACAPinc.hpp"
#include "sim/LibraryParts.hpp"
#include "sim/Memory.hpp"
#include "support/AddOnTest.hpp"
#include "support/ProjectFixtures.hpp"

namespace {

using LibraryPartsTest = AddOnTest;

API_LibPart Named(const char16_t* name) {
  API_LibPart part;
  BNZeroMemory(&part, sizeof(part));
  std::memcpy(part.docu_UName, name, (std::char_traits<char16_t>::length(name) + 1) * sizeof(char16_t));
  return part;
}

TEST_F(LibraryPartsTest, SearchFindsByNameAndLeavesAMissingPartAlone) {
  SeedObjectPart("Tundrel_Spruce_Tree");
  sim::LibPart hidden;
  hidden.name = "Tundrel_Building";
  hidden.isPlaceable = false;
  Int32 hiddenIndex = sim::TheLibraryParts().Add(hidden);
  Int32 building = SeedObjectPart("Tundrel_Building");

  API_LibPart part = Named(u"tundrel_building");
  ASSERT_EQ(ACAPI_LibPart_Search(&part, false), NoError);
  EXPECT_EQ(part.index, hiddenIndex) << "names compare without regard to case; the first one wins";
  part = Named(u"Tundrel_Building");
  ASSERT_EQ(ACAPI_LibPart_Search(&part, false, true), NoError);
  EXPECT_EQ(part.index, building);
  EXPECT_TRUE(part.isPlaceable);
  EXPECT_EQ(part.typeID, APILib_ObjectID);

  part = Named(u"Tundrel_Oak_Tree");
  EXPECT_EQ(ACAPI_LibPart_Search(&part, false, false, false), APIERR_BADNAME);
  EXPECT_EQ(part.index, 0);
  EXPECT_EQ(ACAPI_LibPart_Search(&part, true), APIERR_NOTSUPPORTED);
}

TEST_F(LibraryPartsTest, GetParamsGivesSizesAndACopyOfTheList) {
  sim::LibPart part;
  part.name = "P_Veg";
  part.a = 12;
  part.b = 8;
  part.params = {sim::ScalarParameter("ZZYZX", APIParT_Length, 3), sim::TextParameter("fontStyle", "Arial"),
                 sim::NumArrayParameter("stringCenterPos", APIParT_Length, {{1, 2}, {3, 4}})};
  Int32 index = sim::TheLibraryParts().Add(part);
  long handles = sim::TheMemory().liveHandles;
  double a = 0;
  double b = 0;
  Int32 count = 0;
  API_AddParType** list = nullptr;
  ASSERT_EQ(ACAPI_LibPart_GetParams(index, &a, &b, &count, &list), NoError);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 8);
  ASSERT_EQ(count, 3);
  EXPECT_STREQ((*list)[0].name, "ZZYZX");
  EXPECT_EQ((*list)[0].value.real, 3);
  EXPECT_EQ(std::u16string((*list)[1].value.uStr), u"Arial");
  const API_AddParType& array = (*list)[2];
  EXPECT_EQ(array.dim1, 2);
  EXPECT_EQ(array.dim2, 2);
  ASSERT_EQ(BMGetHandleSize(array.value.array), GSSize(4 * sizeof(double)));
  EXPECT_EQ(reinterpret_cast<double*>(*array.value.array)[3], 4);
  EXPECT_EQ(sim::TheMemory().liveHandles, handles + 2);
  API_ElementMemo memo = {};
  memo.params = list;
  ACAPI_DisposeElemMemoHdls(&memo);
  EXPECT_EQ(sim::TheMemory().liveHandles, handles);

  EXPECT_EQ(ACAPI_LibPart_GetParams(0, &a, &b, &count, &list), APIERR_BADINDEX);
  EXPECT_EQ(ACAPI_LibPart_GetParams(index + 1, &a, &b, &count, &list), APIERR_BADINDEX);
}

TEST_F(LibraryPartsTest, AFailedAllocationHandsOutNothing) {
  Int32 index = SeedObjectPart("P_Veg", {sim::NumArrayParameter("a1", APIParT_Length, {{1}}),
                                         sim::NumArrayParameter("a2", APIParT_Length, {{2}})});
  long handles = sim::TheMemory().liveHandles;
  for (int nth : {1, 2, 3}) {
    SCOPED_TRACE(nth);
    double a = 0;
    double b = 0;
    Int32 count = -1;
    API_AddParType** list = nullptr;
    Faults().FailAt("BMAllocateHandle", nth, APIERR_MEMFULL);
    EXPECT_EQ(ACAPI_LibPart_GetParams(index, &a, &b, &count, &list), APIERR_MEMFULL);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(count, -1);
    EXPECT_EQ(sim::TheMemory().liveHandles, handles);
  }
}

TEST_F(LibraryPartsTest, PartsAppearInProjectJson) {
  SeedObjectPart("P_Veg", {sim::ScalarParameter("ZZYZX", APIParT_Length, 3)});
  EXPECT_EQ(sim::ProjectJson()["library_parts"],
            nlohmann::json::array({{{"index", 1}, {"name", "P_Veg"}, {"type", 4}, {"a", 1}, {"b", 1},
                                    {"parameters", {"ZZYZX"}}}}));
}

}  // namespace

// The library-part registry as the add-on reaches it: search by name, and parameter lists
// handed out as handles of the caller's.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "ACAPI/ACAPinc.hpp"
#include "sim/LibraryParts.hpp"
#include "sim/Memory.hpp"
#include "support/AddOnTest.hpp"
#include "support/ProjectFixtures.hpp"

namespace {

using LibraryPartsTest = AddOnTest;

// The tests add parts to the simulator's registry, reach them through ACAPI searches and parameter
// queries, and check that what is handed out belongs to the caller. Parameters exist in three
// forms, the host's record, the simulator's Parameter and JSON, and the long table test sends each
// kind of value through all of them. Handle ownership is checked with the simulator's count of
// live handles, taken before a call and compared afterwards.
API_LibPart Named(const char16_t* name) {
  API_LibPart part;
  BNZeroMemory(&part, sizeof(part));
  // The added unit copies the terminating zero along with the name.
  std::memcpy(part.docu_UName, name, (std::char_traits<char16_t>::length(name) + 1) * sizeof(char16_t));
  return part;
}

TEST_F(LibraryPartsTest, SearchFindsByNameAndLeavesAMissingPartAlone) {
  SeedObjectPart("Tundrel_Spruce_Tree");
  // A part that cannot be placed is registered first under the name that a placeable one gets
  // next, so the two searches below have different answers.
  sim::LibPart hidden;
  hidden.name = "Tundrel_Building";
  hidden.isPlaceable = false;
  Int32 hiddenIndex = sim::TheLibraryParts().Add(hidden);
  Int32 building = SeedObjectPart("Tundrel_Building");

  API_LibPart part = Named(u"tundrel_building");
  ASSERT_EQ(ACAPI_LibPart_Search(&part, false), NoError);
  EXPECT_EQ(part.index, hiddenIndex) << "names compare without regard to case; the first one wins";
  part = Named(u"Tundrel_Building");
  // The third argument limits the search to placeable parts, which passes over the first match and
  // finds the second.
  ASSERT_EQ(ACAPI_LibPart_Search(&part, false, true), NoError);
  EXPECT_EQ(part.index, building);
  EXPECT_TRUE(part.isPlaceable);
  EXPECT_EQ(part.typeID, APILib_ObjectID);

  part = Named(u"Tundrel_Oak_Tree");
  // A name that is not found leaves the index at the 0 that Named gave it. The second argument set
  // to true is not supported at all, as the last check shows.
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
  // Taken before the call, so that the later checks count only the handles which this call makes.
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
  // Two rows of two cells lie one after the other in a single handle of four doubles. Element 3 is
  // therefore row 2, column 2, with the value 4.
  ASSERT_EQ(BMGetHandleSize(array.value.array), GSSize(4 * sizeof(double)));
  EXPECT_EQ(reinterpret_cast<double*>(*array.value.array)[3], 4);
  // One handle is the list and the other is the number array. The text needs none, because it lies
  // within its record.
  EXPECT_EQ(sim::TheMemory().liveHandles, handles + 2);
  API_ElementMemo memo = {};
  // Hung on a memo, the list is released by the usual memo disposal, which must also free the
  // array inside it for the count to return to its start.
  memo.params = list;
  ACAPI_DisposeElemMemoHdls(&memo);
  EXPECT_EQ(sim::TheMemory().liveHandles, handles);

  // Part indices start at 1, so 0 and the one after the last part added are both refused.
  EXPECT_EQ(ACAPI_LibPart_GetParams(0, &a, &b, &count, &list), APIERR_BADINDEX);
  EXPECT_EQ(ACAPI_LibPart_GetParams(index + 1, &a, &b, &count, &list), APIERR_BADINDEX);
}

TEST_F(LibraryPartsTest, AFailedAllocationHandsOutNothing) {
  // Two array parameters make the query allocate three handles, the list and one for each array,
  // and the loop lets each of the three fail once.
  Int32 index = SeedObjectPart("P_Veg", {sim::NumArrayParameter("a1", APIParT_Length, {{1}}),
                                         sim::NumArrayParameter("a2", APIParT_Length, {{2}})});
  long handles = sim::TheMemory().liveHandles;
  for (int nth : {1, 2, 3}) {
    SCOPED_TRACE(nth);
    double a = 0;
    double b = 0;
    // The count of -1 and the null list are values that a partial answer would overwrite.
    Int32 count = -1;
    API_AddParType** list = nullptr;
    Faults().FailAt("BMAllocateHandle", nth, APIERR_MEMFULL);
    EXPECT_EQ(ACAPI_LibPart_GetParams(index, &a, &b, &count, &list), APIERR_MEMFULL);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(count, -1);
    // When the third allocation fails, two handles exist already, and both must have been released
    // for the count to be unchanged.
    EXPECT_EQ(sim::TheMemory().liveHandles, handles);
  }
}

// A record as the add-on fills one: zeroed, then its fields.
API_AddParType Record(const char* name, API_AddParID type, Int16 typeMod) {
  API_AddParType record;
  // The whole record is zeroed, padding and unused value bytes included, because the tests compare
  // records byte by byte.
  BNZeroMemory(&record, sizeof(record));
  // Copying at most one byte less than the field leaves its last byte zero, so the name is
  // terminated even when it is cut.
  std::strncpy(record.name, name, sizeof(record.name) - 1);
  record.typeID = type;
  record.typeMod = typeMod;
  // Index and flags get values other than zero so that a conversion which drops them is noticed.
  record.index = 7;
  record.flags = 129;
  return record;
}

// The explicit size keeps zero bytes, which occur within numbers and between the texts of an
// array.
std::string Bytes(const void* data, size_t size) { return std::string(static_cast<const char*>(data), size); }

TEST_F(LibraryPartsTest, AParameterKeepsEveryFieldOfItsRecord) {
  struct Case {
    const char* what;
    API_AddParType record;
    std::u16string description;  // at most the field's 256 units
    std::string arrayBytes;      // of an array
    nlohmann::json value;        // as ParameterJson writes it
    bool jsonReadsBack;          // ParameterFromJson takes the written parameter as it is
  };
  // With 255 units a text still has room for its zero in the field of 256. The next one fills the
  // field completely, so a reader has to stop at the field's end.
  const std::u16string longText(255, u'\u00e6');
  const std::u16string fullField(256, u'x');  // no zero unit within the field
  std::vector<Case> cases;
  for (API_AddParID type : {APIParT_Integer, APIParT_Length, APIParT_Angle, APIParT_RealNum, APIParT_Mater,
                            APIParT_FillPat, APIParT_PenCol, APIParT_Boolean, APIParT_Title}) {
    // The same -2.5 is used for integer, boolean and the other number types: the value must come
    // through without being rounded or limited to its type.
    Case c = {"a number of each type", Record("gs_value", type, API_ParSimple), u"H\u00f8yde", "", -2.5, true};
    c.record.value.real = -2.5;
    cases.push_back(c);
  }
  Case text = {"a text of 255 units", Record("fontStyle", APIParT_CString, API_ParSimple), longText, "",
               GS::UniString(longText).ToUtf8(), true};
  // No terminator is copied. Unit 256 is already zero from the zeroed record.
  std::memcpy(text.record.value.uStr, longText.data(), longText.size() * sizeof(char16_t));
  cases.push_back(text);
  cases.push_back({"an empty text", Record("string_2d", APIParT_CString, API_ParSimple), u"", "", "", true});
  Case full = {"fields without a zero unit", Record("fontStyle", APIParT_CString, API_ParSimple), fullField, "",
               GS::UniString(fullField).ToUtf8(), false};
  std::memcpy(full.record.value.uStr, fullField.data(), fullField.size() * sizeof(char16_t));
  cases.push_back(full);
  const size_t rows = 20000;
  std::vector<double> cells(3 * rows);
  nlohmann::json table = nlohmann::json::array();
  for (size_t r = 0; r < rows; ++r) {
    // Cells are stored row by row, so row 1, column 2 is cell 5 with the value 5 / 8 = 0.625.
    // Eighths are exact in binary, which allows the comparison for equality.
    for (size_t k = 0; k < 3; ++k) cells[3 * r + k] = double(3 * r + k) / 8;
    table.push_back({cells[3 * r], cells[3 * r + 1], cells[3 * r + 2]});
  }
  Case large = {"a large number array", Record("vertArray", APIParT_Length, API_ParArray), u"V",
                Bytes(cells.data(), cells.size() * sizeof(double)), table, true};
  large.record.dim1 = Int32(rows);
  large.record.dim2 = 3;
  cases.push_back(large);
  // Both dimensions stay 0 and the handle made for it has size 0. Its JSON is an empty array,
  // which is not read back here.
  cases.push_back({"an empty array", Record("edgeArray", APIParT_Integer, API_ParArray), u"", "",
                   nlohmann::json::array(), false});
  // The length is given because the literal contains zeros. Each text ends with its own: "a" takes
  // 2 units, the second text 3, the empty one 1 and "c" 2, together 8, read as two rows of two.
  const std::u16string texts(u"a\0b\u00e9\0\0c\0", 8);
  Case textArray = {"a text array", Record("string_2d", APIParT_CString, API_ParArray), u"Tekst",
                    Bytes(texts.data(), texts.size() * sizeof(char16_t)), nlohmann::json::array({nlohmann::json::array({"a", "b\u00e9"}), nlohmann::json::array({"", "c"})}), true};
  textArray.record.dim1 = 2;
  textArray.record.dim2 = 2;
  cases.push_back(textArray);

  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memcpy(c.record.uDescname, c.description.data(), c.description.size() * sizeof(char16_t));
    const bool isArray = c.record.typeMod == API_ParArray;
    if (isArray) {
      c.record.value.array = BMAllocateHandle(GSSize(c.arrayBytes.size()), 0, 0);
      std::memcpy(*c.record.value.array, c.arrayBytes.data(), c.arrayBytes.size());
    }
    const sim::Parameter parameter = sim::ParameterFromRecord(c.record);
    // Deliberately left unset before the conversion: the byte comparisons below only hold if
    // ParameterToRecord writes everything they cover.
    API_AddParType back;
    ASSERT_TRUE(sim::ParameterToRecord(parameter, &back));
    EXPECT_EQ(std::memcmp(&back, &c.record, offsetof(API_AddParType, value)), 0) << "every field before the value";
    if (isArray) {
      EXPECT_NE(back.value.array, c.record.value.array) << "a handle of its own";
      EXPECT_EQ(Bytes(*back.value.array, size_t(BMGetHandleSize(back.value.array))), c.arrayBytes);
      // The converted record and the case each own a handle, so both are killed.
      BMKillHandle(&back.value.array);
      BMKillHandle(&c.record.value.array);
    } else {
      EXPECT_EQ(std::memcmp(&back.value, &c.record.value, sizeof(back.value)), 0);
    }

    const nlohmann::json json = sim::ParameterJson(parameter);
    EXPECT_EQ(json["name"], c.record.name);
    EXPECT_EQ(json["type"], int(c.record.typeID));
    EXPECT_EQ(json["flags"], 129);
    EXPECT_EQ(json["description"], GS::UniString(c.description).ToUtf8());
    EXPECT_EQ(json["value"], c.value);
    if (!c.jsonReadsBack) continue;
    sim::Parameter read;
    std::string error;
    ASSERT_TRUE(sim::ParameterFromJson(json, &read, &error)) << error;
    // Comparing the JSON of what was read with the JSON it was read from covers every field that
    // ParameterJson writes.
    EXPECT_EQ(sim::ParameterJson(read), json);
  }
}

// Tens of thousands of placed objects keep a list each: a number has no room for a text, and
// a copy of a text or an array is the copy's own.
TEST_F(LibraryPartsTest, AParameterHoldsOnlyWhatItsKindHas) {
  static_assert(sizeof(sim::Parameter) <= 96, "a number parameter carries no text's room");
  sim::Parameter text = sim::TextParameter("label", GS::UniString("north"));
  sim::Parameter array = sim::NumArrayParameter("rows", APIParT_Length, {{1, 2}});
  const sim::Parameter textCopy = text, arrayCopy = array;
  // The copies were taken before these changes, so they must still show "north" and the array.
  text.text = std::u16string(u"south");
  // Assigning a number over an array must also drop the array's bytes, as checked below.
  array = sim::ScalarParameter("rows", APIParT_Length, 3);
  EXPECT_EQ(sim::ParameterValueJson(textCopy), "north");
  EXPECT_EQ(sim::ParameterValueJson(text), "south");
  EXPECT_EQ(sim::ParameterValueJson(arrayCopy), nlohmann::json::array({{1.0, 2.0}}));
  EXPECT_EQ(sim::ParameterValueJson(array), 3.0);
  EXPECT_TRUE(array.arrayBytes.empty());
  text.text = std::u16string();
  EXPECT_TRUE(text.text.empty());
  EXPECT_EQ(sim::ParameterValueJson(text), "");
}

TEST_F(LibraryPartsTest, PartsAppearInProjectJson) {
  SeedObjectPart("P_Veg", {sim::ScalarParameter("ZZYZX", APIParT_Length, 3)});
  // The project JSON lists the parameters of a part by name only, without their values.
  EXPECT_EQ(sim::ProjectJson()["library_parts"],
            nlohmann::json::array({{{"index", 1}, {"name", "P_Veg"}, {"type", 4}, {"a", 1}, {"b", 1},
                                    {"parameters", {"ZZYZX"}}}}));
}

}  // namespace

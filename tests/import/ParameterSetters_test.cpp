// The four setters on every kind of parameter record, accepted or refused, and the host
// handles they leave behind.
#include "import/ParameterSetters.hpp"

#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include "ACAPI/APIErrors.hpp"
#include "GSRoot/MemoryManager.hpp"
#include "sim/Memory.hpp"
#include "support/AddOnTest.hpp"

namespace {

using NumRows = GS::Array<GS::Array<double>>;
using TextRows = GS::Array<GS::Array<GS::UniString>>;
using Input = std::variant<double, GS::UniString, NumRows, TextRows>;

// The handle points to a pointer to the block, hence the single dereference. The caller owns it
// and has to release it with BMKillHandle, or the counts of live handles in the tests come out
// wrong.
GSHandle HandleOf(const void* data, GSSize size) {
  GSHandle handle = BMAllocateHandle(size, 0, 0);
  std::memcpy(*handle, data, size);
  return handle;
}

// A record as the host lists it, holding a value of its own: 7.5, the text "old", the
// 1 x 1 array [9] or the text array [old].
API_AddParType Record(API_AddParID type, Int16 typeMod) {
  API_AddParType par;
  // Clears padding and the unused bytes of the value as well, so that two records can later be
  // compared with memcmp. It also leaves the array handle null until one is assigned.
  std::memset(&par, 0, sizeof(par));
  par.typeID = type;
  par.typeMod = typeMod;
  std::strcpy(par.name, "param");
  const bool text = type == APIParT_CString;
  if (typeMod == API_ParSimple && text) {
    // The size counts the closing zero: three letters and the terminator, 8 bytes. The array form
    // below copies the same 4 units, which Describe shows as "4u".
    std::memcpy(par.value.uStr, u"old", sizeof(u"old"));
  } else if (typeMod == API_ParSimple) {
    par.value.real = 7.5;
  } else if (text) {
    par.value.array = HandleOf(u"old", sizeof(u"old"));
    par.dim1 = par.dim2 = 1;
  } else {
    // Reached with every modifier other than API_ParSimple, so the row with modifier 1 holds a
    // handle too and is described as "1x1 [9]".
    const double nine = 9;
    par.value.array = HandleOf(&nine, sizeof(nine));
    par.dim1 = par.dim2 = 1;
  }
  return par;
}

std::string Utf8(const GS::UniChar* units, size_t count) { return GS::UniString(units, USize(count)).ToUtf8(); }

// The value as text: "7.5", "'old'", "3x2 [1,2,3,4,5,6]", or for a text array its units in
// count and the strings between the zero units: "2x2 9u [ab,,c,de]".
std::string Describe(const API_AddParType& par) {
  if (par.typeMod == API_ParSimple && par.typeID == APIParT_CString)
    return "'" + Utf8(par.value.uStr, std::char_traits<char16_t>::length(par.value.uStr)) + "'";
  if (par.typeMod == API_ParSimple) return GS::UniString::Printf("%g", par.value.real).ToUtf8();
  std::string text = std::to_string(par.dim1) + "x" + std::to_string(par.dim2) + " ";
  // Elements are counted from the size of the block, not from dim1 and dim2. A setter that stored
  // the wrong amount for its shape would therefore give a text that disagrees with itself.
  GSSize bytes = BMGetHandleSize(par.value.array);
  if (par.typeID == APIParT_CString) {
    auto* units = reinterpret_cast<const GS::UniChar*>(*par.value.array);
    size_t count = size_t(bytes) / sizeof(GS::UniChar);
    text += std::to_string(count) + "u [";
    size_t start = 0;
    // Each zero unit closes one string. For "ab", "", "c", "de" the zeros sit at 2, 3, 5 and 8, so
    // start moves to 3, 4, 6 and 9. After the first string start is at least 1, even if that
    // string was empty, which makes it a sound test for the comma: three empty strings give
    // "[,,]".
    for (size_t i = 0; i < count; ++i) {
      if (units[i] != 0) continue;
      text += (start > 0 ? "," : "") + Utf8(units + start, i - start);
      start = i + 1;
    }
    // Units after the last zero mean that the final string lost its terminator; they are shown so
    // that the comparison fails visibly.
    if (start < count) text += "<unterminated " + Utf8(units + start, count - start) + ">";
    return text + "]";
  }
  auto* values = reinterpret_cast<const double*>(*par.value.array);
  text += "[";
  for (size_t i = 0; i < size_t(bytes) / sizeof(double); ++i)
    text += (i > 0 ? "," : "") + GS::UniString::Printf("%g", values[i]).ToUtf8();
  return text + "]";
}

// Calls the setter that takes this kind of value.
bool Set(API_AddParType& par, const Input& input) {
  // get_if yields null for any alternative but the one held, so one setter runs. Only the rows of
  // texts remain for the last line, where std::get would throw on anything else.
  if (auto* real = std::get_if<double>(&input)) return SetAddParReal(par, *real);
  if (auto* text = std::get_if<GS::UniString>(&input)) return SetAddParString(par, *text);
  if (auto* numbers = std::get_if<NumRows>(&input)) return SetAddParNumArray(par, *numbers);
  return SetAddParStringArray(par, std::get<TextRows>(input));
}

const char* SetterName(const Input& input) {
  // Indexed by the variant's index, so the names must keep the order of the alternatives in Input.
  const char* names[] = {"SetAddParReal", "SetAddParString", "SetAddParNumArray", "SetAddParStringArray"};
  return names[input.index()];
}

std::string Repeat(const char* piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// The kind of input selects the setter. For a refused input, value is what Record() put there in
// the first place.
struct SetterCase {
  const char* what;
  API_AddParID type;
  Int16 typeMod;
  Input input;
  bool accepted;
  std::string value;  // Describe() of the record afterwards
};

// Has to stand above the table: objects at namespace scope in one file are initialised from top to
// bottom, and a row calls ToUtf8() on it.
const GS::UniString kSmile("\xF0\x9F\x98\x80", GS::CC_UTF8);  // two UTF-16 units

// A single text holds at most 255 units. With 254 letters the pair would end at 256 and is dropped
// whole, leaving 254; with 253 it ends at 255 and stays. Texts in arrays have no such limit: 300
// letters and a terminator make 301 units. No rows at all are refused, while two rows without
// columns are accepted as 2x0.
const std::vector<SetterCase> kSetterCases = {
    {"real on a length", APIParT_Length, API_ParSimple, 2.5, true, "2.5"},
    {"real on an integer", APIParT_Integer, API_ParSimple, -3.0, true, "-3"},
    {"real on a boolean", APIParT_Boolean, API_ParSimple, 1.0, true, "1"},
    {"real on a title", APIParT_Title, API_ParSimple, 4.0, true, "4"},
    {"real on a text", APIParT_CString, API_ParSimple, 2.5, false, "'old'"},
    {"real on an array", APIParT_Length, API_ParArray, 2.5, false, "1x1 [9]"},
    {"real on a modifier that is neither", APIParT_Length, 1, 2.5, false, "1x1 [9]"},

    {"text on a text", APIParT_CString, API_ParSimple, GS::UniString("Arial"), true, "'Arial'"},
    {"empty text", APIParT_CString, API_ParSimple, GS::UniString(), true, "''"},
    {"text cut to 255 units", APIParT_CString, API_ParSimple, GS::UniString(Repeat("x", 300).c_str()), true,
     "'" + Repeat("x", 255) + "'"},
    {"a cut keeps surrogate pairs whole", APIParT_CString, API_ParSimple,
     GS::UniString((Repeat("x", 254) + "\xF0\x9F\x98\x80").c_str()), true, "'" + Repeat("x", 254) + "'"},
    {"a pair that fits stays", APIParT_CString, API_ParSimple,
     GS::UniString((Repeat("x", 253) + "\xF0\x9F\x98\x80").c_str()), true,
     "'" + Repeat("x", 253) + kSmile.ToUtf8() + "'"},
    {"text on a pen", APIParT_PenCol, API_ParSimple, GS::UniString("Arial"), false, "7.5"},
    {"text on a text array", APIParT_CString, API_ParArray, GS::UniString("Arial"), false, "1x1 4u [old]"},

    {"numbers row-major", APIParT_Length, API_ParArray, NumRows{{1, 2}, {3, 4}, {5, 6}}, true, "3x2 [1,2,3,4,5,6]"},
    {"one column", APIParT_Angle, API_ParArray, NumRows{{0.5}, {0.25}}, true, "2x1 [0.5,0.25]"},
    {"rows without columns", APIParT_RealNum, API_ParArray, NumRows{{}, {}}, true, "2x0 []"},
    {"numbers without rows", APIParT_Length, API_ParArray, NumRows{}, false, "1x1 [9]"},
    {"a shorter second row", APIParT_Length, API_ParArray, NumRows{{1, 2}, {3}}, false, "1x1 [9]"},
    {"a longer last row", APIParT_Length, API_ParArray, NumRows{{1}, {2}, {3, 4}}, false, "1x1 [9]"},
    {"numbers on a text array", APIParT_CString, API_ParArray, NumRows{{1}}, false, "1x1 4u [old]"},
    {"numbers on a scalar", APIParT_Length, API_ParSimple, NumRows{{1}}, false, "7.5"},

    {"texts row-major", APIParT_CString, API_ParArray, TextRows{{"ab", ""}, {"c", "de"}}, true,
     "2x2 9u [ab,,c,de]"},
    {"empty texts", APIParT_CString, API_ParArray, TextRows{{""}, {""}, {""}}, true, "3x1 3u [,,]"},
    {"texts are not cut", APIParT_CString, API_ParArray, TextRows{{GS::UniString(Repeat("y", 300).c_str())}}, true,
     "1x1 301u [" + Repeat("y", 300) + "]"},
    {"texts without rows", APIParT_CString, API_ParArray, TextRows{}, false, "1x1 4u [old]"},
    {"texts in ragged rows", APIParT_CString, API_ParArray, TextRows{{"a", "b"}, {"c"}}, false, "1x1 4u [old]"},
    {"texts on a number array", APIParT_Length, API_ParArray, TextRows{{"a"}}, false, "1x1 [9]"},
    {"texts on a text scalar", APIParT_CString, API_ParSimple, TextRows{{"a"}}, false, "'old'"},
};

using ParameterSetterTest = AddOnTest;

TEST_F(ParameterSetterTest, AcceptOrRefuseByTypeAndModifier) {
  for (const SetterCase& c : kSetterCases) {
    SCOPED_TRACE(std::string(SetterName(c.input)) + ": " + c.what);
    // Read before Record() allocates, so that the record's own handle is part of the balance
    // checked at the end of the round.
    long handlesBefore = sim::TheMemory().liveHandles;
    API_AddParType par = Record(c.type, c.typeMod);
    API_AddParType before;
    // Copies bytes rather than assigning, because assignment need not carry padding over and the
    // memcmp below looks at every byte.
    std::memcpy(&before, &par, sizeof(par));
    EXPECT_EQ(Set(par, c.input), c.accepted);
    EXPECT_EQ(Describe(par), c.value);
    if (!c.accepted) {
      // The comparison covers the handle itself, so a refusal may not swap the block for an equal
      // one. Changed contents behind the same handle are caught by Describe().
      EXPECT_EQ(std::memcmp(&par, &before, sizeof(par)), 0) << "a refused value changed the record";
    }
    EXPECT_EQ(par.typeID, c.type);
    EXPECT_EQ(par.typeMod, c.typeMod);
    EXPECT_STREQ(par.name, "param");
    // In a simple record the value is a number or a text, and treating those bytes as a handle
    // would release a wild pointer.
    if (par.typeMod != API_ParSimple) BMKillHandle(&par.value.array);
    EXPECT_EQ(sim::TheMemory().liveHandles, handlesBefore) << "handles left behind";
  }
}

TEST_F(ParameterSetterTest, ArrayOnARecordWithoutAHandleYet) {
  API_AddParType par;
  // The array handle is null here, so the setter must manage without an old block to release.
  std::memset(&par, 0, sizeof(par));
  par.typeID = APIParT_Length;
  par.typeMod = API_ParArray;
  ASSERT_TRUE(SetAddParNumArray(par, NumRows{{1, 2}}));
  EXPECT_EQ(Describe(par), "1x2 [1,2]");
  BMKillHandle(&par.value.array);
}

TEST_F(ParameterSetterTest, ASecondValueReplacesTheFirstHandle) {
  long handlesBefore = sim::TheMemory().liveHandles;
  API_AddParType numbers = Record(APIParT_Length, API_ParArray);
  API_AddParType texts = Record(APIParT_CString, API_ParArray);
  ASSERT_TRUE(SetAddParNumArray(numbers, NumRows{{1}, {2}}));
  ASSERT_TRUE(SetAddParNumArray(numbers, NumRows{{3, 4, 5}}));
  ASSERT_TRUE(SetAddParStringArray(texts, TextRows{{"a", "b"}}));
  ASSERT_TRUE(SetAddParStringArray(texts, TextRows{{"cde"}}));
  EXPECT_EQ(Describe(numbers), "1x3 [3,4,5]");
  EXPECT_EQ(Describe(texts), "1x1 4u [cde]");
  // One block for each record. If the four calls left the replaced ones behind, the count would
  // have grown by 6.
  EXPECT_EQ(sim::TheMemory().liveHandles, handlesBefore + 2);
  BMKillHandle(&numbers.value.array);
  BMKillHandle(&texts.value.array);
  EXPECT_EQ(sim::TheMemory().liveHandles, handlesBefore);
}

TEST_F(ParameterSetterTest, AFailedAllocationLeavesTheRecordAsItWas) {
  const Input inputs[] = {NumRows{{1, 2}, {3, 4}}, TextRows{{"ab", "c"}}};
  for (const Input& input : inputs) {
    SCOPED_TRACE(SetterName(input));
    long handlesBefore = sim::TheMemory().liveHandles;
    // Index 2 is NumRows in Input, which needs a number record; the text rows need a text one.
    API_AddParType par = Record(input.index() == 2 ? APIParT_Length : APIParT_CString, API_ParArray);
    API_AddParType before;
    std::memcpy(&before, &par, sizeof(par));
    std::string value = Describe(par);
    // Must come after Record(), whose own allocation would otherwise use up the failure and leave
    // the setter untested.
    Faults().FailAt("BMAllocateHandle", 1, APIERR_MEMFULL);
    EXPECT_FALSE(Set(par, input));
    EXPECT_EQ(std::memcmp(&par, &before, sizeof(par)), 0);
    EXPECT_EQ(Describe(par), value);
    // The next allocation succeeds again and the old handle goes exactly once.
    EXPECT_TRUE(Set(par, input));
    // Only the new block lives on; 2 more would mean that the old one leaked.
    EXPECT_EQ(sim::TheMemory().liveHandles, handlesBefore + 1);
    BMKillHandle(&par.value.array);
    EXPECT_EQ(sim::TheMemory().liveHandles, handlesBefore);
  }
}

TEST(StringTableSize, UnitsOfEveryStringAndItsTerminator) {
  EXPECT_EQ(StringTableSize(TextRows{}), 0);
  EXPECT_EQ(StringTableSize(TextRows{{}}), 0);
  EXPECT_EQ(StringTableSize(TextRows{{""}}), 1);
  // Each string counts its units plus one: 3 + 1 + 2 + 3 = 9, the same 9 units the setter stores
  // for these rows.
  EXPECT_EQ(StringTableSize(TextRows{{"ab", ""}, {"c", "de"}}), 9);
  EXPECT_EQ(StringTableSize(TextRows{{kSmile}}), 3);
}

}  // namespace

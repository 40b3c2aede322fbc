// Object records and how their overrides are keyed.
#include "import/ObjectGeneration.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds a part record by hand, with no library behind it. The record only points at `location`,
// so the caller keeps that object alive; null is accepted and means no location.
API_LibPart PartWithIndex(Int32 index, IO::Location* location) {
  API_LibPart part;
  // Zeroed first, so the fields not set below are zero or null.
  std::memset(&part, 0, sizeof(part));
  part.typeID = APILib_ObjectID;
  part.index = index;
  // The size includes the terminating zero: five characters and the terminator, 12 bytes in
  // UTF-16.
  std::memcpy(part.docu_UName, u"P_Veg", sizeof(u"P_Veg"));
  part.location = location;
  return part;
}

// The copy of the part never keeps its location, and an object made without an offset stands
// at the origin.
TEST(ObjectGenerationInfo, TheLocationIsNotKeptAndNoOffsetIsTheOrigin) {
  IO::Location folder(GS::UniString("/library"));
  API_LibPart part = PartWithIndex(17, &folder);
  // Both ways of constructing, without and with an offset, have to drop the pointer, since the
  // record may outlive the folder it points to.
  for (const ObjectGenerationInfo& object : {ObjectGenerationInfo(part, 2, 5, 0.1), ObjectGenerationInfo(part, 6, 3, 12.5, -4.25, 101.5)})
    EXPECT_EQ(object.libPart.location, nullptr);
  EXPECT_EQ(part.location, &folder) << "the producer's record is its own";
  const ObjectGenerationInfo generated(part, 2, 5, 0.1);
  EXPECT_EQ(generated.x, 0);
  EXPECT_EQ(generated.y, 0);
  EXPECT_TRUE(generated.params.IsEmpty());
}

// What each kind of parameter leaves empty: a scalar has no arrays, an array no scalar value.
TEST(ObjectParameter, ScalarsAndArraysLeaveTheOtherFormEmpty) {
  const ObjectParameter height(APIParT_Length, "ZZYZX", 12.5);
  EXPECT_FALSE(height.isArray);
  EXPECT_TRUE(height.numArray.IsEmpty());
  EXPECT_TRUE(height.strValue.IsEmpty());
  EXPECT_TRUE(height.strArray.IsEmpty());

  // The nested array selects the array constructor, which leaves `value` at 0.
  const ObjectParameter corners(APIParT_Length, "corners", GS::Array<GS::Array<double>>{{1, 2}, {3, 4}});
  EXPECT_TRUE(corners.isArray);
  EXPECT_EQ(corners.value, 0);
  EXPECT_TRUE(corners.strValue.IsEmpty());
  EXPECT_TRUE(corners.strArray.IsEmpty());
}

TEST(ObjectParameter, OnlyTheTextTypeIsAString) {
  const int types[] = {APIParT_Integer, APIParT_Length, APIParT_Angle,   APIParT_RealNum, APIParT_Mater,
                       APIParT_FillPat, APIParT_PenCol, APIParT_CString, APIParT_Boolean, APIParT_Title};
  for (int type : types) {
    // Built with a number and no text, so the answer can depend on the type alone, not on whether
    // strValue is filled.
    EXPECT_EQ(ObjectParameter(type, "p", 0.0).IsString(), type == 12) << "type " << type;
  }
}

TEST(ObjectGenerationInfo, OverridesAreKeyedInUpperCaseAndTheFirstStays) {
  ObjectGenerationInfo info(PartWithIndex(1, nullptr), 6, 1, 0);
  EXPECT_TRUE(info.AddParameter(ObjectParameter(APIParT_Length, "zzyzx", 8.0)));
  // Upper-cased, this name gives the same key as "zzyzx", so the call answers false and 9.0 is
  // dropped.
  EXPECT_FALSE(info.AddParameter(ObjectParameter(APIParT_Length, "ZZYZX", 9.0)));
  EXPECT_TRUE(info.AddParameter(ObjectParameter(APIParT_Length, "A", 2.0)));
  EXPECT_TRUE(info.AddParameter(ObjectParameter(APIParT_CString, "treeName", 0.0)));

  // Four calls, one refused, leave three entries.
  EXPECT_EQ(info.params.GetSize(), 3u);
  ASSERT_TRUE(info.params.ContainsKey("ZZYZX"));
  EXPECT_EQ(info.params.Get("ZZYZX").value, 8.0);
  EXPECT_EQ(info.params.Get("ZZYZX").name, GS::UniString("zzyzx")) << "the producer's spelling is kept";
  EXPECT_TRUE(info.params.ContainsKey("TREENAME"));
  // The key look-up does not fold case itself; a caller has to pass the upper-cased name.
  EXPECT_FALSE(info.params.ContainsKey("treeName"));
}

// A part's parameter name finds the override that the name upper-cased keys, ASCII or not, as
// the look-up by the upper-cased string does.
TEST(ObjectGenerationInfo, APartsParameterNameFindsTheOverrideItsUpperCaseKeys) {
  ObjectGenerationInfo info(PartWithIndex(1, nullptr), 6, 1, 0);
  for (const char* name : {"A", "gs_cont_pen", "temp_AA", "h\xc3\xb8yde", "x~1"})
    info.AddParameter(ObjectParameter(APIParT_Length, GS::UniString(name, GS::CC_UTF8), 1.0));
  struct Case {
    const char* name;
    const char* key;  // the override found, or null
  };
  // The rows cover one character too few and one too many, a non-ASCII letter in both cases, and
  // the empty name. "~" and "^" differ only by the bit that separates ASCII upper and lower case,
  // so "x^1" would wrongly match "X~1" if that bit were cleared on characters other than letters.
  const Case cases[] = {
      {"a", "A"},          {"A", "A"},
      {"GS_CONT_PEN", "GS_CONT_PEN"}, {"Gs_Cont_Pen", "GS_CONT_PEN"},
      {"gs_cont_pe", nullptr},  {"gs_cont_penn", nullptr},
      {"TEMP_aa", "TEMP_AA"},   {"h\xc3\xb8yde", "H\xc3\x98YDE"},
      {"H\xc3\x98YDE", "H\xc3\x98YDE"}, {"hoyde", nullptr},
      {"X~1", "X~1"},          {"x^1", nullptr},
      {"", nullptr},           {"B", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string_view name(c.name);
    const ObjectParameter* found = info.params.FindByName(name);
    // Pointers are compared, so both look-ups must reach the same stored entry, or both none.
    EXPECT_EQ(found, info.params.Find(GS::UniString(name.data(), USize(name.size()), GS::CC_Default).ToUpperCase()));
    if (c.key == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      EXPECT_EQ(found, info.params.Find(GS::UniString(c.key, GS::CC_UTF8)));
      // Needed beside the line above, which would also pass if both look-ups gave null.
      EXPECT_NE(found, nullptr);
    }
  }
}

}  // namespace

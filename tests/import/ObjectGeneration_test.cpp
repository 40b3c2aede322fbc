// Object records and how their overrides are keyed.
#include "import/ObjectGeneration.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace {

API_LibPart PartWithIndex(Int32 index, IO::Location* location) {
  API_LibPart part;
  std::memset(&part, 0, sizeof(part));
  part.typeID = APILib_ObjectID;
  part.index = index;
  std::memcpy(part.docu_UName, u"P_Veg", sizeof(u"P_Veg"));
  part.location = location;
  return part;
}

TEST(ObjectGenerationInfo, ConstructedWithAndWithoutAnOffset) {
  IO::Location folder(GS::UniString("/library"));
  API_LibPart part = PartWithIndex(17, &folder);

  ObjectGenerationInfo generated(part, 2, 5, 0.1);
  EXPECT_EQ(generated.libPart.index, 17);
  EXPECT_EQ(std::u16string(generated.libPart.docu_UName), u"P_Veg");
  EXPECT_EQ(generated.libPart.location, nullptr);
  EXPECT_EQ(generated.kind, 2);
  EXPECT_EQ(generated.layer, 5);
  EXPECT_EQ(generated.x, 0);
  EXPECT_EQ(generated.y, 0);
  EXPECT_EQ(generated.z, 0.1);
  EXPECT_TRUE(generated.params.IsEmpty());

  ObjectGenerationInfo tree(part, 6, 3, 12.5, -4.25, 101.5);
  EXPECT_EQ(tree.libPart.location, nullptr);
  EXPECT_EQ(tree.kind, 6);
  EXPECT_EQ(tree.layer, 3);
  EXPECT_EQ(tree.x, 12.5);
  EXPECT_EQ(tree.y, -4.25);
  EXPECT_EQ(tree.z, 101.5);
  EXPECT_EQ(part.location, &folder) << "the producer's record is its own";
}

TEST(ObjectParameter, ScalarsAndArrays) {
  ObjectParameter height(APIParT_Length, "ZZYZX", 12.5);
  EXPECT_FALSE(height.isArray);
  EXPECT_EQ(height.value, 12.5);
  EXPECT_TRUE(height.numArray.IsEmpty());
  EXPECT_TRUE(height.strValue.IsEmpty());
  EXPECT_TRUE(height.strArray.IsEmpty());

  GS::Array<GS::Array<double>> rows = {{1, 2}, {3, 4}};
  ObjectParameter corners(APIParT_Length, "corners", rows);
  EXPECT_TRUE(corners.isArray);
  EXPECT_EQ(corners.value, 0);
  EXPECT_EQ(corners.numArray, rows);
  EXPECT_TRUE(corners.strValue.IsEmpty());
  EXPECT_TRUE(corners.strArray.IsEmpty());
}

TEST(ObjectParameter, OnlyTheTextTypeIsAString) {
  const int types[] = {APIParT_Integer, APIParT_Length, APIParT_Angle,   APIParT_RealNum, APIParT_Mater,
                       APIParT_FillPat, APIParT_PenCol, APIParT_CString, APIParT_Boolean, APIParT_Title};
  for (int type : types) {
    EXPECT_EQ(ObjectParameter(type, "p", 0.0).IsString(), type == 12) << "type " << type;
  }
}

TEST(ObjectGenerationInfo, OverridesAreKeyedInUpperCaseAndTheFirstStays) {
  ObjectGenerationInfo info(PartWithIndex(1, nullptr), 6, 1, 0);
  EXPECT_TRUE(info.AddParameter(ObjectParameter(APIParT_Length, "zzyzx", 8.0)));
  EXPECT_FALSE(info.AddParameter(ObjectParameter(APIParT_Length, "ZZYZX", 9.0)));
  EXPECT_TRUE(info.AddParameter(ObjectParameter(APIParT_Length, "A", 2.0)));
  EXPECT_TRUE(info.AddParameter(ObjectParameter(APIParT_CString, "treeName", 0.0)));

  EXPECT_EQ(info.params.GetSize(), 3u);
  ASSERT_TRUE(info.params.ContainsKey("ZZYZX"));
  EXPECT_EQ(info.params.Get("ZZYZX").value, 8.0);
  EXPECT_EQ(info.params.Get("ZZYZX").name, GS::UniString("zzyzx")) << "the producer's spelling is kept";
  EXPECT_TRUE(info.params.ContainsKey("TREENAME"));
  EXPECT_FALSE(info.params.ContainsKey("treeName"));

  // A copy, as the placement list makes, carries its own table.
  ObjectGenerationInfo copy = info;
  copy.params.Delete("A");
  EXPECT_TRUE(info.params.ContainsKey("A"));
}

}  // namespace

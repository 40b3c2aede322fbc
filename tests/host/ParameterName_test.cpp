// A parameter's name: the record's 32 bytes as they came, read as a C string, kept once per name.
#include <cstring>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "sim/LibraryParts.hpp"

namespace {

API_AddParType Record(const char* name) {
  API_AddParType record;
  std::memset(&record, 0, sizeof(record));
  // strncpy fills the rest of the name with zeros but writes no closing zero when the text takes
  // all the bytes, so a record can hold a name that ends only where the field does.
  std::strncpy(record.name, name, sizeof(record.name));
  record.typeID = APIParT_Length;
  record.value.real = 2;
  return record;
}

TEST(ParameterNameTest, ReadsAsTheNameBeforeItsFirstZero) {
  const sim::Parameter p = sim::ParameterFromRecord(Record("ZZYZX"));
  EXPECT_STREQ(p.name, "ZZYZX");
  EXPECT_TRUE(p.name == "ZZYZX");
  EXPECT_TRUE(p.name == std::string("ZZYZX"));
  EXPECT_FALSE(p.name == "ZZYZ");
  std::map<std::string, double> byName;
  byName[p.name] = p.real;
  EXPECT_EQ(byName.at("ZZYZX"), 2);
  EXPECT_STREQ(sim::Parameter{}.name, "") << "a fresh parameter has no name";
}

TEST(ParameterNameTest, ANameFillingTheRecordStillEndsAfterIt) {
  const std::string full(sim::ParameterName::kBytes, 'x');
  const sim::Parameter p = sim::ParameterFromRecord(Record(full.c_str()));
  EXPECT_EQ(std::string(p.name), full) << "all 32 bytes, then the end";
  // 34 characters go in and 31 come out: the last of the 32 bytes is kept for the zero, unlike a
  // name from a record, which may use all of them.
  EXPECT_EQ(std::string(sim::ParameterName::FromText(full + "yz")), std::string(full.size() - 1, 'x'))
      << "a longer text is cut to leave the record's closing zero";
}

// The record the add-on reads back is the one it handed over, bytes after the name's zero too.
TEST(ParameterNameTest, TheRecordsBytesComeBackAsTheyWere) {
  API_AddParType record = Record("A");
  // Byte 0 is the letter and byte 1 its zero, so byte 5 lies past the end of the C string and only
  // a copy of the whole field brings it back.
  record.name[5] = 'q';
  const sim::Parameter p = sim::ParameterFromRecord(record);
  API_AddParType back;
  ASSERT_TRUE(sim::ParameterToRecord(p, &back));
  EXPECT_EQ(std::memcmp(back.name, record.name, sizeof(record.name)), 0);
  EXPECT_STREQ(p.name, "A");
}

TEST(ParameterNameTest, ParametersOfOneNameShareItsBytes) {
  // One of the equal names comes from a record and one from text, with different types and values,
  // so the name alone must make them share.
  const sim::Parameter a = sim::ParameterFromRecord(Record("gs_cont_pen"));
  const sim::Parameter b = sim::ScalarParameter("gs_cont_pen", APIParT_PenCol, 3);
  const sim::Parameter c = sim::ScalarParameter("gs_fill_pen", APIParT_PenCol, 3);
  EXPECT_EQ(a.name.Bytes(), b.name.Bytes());
  EXPECT_NE(a.name.Bytes(), c.name.Bytes());
  EXPECT_STREQ(c.name, "gs_fill_pen");
}

}  // namespace

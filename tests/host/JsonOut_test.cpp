// The project's JSON writers: text written into a file reads back as the value built in memory.
#include "sim/JsonOut.hpp"

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// Walks one document with every kind of value into both writers.
void WriteEveryKind(sim::JsonOut& out) {
  out.BeginObject();
  out.Key("").Put(0);
  out.Key("arrays").BeginArray();
  out.BeginArray();
  out.EndArray();
  out.BeginObject();
  out.EndObject();
  out.BeginArray();
  out.Put(-7);
  out.Put(18446744073709551615ull);
  out.Put(2.0);
  out.Put(0.1);
  out.Put(-1e-300);
  out.Put(1e21);
  out.Put(std::numeric_limits<double>::quiet_NaN());
  out.Put(-std::numeric_limits<double>::infinity());
  out.EndArray();
  out.EndArray();
  out.Field("flag", true);
  out.Key("nothing").Null();
  out.Field("small", nlohmann::json({{"b", {1, 2.5, "x"}}, {"a", nullptr}}));
  out.Field("texts", nlohmann::json::array({"plain", "quote \" back \\ slash", "\b\f\n\r\t\x01\x1f", "Ærø 森"}));
  char chars[5] = {'P', 'E', 'R', 'M', 0};
  out.Field("z", chars);
  out.EndObject();
}

TEST(JsonOutTest, FileTextReadsBackAsTheValueInMemory) {
  sim::JsonBuilder built;
  WriteEveryKind(built);
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    sim::JsonFileWriter writer(file);
    WriteEveryKind(writer);
    EXPECT_TRUE(writer.Flush());
  }
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += char(c);
  std::fclose(file);
  const nlohmann::json read = nlohmann::json::parse(text);
  // The text form tells whole floating-point numbers from integers, which == does not.
  EXPECT_EQ(read.dump(), built.Result().dump());
  EXPECT_TRUE(read["arrays"][2][2].is_number_float());
  EXPECT_TRUE(read["arrays"][2][6].is_null()) << "not a number is written as null";
  EXPECT_EQ(read["texts"][3], "Ærø 森");
}

TEST(JsonOutTest, MembersOutOfKeyOrderAreRefused) {
  for (const char* second : {"a", "b"}) {
    SCOPED_TRACE(second);
    sim::JsonBuilder out;
    out.BeginObject();
    out.Field("b", 1);
    EXPECT_THROW(out.Key(second), std::logic_error);
  }
  sim::JsonBuilder nested;
  nested.BeginObject();
  nested.Key("b").BeginObject();
  nested.Field("z", 1);
  nested.EndObject();
  EXPECT_NO_THROW(nested.Key("c")) << "each object keeps its own order";
}

TEST(JsonOutTest, TextThatIsNoUtf8IsRefused) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    sim::JsonFileWriter writer(file);
    EXPECT_THROW(writer.Put("\xff\xfe"), nlohmann::json::type_error);
  }
  std::fclose(file);
}

}  // namespace

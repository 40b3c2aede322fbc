// The project's JSON writers: text written into a file reads back as the value built in memory.
#include "sim/JsonOut.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "sim/Workers.hpp"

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

TEST(JsonOutTest, SiblingObjectsEachStartTheirOwnKeyOrder) {
  sim::JsonBuilder out;
  out.BeginArray();
  for (const char* key : {"z", "a"}) {
    out.BeginObject();
    EXPECT_NO_THROW(out.Field(key, 1)) << key;
    out.EndObject();
  }
  out.EndArray();
  EXPECT_EQ(out.Result().dump(), R"([{"z":1},{"a":1}])");
}

std::string ToChars(double value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof(text), value).ptr);
}

// Where the short path writes a number, it writes what std::to_chars does; where to_chars would
// take the scientific form or more decimals, it leaves the number to it.
void ExpectToCharsText(double value) {
  char text[32];
  std::memset(text, '#', sizeof(text));
  char* end = sim::ShortDecimalText(value, text);
  if (end == nullptr) return;
  EXPECT_EQ(std::string(text, end), ToChars(value)) << "for " << ToChars(value);
}

TEST(JsonOutTest, ShortDecimalsAreWrittenAsToCharsWritesThem) {
  const double cases[] = {1, -1, 7, 10, 100, 1000, 10000, 100000, 1e6, 123456, 1200000, 999999999999999.0,
                          1e15, 0.5, -0.25, 0.1, 0.01, 0.001, 0.005, 0.0001, 0.0015, 0.012, 2350.01, 388.52,
                          -8000, 1.5e-3, 0.1 + 0.2, 72.55402526855471, 1e300, 5e-324, 12345678901234.5,
                          123456789012345.6, 0.999, 9.995, 1e-3 * 7};
  for (double value : cases) ExpectToCharsText(value);
  // The values a map holds: centimetres and millimetres of coordinates, and integers.
  std::mt19937_64 random(2024);
  for (int i = 0; i < 200000; ++i) {
    const long long units = static_cast<long long>(random() % 2000000000000ull) - 1000000000000ll;
    const double scale[] = {1, 10, 100, 1000, 10000};
    const double decimal = double(units) / scale[i % 5];
    ExpectToCharsText(decimal);
    // Every such number of three decimals or fewer that to_chars writes in full takes the short path.
    char text[32];
    if (i % 5 < 4 && units != 0 && ToChars(decimal).find('e') == std::string::npos)
      ASSERT_NE(sim::ShortDecimalText(decimal, text), nullptr) << ToChars(decimal);
    ExpectToCharsText(double(units % 100000) * double(1ll << (i % 40)));
    double any;
    const unsigned long long bits = random();
    std::memcpy(&any, &bits, sizeof(any));
    if (std::isfinite(any)) ExpectToCharsText(any);
  }
  char text[32];
  for (double passed : {0.0, -0.0, 0.0001, 1e15, 1e300, 0.1 + 0.2, 1e6, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(sim::ShortDecimalText(passed, text), nullptr) << ToChars(passed);
  EXPECT_NE(sim::ShortDecimalText(2350.01, text), nullptr);
  EXPECT_NE(sim::ShortDecimalText(-8000, text), nullptr);
}

// The text a file writer leaves in its file.
std::string FileText(const std::function<void(sim::JsonFileWriter&)>& write) {
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  {
    sim::JsonFileWriter writer(file);
    write(writer);
    EXPECT_TRUE(writer.Flush());
  }
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += char(c);
  std::fclose(file);
  return text;
}

// A number written again right after itself is written the same, and so is one that only compares
// equal to the last (a zero of the other sign).
TEST(JsonOutTest, ANumberRepeatedIsWrittenAsItselfEachTime) {
  const double height = -1.8459747314453239, nan = std::numeric_limits<double>::quiet_NaN();
  const double values[] = {0.0, -0.0, -0.0, 0.0, height, height, height, 2.0, 2.0, nan, 2.0, 1e21, 1e21, 2600, 0.82, 0.82};
  const std::string text = FileText([&](sim::JsonFileWriter& writer) {
    writer.BeginArray();
    for (double value : values) writer.Put(value);
    writer.EndArray();
  });
  EXPECT_EQ(text, "[0.0,-0.0,-0.0,0.0," + ToChars(height) + "," + ToChars(height) + "," + ToChars(height) +
                      ",2.0,2.0,null,2.0,1e+21,1e+21,2600.0,0.82,0.82]");
}

// The file's text of a string is the library's own, escapes and all, wherever in the string they come.
TEST(JsonOutTest, TextsAreWrittenAsTheLibraryWritesThem) {
  const std::string texts[] = {"", "plain", "quote \" back \\ slash", "\b\f\n\r\t\x01\x1f\x7f", "end\n",
                               "\"at the start", "a \" then \xc3\x86", "\x01 then \xc3\xb8", "\xc3\xa6 then \\"};
  for (const std::string& text : texts) {
    const std::string written = FileText([&](sim::JsonFileWriter& writer) {
      writer.BeginArray();
      writer.Put("before");
      writer.Put(text);
      writer.EndArray();
    });
    EXPECT_EQ(written, "[\"before\"," + nlohmann::json(text).dump() + "]") << text;
  }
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

namespace {

// Items of every size and kind, a few of them long, as the project's elements come.
void WriteItem(sim::JsonOut& out, size_t i) {
  if (i % 7 == 3) {
    out.Put(double(i) / 8);
    return;
  }
  out.BeginObject();
  out.Field("index", i);
  out.Key("values").BeginArray();
  // Now and then one past what a chunk holds before it waits for its turn.
  for (size_t v = 0; v < (i % 9973 == 0 ? 150000 : i % 5); ++v) out.Put(double(v) * 0.01);
  out.EndArray();
  out.Field("z", "text " + std::to_string(i));
  out.EndObject();
}

std::string ItemsText(size_t count, unsigned workers, const sim::JsonOut::ItemWriter& item = WriteItem) {
  sim::SetOutputWorkers(workers);
  std::FILE* file = std::tmpfile();
  {
    sim::JsonFileWriter writer(file);
    writer.BeginObject();
    writer.Field("a", 1);
    writer.Key("items").Items(count, item);
    writer.Key("z").Items(2, [](sim::JsonOut& out, size_t i) { out.Put(int(i)); });
    writer.EndObject();
    EXPECT_TRUE(writer.Flush());
  }
  sim::SetOutputWorkers(0);
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += char(c);
  std::fclose(file);
  return text;
}

TEST(JsonOutTest, ItemsMadeOnManyThreadsAreTheTextOfOne) {
  for (size_t count : {size_t(0), size_t(1), size_t(2), size_t(9), size_t(40000)}) {
    SCOPED_TRACE(count);
    const std::string one = ItemsText(count, 1);
    EXPECT_EQ(ItemsText(count, 8), one);
    EXPECT_EQ(ItemsText(count, 3), one);
    sim::JsonBuilder built;
    built.Items(count, WriteItem);
    EXPECT_EQ(nlohmann::json::parse(one)["items"].dump(), built.Result().dump());
  }
}

// Now and then an item holds a long array of its own, as a large mesh holds its level lines, which
// the worker making the item shares out again.
void WriteItemOfItems(sim::JsonOut& out, size_t i) {
  out.BeginObject();
  out.Field("index", i);
  out.Key("lines").Items(i % 500 == 7 ? 3000 + i : i % 3, [i](sim::JsonOut& line, size_t n) {
    line.BeginArray();
    for (size_t v = 0; v < (n + i) % 40; ++v) line.Put(double(n * 40 + v) * 0.125);
    line.EndArray();
  });
  out.Field("z", int(i));
  out.EndObject();
}

TEST(JsonOutTest, ItemsWithinItemsMadeOnManyThreadsAreTheTextOfOne) {
  for (size_t count : {size_t(1), size_t(8), size_t(2000)}) {
    SCOPED_TRACE(count);
    const std::string one = ItemsText(count, 1, WriteItemOfItems);
    EXPECT_EQ(ItemsText(count, 8, WriteItemOfItems), one);
    EXPECT_EQ(ItemsText(count, 3, WriteItemOfItems), one);
    sim::JsonBuilder built;
    built.Items(count, WriteItemOfItems);
    EXPECT_EQ(nlohmann::json::parse(one)["items"].dump(), built.Result().dump());
  }
}

// Text that is no UTF-8 in an item, or in an item of an item's own long array.
TEST(JsonOutTest, AnItemThatFailsOnAWorkerIsThrownToTheWriter) {
  const std::pair<size_t, sim::JsonOut::ItemWriter> cases[] = {
      {30000,
       [](sim::JsonOut& out, size_t i) {
         if (i == 25000) out.Put(std::string("\xff"));
         out.Put(int(i));
       }},
      {3000, [](sim::JsonOut& out, size_t i) {
         out.Items(i == 1200 ? 5000 : 2, [i](sim::JsonOut& inner, size_t n) {
           if (i == 1200 && n == 4000) inner.Put(std::string("\xff"));
           inner.Put(int(n));
         });
       }}};
  sim::SetOutputWorkers(8);
  for (const auto& [count, item] : cases) {
    std::FILE* file = std::tmpfile();
    {
      sim::JsonFileWriter writer(file);
      EXPECT_THROW(writer.Items(count, item), nlohmann::json::exception) << count;
    }
    std::fclose(file);
  }
  sim::SetOutputWorkers(0);
}

}  // namespace

// The host's reading of numbers from text: only a text that is wholly a decimal number, blanks
// at either end aside, reads; and its copy of UTF-16 texts and filling of blocks.
#include <cmath>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "GSRoot/MemoryManager.hpp"
#include "GSRoot/TextValues.hpp"
#include "GSRoot/UniString.hpp"

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

struct NumberCase {
  const char* text;
  // The two readings are expected separately, as a text can be a number without being an Int32:
  // "1.5" has a fraction and 2147483648 is one past the largest Int32, while "5." and "-3e2" are
  // whole and read as both.
  std::optional<double> asDouble;  // none: not read
  std::optional<Int32> asInt;
};

// At the ends of the range, a double too large reads as infinity but does not read as an Int32,
// while one too small, 1e-400, reads as 0 in both. A zero with a huge exponent is still 0, not an
// overflow.
const NumberCase NumberCases[] = {
    {"12", 12, 12},
    {" 1.5 ", 1.5, std::nullopt},
    {"-3e2", -300, -300},
    {"+4", 4, 4},
    {"\t7\r\n", 7, 7},
    {".5", 0.5, std::nullopt},
    {"5.", 5, 5},
    {"2.0", 2, 2},
    {"1E+3", 1000, 1000},
    {"-0", 0, 0},
    {"1e999", Inf, std::nullopt},
    {"-1e999", -Inf, std::nullopt},
    {"1e-400", 0, 0},
    {"0.00000e999", 0, 0},
    {"2147483647", 2147483647, 2147483647},
    {"2147483648", 2147483648.0, std::nullopt},
    {"-2147483648", -2147483648.0, std::numeric_limits<Int32>::min()},
    {"12abc", std::nullopt, std::nullopt},
    {"1,5", std::nullopt, std::nullopt},
    {"", std::nullopt, std::nullopt},
    {"   ", std::nullopt, std::nullopt},
    {",", std::nullopt, std::nullopt},
    {".", std::nullopt, std::nullopt},
    {"-", std::nullopt, std::nullopt},
    {"+-1", std::nullopt, std::nullopt},
    {"1e", std::nullopt, std::nullopt},
    {"1e+", std::nullopt, std::nullopt},
    {"1 2", std::nullopt, std::nullopt},
    {"nan", std::nullopt, std::nullopt},
    {"inf", std::nullopt, std::nullopt},
    {"0x10", std::nullopt, std::nullopt},
    {"\xC2\xA0" "1", std::nullopt, std::nullopt},  // a no-break space is not a blank
};

TEST(TextValuesTest, WholeTextIsTheNumber) {
  for (const NumberCase& c : NumberCases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const GS::UniString text(c.text, GS::CC_UTF8);
    // No case has the value -77, so finding it afterwards proves that nothing was written.
    double d = -77;
    ASSERT_EQ(GS::strtovalue(text.ToUStr(), d, GS::WholeTextIsValue, GS::TrimWhiteSpace), c.asDouble.has_value());
    EXPECT_EQ(d, c.asDouble.value_or(-77)) << "an unread text leaves the value as it was";
    // 0.0 and -0.0 compare equal, so the check above cannot tell them apart; the sign bit must
    // follow the text's minus. A case without a value does not equal 0.0 and skips this.
    if (c.asDouble == 0.0) {
      EXPECT_EQ(std::signbit(d), c.text[0] == '-');
    }
    Int32 i = -77;
    ASSERT_EQ(GS::strtovalue(text.ToUStr(), i, GS::WholeTextIsValue, GS::TrimWhiteSpace), c.asInt.has_value());
    EXPECT_EQ(i, c.asInt.value_or(-77));
  }
}

TEST(TextValuesTest, NoTextAndModesTheHostDoesNotHave) {
  double d = 1;
  Int32 i = 1;
  EXPECT_FALSE(GS::strtovalue(nullptr, d, GS::WholeTextIsValue, GS::TrimWhiteSpace));
  // The text "2" would read in the supported modes, so the refusal here and below comes from the
  // mode alone.
  EXPECT_FALSE(GS::strtovalue(u"2", d, GS::ToValueMode(0), GS::TrimWhiteSpace));
  EXPECT_FALSE(GS::strtovalue(u"2", i, GS::WholeTextIsValue, GS::TrimWSMode(1)));
  EXPECT_EQ(d, 1);
  EXPECT_EQ(i, 1);
}

TEST(TextValuesTest, CopiesWithTheTerminatorAndFills) {
  GS::uchar_t target[8];
  // The size is in bytes, and a character takes two of them, so each one becomes 0xABAB.
  BNFillMemory(target, sizeof(target), 0xAB);
  EXPECT_EQ(target[7], 0xABAB);
  EXPECT_EQ(GS::ucscpy(target, u"Oak"), target);
  EXPECT_EQ(std::u16string(target), u"Oak");
  // "Oak" fills places 0 to 2 and its terminator place 3, which makes 4 the first that must keep
  // the fill.
  EXPECT_EQ(target[4], 0xABAB) << "nothing after the terminator is written";
  GS::ucscpy(target, u"");
  EXPECT_EQ(target[0], 0);
  // Copying the empty text writes a terminator at place 0 and leaves the "a" of "Oak" behind it.
  EXPECT_EQ(target[1], u'a');
}

}  // namespace

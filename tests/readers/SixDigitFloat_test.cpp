// The trace's floats are written as the general formatter writes them with six digits, for every
// float whose text the fast path makes and for those it hands on.
#include "readers/SixDigitFloat.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

std::string General(float value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr);
}

std::string Written(float value) {
  char text[SixDigitFloatChars + 8];
  char* end = WriteSixDigitFloat(text, value);
  EXPECT_LE(end - text, std::ptrdiff_t(SixDigitFloatChars));
  return std::string(text, end);
}

float FromBits(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Every float of a bit-pattern range, or every `step`-th.
int CountDifferences(std::uint32_t from, std::uint32_t to, std::uint32_t step) {
  int differences = 0;
  for (std::uint64_t bits = from; bits <= to; bits += step) {
    const float value = FromBits(std::uint32_t(bits));
    if (Written(value) != General(value) && ++differences <= 5)
      ADD_FAILURE() << "bits " << bits << ": " << Written(value) << " against " << General(value);
  }
  return differences;
}

std::uint32_t BitsOf(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

TEST(SixDigitFloatTest, AsTheGeneralFormatterAtTheEdgesOfEachDecade) {
  // A few thousand floats either side of every power of ten from 1e-6 to 1e7 and of every
  // rounding edge x.999995, positive and negative.
  for (int k = -6; k <= 7; ++k) {
    for (double edge : {std::pow(10.0, k), 9.999995 * std::pow(10.0, k - 1)}) {
      for (float sign : {1.0f, -1.0f}) {
        const std::uint32_t at = BitsOf(sign * float(edge));
        EXPECT_EQ(CountDifferences(at - 3000, at + 3000, 1), 0) << "near " << edge;
      }
    }
  }
}

TEST(SixDigitFloatTest, AsTheGeneralFormatterWhereTheSeventhDigitIsAHalf) {
  // k + 0.5 for six-digit k, and the like a decade down, are exact floats: ties, rounded to even.
  for (std::uint32_t k = 100000; k < 1000000; k += 7) {
    for (double scale : {1.0, 0.1, 0.01}) {
      const float value = float((k + 0.5) * scale);
      ASSERT_EQ(Written(value), General(value)) << k << " * " << scale;
    }
  }
  EXPECT_EQ(Written(123456.5f), General(123456.5f));
  EXPECT_EQ(Written(123457.5f), General(123457.5f));
}

TEST(SixDigitFloatTest, AsTheGeneralFormatterOverEveryExponent) {
  // Every 9973rd float pattern: all exponents, subnormals, zeros, infinities and NaNs.
  EXPECT_EQ(CountDifferences(0, 0xFFFFFFFFu, 9973), 0);
  std::mt19937 random(2024);
  for (int n = 0; n < 200000; ++n) {
    const float value = FromBits(std::uint32_t(random()));
    ASSERT_EQ(Written(value), General(value)) << BitsOf(value);
  }
  for (float value : {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 0.0001f, 999999.0f, 999999.5f, 1e6f, 12.5f, 100.0f,
                      std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max()})
    EXPECT_EQ(Written(value), General(value));
}

}  // namespace

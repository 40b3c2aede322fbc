#include "readers/DecimalNumber.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace {

// from_chars alone, on texts that start with neither a blank nor a sign: the second opinion
// on the quick path for plain decimals.
bool FromChars(const std::string& text, double* value) {
  double read = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), read, std::chars_format::general);
  if (result.ec == std::errc() && std::isfinite(read)) *value = read;
  return result.ec == std::errc() && std::isfinite(read);
}

TEST(DecimalNumber, EveryTextReadsBitForBitAsFromChars)
{
  std::mt19937_64 random(7);
  const std::string digits = "0123456789";
  const std::string anything = "0123456789.-+eE x";
  for (int round = 0; round < 300000; ++round) {
    // Half of the texts are decimals as drawings write them (up to 20 digits, a point), half any mix.
    const bool decimal = round % 2 == 0;
    std::string text;
    const int length = 1 + int(random() % 20);
    for (int k = 0; k < length; ++k) {
      text += decimal ? (k % 7 == 3 && random() % 2 ? '.' : digits[random() % 10]) : anything[random() % anything.size()];
    }
    if (std::string_view("-+ ").find(text[0]) != std::string_view::npos) text[0] = '1';
    double ours = 12345, reference = 12345;
    const bool read = ParseDecimalPrefix(text, &ours);
    ASSERT_EQ(read, FromChars(text, &reference)) << text;
    ASSERT_EQ(std::memcmp(&ours, &reference, sizeof ours), 0) << text << ": " << ours << " " << reference;
  }
}

}  // namespace

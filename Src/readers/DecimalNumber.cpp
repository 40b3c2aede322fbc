#include "readers/DecimalNumber.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// Digits with at most one point and no exponent, 15 digits at most: most numbers of a drawing
// or a list. The digits as an integer and one division by a power of ten, both exact, round
// as from_chars does. False leaves the text to from_chars.
bool ParsePlainDecimal(std::string_view text, double* value) {
  static constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  constexpr size_t MaxDigits = 15;
  const char* at = text.data();
  const char* const end = at + text.size();
  // The digits before and after the point in two tight runs; too many is only known at the end,
  // and the integer then wraps harmlessly, as it is not used.
  uint64_t digits = 0;
  auto takeDigits = [&] {
    const char* const from = at;
    while (at != end && *at >= '0' && *at <= '9') digits = digits * 10 + uint64_t(*at++ - '0');
    return size_t(at - from);
  };
  const size_t whole = takeDigits();
  size_t decimals = 0;
  if (at != end && *at == '.') {
    ++at;
    decimals = takeDigits();
  }
  if (whole + decimals == 0 || whole + decimals > MaxDigits) return false;
  if (at != end && (*at == 'e' || *at == 'E')) return false;
  *value = double(digits) / PowersOfTen[decimals];
  return true;
}

}  // namespace

bool ParseDecimalPrefix(std::string_view text, double* value) {
  text = SkipLeadingBlanks(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
    // from_chars takes no sign of its own, so "+-1" must not read as -1.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) return false;
  }
  double read = 0;
  if (ParsePlainDecimal(text, &read)) {
    *value = negative ? -read : read;
    return true;
  }
  auto result = std::from_chars(text.data(), text.data() + text.size(), read, std::chars_format::general);
  if (result.ec != std::errc() || !std::isfinite(read)) return false;
  *value = negative ? -read : read;
  return true;
}

/*
 * Turns the text of DXF values into numbers without ever failing: text with no number gives 0.
 */
#include "readers/DxfNumbers.hpp"

#include <climits>
#include <cstdint>

#include "readers/DecimalNumber.hpp"

namespace SimpleDxf {

double ParseDouble(std::string_view text) {
  double value = 0;
  return ParseDecimalPrefix(text, &value) ? value : 0;
}

int ParseInt(std::string_view text) {
  text = SkipLeadingBlanks(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    // Clamping after each digit keeps the next multiplication within 64 bits. The limit is one
    // past INT_MAX so that -2147483648 can still be read.
    if (value > int64_t(INT_MAX) + 1) value = int64_t(INT_MAX) + 1;
  }
  if (negative) return static_cast<int>(-value);
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

}  // namespace SimpleDxf

#include "readers/DecimalNumber.hpp"

#include <charconv>
#include <cmath>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

std::string_view SkipLeadingBlanks(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return text.substr(i);
}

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
  auto result = std::from_chars(text.data(), text.data() + text.size(), read, std::chars_format::general);
  if (result.ec != std::errc() || !std::isfinite(read)) return false;
  *value = negative ? -read : read;
  return true;
}

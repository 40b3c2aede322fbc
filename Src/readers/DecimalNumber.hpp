// Decimal numbers at the start of a text, read the same in every locale.
#pragma once
#include <string_view>

// The text after its leading blanks (space, tab, line ends, vertical tab, form feed).
inline std::string_view SkipLeadingBlanks(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  return text.substr(i);
}

// Leading blanks skipped, an optional sign, then the longest prefix that forms a number
// ("12.5abc" is 12.5). False, with `value` untouched, for text without a number and for a value
// that is not finite or lies outside the double range.
bool ParseDecimalPrefix(std::string_view text, double* value);

// Numbers in DXF values: the longest valid prefix, read the same in every locale.
#pragma once
#include <string_view>

namespace SimpleDxf {

// "12.5abc" is 12.5; text without a number, and values that are not finite, read as 0.
double ParseDouble(std::string_view text);
// An optional sign and digits; the rest is ignored and the value saturates to 32 bits.
int ParseInt(std::string_view text);

}  // namespace SimpleDxf

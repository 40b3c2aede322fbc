// A float as a stream prints it by default (printf's "%g"): six significant digits, fixed
// notation for exponents -4 to 5 and exponent notation beyond, trailing zeros dropped.
#pragma once
#include <cstddef>

// Room for any float so written.
constexpr size_t SixDigitFloatChars = 16;

// Writes the text at `out`, which has room for SixDigitFloatChars; answers its end. A trace
// writes many coordinates: the fixed-notation ones, nearly all, are written without the
// general formatter, digit for digit as it writes them.
char* WriteSixDigitFloat(char* out, float value);

#include "readers/SixDigitFloat.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr double Powers[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr int PowerOffset = 4;  // Powers[k] is 10^(k - PowerOffset)

double PowerOfTen(int exponent) { return Powers[exponent + PowerOffset]; }

// The six significant digits of `magnitude` (at least 1e-4, below 1e6) and its decimal
// exponent after rounding, or false when the rounding leaves fixed notation. A float has 24
// significant bits and 10^k for k up to 9 has 21 bits besides its power of two, so the scaled
// value is exact and is rounded half to even like the general formatter rounds.
bool SixDigits(double magnitude, std::uint32_t* digits, int* exponent) {
  int x = -PowerOffset;
  while (x < 5 && magnitude >= PowerOfTen(x + 1)) ++x;
  const double scaled = magnitude * PowerOfTen(5 - x);
  double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
  if (whole >= 1e6) {
    if (x == 5) return false;
    whole = 1e5;
    ++x;
  }
  *digits = static_cast<std::uint32_t>(whole);
  *exponent = x;
  return true;
}

}  // namespace

char* WriteSixDigitFloat(char* out, float value) {
  const double magnitude = std::fabs(double(value));
  std::uint32_t digits = 0;
  int exponent = 0;
  if (!(magnitude >= 1e-4 && magnitude < 1e6) || !SixDigits(magnitude, &digits, &exponent))
    return std::to_chars(out, out + SixDigitFloatChars, value, std::chars_format::general, 6).ptr;
  char text[6];
  for (int k = 5; k >= 0; --k, digits /= 10) text[k] = char('0' + digits % 10);
  // Digits after the point: those past the exponent's place, less the trailing zeros.
  int kept = 6;
  while (kept > exponent + 1 && kept > 0 && text[kept - 1] == '0') --kept;
  char* at = out;
  if (std::signbit(value)) *at++ = '-';
  if (exponent < 0) {
    *at++ = '0';
    *at++ = '.';
    for (int k = exponent + 1; k < 0; ++k) *at++ = '0';
    for (int k = 0; k < kept; ++k) *at++ = text[k];
    return at;
  }
  for (int k = 0; k <= exponent; ++k) *at++ = text[k];
  if (kept > exponent + 1) {
    *at++ = '.';
    for (int k = exponent + 1; k < kept; ++k) *at++ = text[k];
  }
  return at;
}

#include "GSRoot/TextValues.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace GS {
namespace {

bool IsBlank(uchar_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r'; }
bool IsDigit(uchar_t c) { return c >= u'0' && c <= u'9'; }

std::u16string_view TrimBlanks(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The decimal number that is the whole of `text`: its digits as ASCII without the sign, and the
// power of ten of its first non-zero digit, which tells an overflow from an underflow.
struct DecimalText {
  bool negative = false;
  std::string ascii;
  Int64 magnitude = 0;
};

bool ScanDecimal(std::u16string_view text, DecimalText& out) {
  size_t i = 0;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) out.negative = text[i++] == u'-';
  Int64 digits = 0, firstNonZero = -1, intDigits = 0;
  auto takeDigits = [&] {
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
      if (firstNonZero < 0 && text[i] != u'0') firstNonZero = digits;
      out.ascii.push_back(char(text[i]));
    }
  };
  takeDigits();
  intDigits = digits;
  if (i < text.size() && text[i] == u'.') {
    out.ascii.push_back('.');
    ++i;
    takeDigits();
  }
  if (digits == 0) return false;
  Int64 exponent = 0;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    out.ascii.push_back('e');
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
      negativeExponent = text[i] == u'-';
      out.ascii.push_back(char(text[i++]));
    }
    const size_t from = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      out.ascii.push_back(char(text[i]));
      exponent = std::min<Int64>(exponent * 10 + (text[i] - u'0'), Int64(1) << 40);
    }
    if (i == from) return false;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != text.size()) return false;
  out.magnitude = firstNonZero < 0 ? 0 : intDigits - firstNonZero + exponent;
  return true;
}

bool ReadDouble(const uchar_t* text, double& value, ToValueMode mode, TrimWSMode wsMode) {
  if (text == nullptr || mode != WholeTextIsValue || wsMode != TrimWhiteSpace) return false;
  DecimalText decimal;
  if (!ScanDecimal(TrimBlanks(text), decimal)) return false;
  double read = 0;
  const char* end = decimal.ascii.data() + decimal.ascii.size();
  const auto result = std::from_chars(decimal.ascii.data(), end, read, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range)
    read = decimal.magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  else if (result.ec != std::errc() || result.ptr != end)
    return false;
  value = decimal.negative ? -read : read;
  return true;
}

}  // namespace

bool strtovalue(const uchar_t* text, double& value, ToValueMode mode, TrimWSMode wsMode) {
  return ReadDouble(text, value, mode, wsMode);
}

bool strtovalue(const uchar_t* text, Int32& value, ToValueMode mode, TrimWSMode wsMode) {
  double read = 0;
  if (!ReadDouble(text, read, mode, wsMode)) return false;
  if (!(read >= std::numeric_limits<Int32>::min() && read <= std::numeric_limits<Int32>::max()) ||
      read != std::trunc(read))
    return false;
  value = Int32(read);
  return true;
}

uchar_t* ucscpy(uchar_t* target, const uchar_t* source) {
  uchar_t* at = target;
  while ((*at++ = *source++) != 0) {
  }
  return target;
}

}  // namespace GS

/*
 * Converts text between 8-bit encodings and UTF-16 under fixed size limits, and tests bytes for
 * strict UTF-8. The two functions that cut UTF-16 text walk it by whole characters with IsPairAt,
 * so a limit never splits a surrogate pair. Nothing is kept between calls.
 */
#include "shell/TextConversion.hpp"

#include <algorithm>
#include <cstring>

#include "GSRoot/CH.hpp"
#include "GSRoot/Exceptions.hpp"

namespace {

constexpr Int32 MaxConvertedBytes = 255;
constexpr Int32 LastUnit = 255;

}  // namespace

void AnsiToUnicode(const char* text, GS::UniChar* buffer, Int32* count) {
  size_t length = std::strlen(text);
  // A short text is converted with its terminator; a long one is cut and terminated here.
  bool cut = length >= static_cast<size_t>(MaxConvertedBytes);
  // The terminator counts as a byte: 254 bytes of text plus the zero make 255 and are converted
  // whole. From 255 bytes on, the zero is left out, hence the extra 1 in the count below.
  Int32 bytes = cut ? MaxConvertedBytes : static_cast<Int32>(length) + 1;
  try {
    *count = CHANSI2Unicode(text, bytes, nullptr, 0, GS::CC_Default) + (cut ? 1 : 0);
    if (*count <= 0) return;
    Int32 units = CHANSI2Unicode(text, bytes, buffer, *count > LastUnit ? LastUnit : *count, GS::CC_Default);
    // A cut multi-byte text yields fewer units than bytes: it ends where its units end.
    if (cut) buffer[units < LastUnit ? units : LastUnit] = 0;
    buffer[LastUnit] = 0;
  } catch (const GS::OutOfMemoryException&) {
    CHReleaseConversionCache();
    *count = 0;
    buffer[0] = 0;
  }
}

namespace {

// A surrogate pair is one character.
bool IsPairAt(const std::u16string& units, size_t i) {
  // The length test precedes the read of the next unit, so a lone high surrogate at the end counts
  // as one character.
  return units[i] >= 0xD800 && units[i] < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
         units[i + 1] < 0xE000;
}

}  // namespace

USize CopyWholeUnits(const GS::UniString& text, GS::UniChar* buffer, USize maxUnits) {
  const std::u16string& units = text.Units();
  USize count = 0;
  while (count < units.size()) {
    const USize length = IsPairAt(units, count) ? 2 : 1;
    if (count + length > maxUnits) break;
    count += length;
  }
  std::copy(units.begin(), units.begin() + count, buffer);
  buffer[count] = 0;
  return count;
}

std::string ToSystemBytes(const GS::UniString& text, size_t maxBytes) {
  const std::u16string& units = text.Units();
  std::string bytes;
  for (size_t i = 0; i < units.size();) {
    const size_t length = IsPairAt(units, i) ? 2 : 1;
    // Encoding one character at a time gives its byte length before anything is appended.
    const std::string character = GS::EncodeText(std::u16string_view(units).substr(i, length), GS::CC_Default);
    if (bytes.size() + character.size() > maxBytes) break;
    bytes += character;
    i += length;
  }
  return bytes;
}

bool IsUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    unsigned char lead = static_cast<unsigned char>(bytes[i]);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + extra >= bytes.size()) return false;
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    // The bytes C0 80 decode to 0, below the two-byte minimum of 0x80, and are refused.
    if (cp < Smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

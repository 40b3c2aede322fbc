// Text between the host's UTF-16 strings and fixed 8-bit buffers.
#pragma once
#include <string>
#include <string_view>

#include "GSRoot/Definitions.hpp"
#include "GSRoot/UniString.hpp"

// The buffer holds at least 256 units; at most 255 bytes of the text are converted and the
// text always ends with a 0 unit, at unit 255 at the latest. `count` is the number of units
// with the terminator, 0 when the conversion ran out of memory.
void AnsiToUnicode(const char* text, GS::UniChar* buffer, Int32* count);

// The text in the system character code, cut to at most `maxBytes` bytes before the first
// character that would not fit whole.
std::string ToSystemBytes(const GS::UniString& text, size_t maxBytes);

// Strict UTF-8: no overlong forms, no surrogates, nothing above 0x10FFFF.
bool IsUtf8(std::string_view bytes);
// Copies at most `maxUnits` units of the text into `buffer`, cut before a character that would
// not fit whole, and ends it with a 0 unit (so the buffer holds maxUnits + 1). Answers the units copied.
USize CopyWholeUnits(const GS::UniString& text, GS::UniChar* buffer, USize maxUnits);

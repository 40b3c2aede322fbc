// 8-bit text into a fixed UTF-16 buffer.
#pragma once
#include "GSRoot/Definitions.hpp"

// The buffer holds at least 256 units; at most 255 bytes of the text are converted and the
// text always ends with a 0 unit, at unit 255 at the latest. `count` is the number of units
// with the terminator, 0 when the conversion ran out of memory.
void AnsiToUnicode(const char* text, GS::UniChar* buffer, Int32* count);

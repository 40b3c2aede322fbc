// "Lokalt nullpunkt.txt" line by line, as its keyed readers take it.
#pragma once
#include <functional>

#include "GSRoot/UniString.hpp"
#include "InputOutput/Location.hpp"

// The keyed readers' pieces: a longer line is taken as several lines.
constexpr int OriginLineBytes = 100;

// Reads the file and hands `visit` each line, decoded from UTF-8 and trimmed, until the text ends
// or `visit` answers false. With `skipByteOrderMark`, a UTF-8 byte-order mark that starts a first
// line of at least 4 bytes is dropped. 0, or the failure of ReadFileToBuffer (no line is handed then).
int ForEachOriginLine(const IO::Location& file, bool skipByteOrderMark,
                      const std::function<bool(const GS::UniString& line)>& visit);

// The rest of `line` after `key`, trimmed, when the line is at least `minLength` characters long
// and begins with the key exactly.
bool MatchOriginKey(const GS::UniString& line, const GS::UniString& key, USize minLength, GS::UniString* value);

// The number at the start of a value, '.' as the decimal point in every locale; false when the
// value holds no number or one that is not finite.
bool ParseOriginNumber(const GS::UniString& value, double* number);

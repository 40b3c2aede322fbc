#include "import/LocalOrigin.hpp"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "import/OriginFileLines.hpp"
#include "readers/DecimalNumber.hpp"
#include "readers/FileBuffer.hpp"
#include "readers/MapValue.hpp"
#include "shell/HostHeap.hpp"
#include "shell/Report.hpp"

namespace {

// A text that reads as no number, yet begins as one: its value lies outside the double range,
// or it is an infinity or a NaN.
bool IsUnboundedNumber(std::string_view text) {
  text = SkipLeadingBlanks(text);
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  if (!text.empty() && text[0] >= '0' && text[0] <= '9') return true;
  return text.size() >= 3 && (strncasecmp(text.data(), "inf", 3) == 0 || strncasecmp(text.data(), "nan", 3) == 0);
}

// The number of the text from `from` up to the next LF or the end; 0 when it holds none, and 0
// with a report naming its line when it holds one that no map can hold.
double NumberUpToLineEnd(const char* text, const char* from, const char* coordinate, const char** lineEnd) {
  *lineEnd = std::strchr(from, '\n');
  const std::string_view value(from, *lineEnd != nullptr ? size_t(*lineEnd - from) : std::strlen(from));
  double number = 0;
  const bool read = ParseDecimalPrefix(value, &number);
  if (read && IsMapValue(number)) return number;
  if (!read && !IsUnboundedNumber(value)) return 0;
  // The value as written, without its blanks, and at most this long.
  constexpr size_t ShownChars = 40;
  std::string_view shown = SkipLeadingBlanks(value).substr(0, ShownChars);
  while (!shown.empty() && std::isspace(static_cast<unsigned char>(shown.back()))) shown.remove_suffix(1);
  const long line = 1 + std::count(text, from, '\n');
  ReportMessage("Error: the number on line %ld of the local origin file is not a value a map can hold: %.*s: the "
                "origin's %s is 0",
                line, int(shown.size()), shown.data(), coordinate);
  return 0;
}

}  // namespace

void ReadLocalOrigin(const IO::Location& file, double* x, double* y) {
  *x = 0;
  *y = 0;
  FileBytes bytes;
  if (ReadFileToBuffer(bytes, file) != NoError) {
    // The package's origin file was found: a georeference at 0, 0 must not come without a word.
    if (!file.IsEmpty())
      ReportMessage("Error: File (%s) not found!", ReportPath(file).c_str());
    return;
  }
  HostHeapPtr<char> text(BufferToCString(bytes));
  const char* lineTwo = std::strchr(text.get(), '\n');
  const char* lineThree = lineTwo != nullptr ? std::strchr(lineTwo + 1, '\n') : nullptr;
  if (lineThree == nullptr) return;
  // The first ':' counts even when it lies on a later line than expected.
  const char* colon = std::strchr(lineThree + 1, ':');
  if (colon == nullptr) return;
  const char* lineEnd = nullptr;
  *y = NumberUpToLineEnd(text.get(), colon + 1, "y", &lineEnd);
  if (lineEnd == nullptr) return;
  colon = std::strchr(lineEnd + 1, ':');
  if (colon != nullptr) *x = NumberUpToLineEnd(text.get(), colon + 1, "x", &lineEnd);
}

void ReadCrsStrings(const IO::Location& file, GS::UniString* heightSystem, GS::UniString* projection,
                    GS::UniString* zone) {
  struct Key {
    GS::UniString key;
    USize minLength;
    GS::UniString* target;
    bool found;
  };
  Key keys[] = {{GS::UniString("Høydesystem:", GS::CC_UTF8), 14, heightSystem, false},
                {GS::UniString("Kartprojeksjon:", GS::CC_UTF8), 17, projection, false},
                {GS::UniString("Sone:", GS::CC_UTF8), 7, zone, false}};
  ForEachOriginLine(file, false, [&](const GS::UniString& line) {
    for (Key& key : keys) {
      if (!MatchOriginKey(line, key.key, key.minLength, key.target)) continue;
      key.found = true;
      break;
    }
    return !(keys[0].found && keys[1].found && keys[2].found);
  });
}

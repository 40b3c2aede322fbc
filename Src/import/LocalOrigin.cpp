#include "import/LocalOrigin.hpp"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "import/OriginFileLines.hpp"
#include "readers/DecimalNumber.hpp"
#include "readers/FileBuffer.hpp"
#include "readers/MapValue.hpp"
#include "shell/HostHeap.hpp"
#include "shell/Report.hpp"

namespace {

// The number of the text from `from` up to the next LF or the end; 0 when it holds none, and 0
// with a report naming its line when it holds one that no map can hold.
double NumberUpToLineEnd(const char* text, const char* from, const char* coordinate, const char** lineEnd) {
  *lineEnd = std::strchr(from, '\n');
  const size_t length = *lineEnd != nullptr ? size_t(*lineEnd - from) : std::strlen(from);
  double value = 0;
  if (!ParseDecimalPrefix(std::string_view(from, length), &value)) return 0;
  if (IsMapValue(value)) return value;
  const long line = 1 + std::count(text, from, '\n');
  ReportMessage("Error: the number on line %ld of the local origin file is not a value a map can hold: %g: the "
                "origin's %s is 0",
                line, value, coordinate);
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

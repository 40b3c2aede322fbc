/*
 * Reads the origin file piece by piece and gives its keyed readers the tools to take a line apart.
 * A visitor would match a key with MatchOriginKey and pass the value on to ParseOriginNumber.
 */
#include "import/OriginFileLines.hpp"

#include <cstring>

#include "readers/DecimalNumber.hpp"
#include "readers/FileBuffer.hpp"
#include "shell/HostHeap.hpp"

int ForEachOriginLine(const IO::Location& file, bool skipByteOrderMark,
                      const std::function<bool(const GS::UniString& line)>& visit) {
  FileBytes bytes;
  if (int err = ReadFileToBuffer(bytes, file); err != NoError) return err;
  HostHeapPtr<char> text(BufferToCString(bytes));
  const char* cursor = text.get();
  char line[OriginLineBytes];
  bool first = true;
  while (ReadBufferLine(line, OriginLineBytes, &cursor) != nullptr) {
    const char* start = line;
    if (first && skipByteOrderMark && std::strlen(line) >= 4 && std::memcmp(line, "\xEF\xBB\xBF", 3) == 0) start += 3;
    first = false;
    GS::UniString decoded(start, GS::CC_UTF8);
    decoded.Trim();
    // A visitor that has what it needs ends the reading early, which still counts as success.
    if (!visit(decoded)) break;
  }
  return NoError;
}

bool MatchOriginKey(const GS::UniString& line, const GS::UniString& key, USize minLength, GS::UniString* value) {
  // Once the key matches, the line is at least as long as the key, so the unsigned subtraction
  // below cannot wrap.
  if (line.GetLength() < minLength || !line.BeginsWith(key)) return false;
  *value = line.GetSubstring(key.GetLength(), line.GetLength() - key.GetLength());
  value->Trim();
  return true;
}

bool ParseOriginNumber(const GS::UniString& value, double* number) {
  return ParseDecimalPrefix(value.ToUtf8(), number);
}

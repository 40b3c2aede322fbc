// The pair reader, the section loop, the HEADER and TABLES sections and the entry.
#include "readers/DxfReader.hpp"

#include <algorithm>
#include <cstring>
#include <exception>

#include "readers/DxfNumbers.hpp"
#include "shell/TextConversion.hpp"

namespace SimpleDxf {
namespace {

bool IsBlank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The code as a number only when it is written as exactly its decimal digits ("10", never "010").
int CodeNumber(std::string_view code) {
  if (code.empty() || code.size() > 6 || (code.size() > 1 && code[0] == '0')) return -1;
  int number = 0;
  for (char c : code) {
    if (c < '0' || c > '9') return -1;
    number = number * 10 + (c - '0');
  }
  return number;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'a' && x <= 'z' ? x - 32 : x) == (y >= 'a' && y <= 'z' ? y - 32 : y);
         });
}

constexpr std::string_view BinaryDxfSentinel = "AutoCAD Binary DXF";
constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

bool StartsWith(const FileBytes& bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// Where `byte` occurs first at or after `from`, or `size`.
size_t FindFrom(const char* data, size_t size, size_t from, char byte) {
  const void* found = std::memchr(data + from, byte, size - from);
  return found == nullptr ? size : size_t(static_cast<const char*>(found) - data);
}

}  // namespace

std::string_view TrimWhitespace(std::string_view text) {
  size_t from = 0;
  size_t to = text.size();
  while (from < to && IsBlank(static_cast<unsigned char>(text[from]))) ++from;
  while (to > from && IsBlank(static_cast<unsigned char>(text[to - 1]))) --to;
  return text.substr(from, to - from);
}

// A line ends at the next line feed or carriage return. The carriage returns and NUL bytes are
// found with memchr ahead of the cursor, once each; a line feed is looked for up to the next
// carriage return only, among the first bytes one by one (most lines are a few bytes long),
// beyond them with memchr.
std::string_view Reader::ReadLine() {
  const char* data = input.data();
  const size_t size = input.size();
  const size_t start = cursor;
  if (!lineEndsFound || nextCarriageReturn < start) nextCarriageReturn = FindFrom(data, size, start, '\r');
  if (!lineEndsFound || nextNul < start) nextNul = FindFrom(data, size, start, '\0');
  lineEndsFound = true;
  const size_t limit = nextCarriageReturn;
  constexpr size_t ByHand = 16;
  const size_t shortEnd = std::min(limit, start + ByHand);
  size_t at = start;
  while (at < shortEnd && data[at] != '\n') ++at;
  if (at == shortEnd && at < limit) at = FindFrom(data, limit, at, '\n');
  const size_t end = at;
  if (at < size && data[at] == '\r') ++at;
  if (at < size && data[at] == '\n') ++at;
  cursor = at;
  // An over-long line is cut and the rest of it dropped, so that codes and values stay paired.
  size_t length = std::min(end - start, MaxLineBytes);
  if (nextNul < start + length) length = nextNul - start;
  return std::string_view(data + start, length);
}

const Pair& Reader::ReadPair() {
  if (cursor >= input.size()) {
    exhausted = true;
    pair.code = {};
    pair.value = {};
    pair.number = -1;
    return pair;
  }
  pair.code = TrimWhitespace(ReadLine());
  pair.number = CodeNumber(pair.code);
  pair.value = TrimWhitespace(ReadLine());
  return pair;
}

bool Reader::ParseSections() {
  ReadPair();
  while (!exhausted) {
    if (pair.Is(0, "EOF")) return true;
    if (!pair.Is(0, "SECTION")) {
      ReadPair();
      continue;
    }
    do ReadPair();
    while (!exhausted && !pair.Is(2));
    const std::string_view name = pair.value;
    bool parsed = true;
    if (name == "HEADER") {
      parsed = ParseHeader();
    } else if (name == "TABLES") {
      parsed = ParseTables();
    } else if (name == "BLOCKS") {
      parsed = ParseBlocks();
    } else if (name == "ENTITIES") {
      parsed = ParseEntities();
    } else if (name == "CLASSES" || name == "OBJECTS" || name == "THUMBNAILIMAGE") {
      // Passed over whole: a 0/EOF inside them does not end the drawing.
      while (!exhausted && pair.value != "ENDSEC") ReadPair();
      continue;
    } else {
      // A section of another name is scanned pair by pair like anything outside a section.
      continue;
    }
    if (!parsed) return false;
    // A section closed by 0/EOF leaves it for this loop.
    if (pair.Is(0, "ENDSEC")) ReadPair();
  }
  return false;
}

bool Reader::ParseHeader() {
  enum Variable { Other, AcadVer, CodePage, InsBase, ExtMin, ExtMax };
  ReadPair();
  header = Header();
  while (!exhausted) {
    if (pair.Is(0, "ENDSEC") || pair.Is(0, "EOF")) return true;
    if (!pair.Is(9)) {
      ReadPair();
      continue;
    }
    const std::string_view name = pair.value;
    Variable variable = name == "$ACADVER"      ? AcadVer
                        : name == "$DWGCODEPAGE" ? CodePage
                        : name == "$INSBASE"     ? InsBase
                        : name == "$EXTMIN"      ? ExtMin
                        : name == "$EXTMAX"      ? ExtMax
                                                 : Other;
    Point3* point = variable == InsBase ? &header.insBase
                    : variable == ExtMin ? &header.extMin
                    : variable == ExtMax ? &header.extMax
                                         : nullptr;
    bool textTaken = false;
    ReadPair();
    // A variable's values run up to the next variable or the end of the section.
    while (!exhausted && !pair.Is(9) && !pair.Is(0)) {
      if (variable == AcadVer && pair.Is(1) && !textTaken) {
        header.acadVer = pair.value;
        textTaken = true;
      } else if (variable == CodePage && pair.Is(3) && !textTaken) {
        header.codePage = pair.value;
        textTaken = true;
      } else if (point != nullptr) {
        if (pair.Is(10)) point->x = ParseDouble(pair.value);
        if (pair.Is(20)) point->y = ParseDouble(pair.value);
        if (pair.Is(30)) point->z = ParseDouble(pair.value);
      }
      ReadPair();
    }
  }
  return false;
}

bool Reader::ParseTables() {
  ReadPair();
  tables = Tables();
  while (!exhausted) {
    if (pair.Is(0, "ENDSEC") || pair.Is(0, "EOF")) return true;
    if (!pair.Is(0, "TABLE")) {
      ReadPair();
      continue;
    }
    do ReadPair();
    while (!exhausted && !pair.Is(2));
    const std::string_view name = pair.value;
    bool parsed = true;
    if (name == "LTYPE") {
      parsed = ParseLineTypeTable();
    } else if (name == "LAYER") {
      parsed = ParseLayerTable();
    } else if (name == "STYLE") {
      parsed = ParseStyleTable();
    } else if (name == "APPID") {
      parsed = ParseAppIdTable();
    } else if (name == "BLOCK_RECORD" || name == "DIMSTYLE" || name == "UCS" || name == "VIEW" || name == "VPORT") {
      while (!exhausted && pair.value != "ENDTAB") ReadPair();
      continue;
    } else {
      continue;
    }
    if (!parsed) return false;
    if (pair.Is(0, "ENDTAB")) ReadPair();
  }
  return false;
}

// One table: its 70 count and its records; the first record of a name stays. 0/ENDSEC and
// 0/EOF close a table whose ENDTAB is missing.
template <class Record, class Field>
bool Reader::ParseTable(std::map<std::string, Record>& table, int& count, const char* recordName, Field setField) {
  ReadPair();
  table.clear();
  while (!exhausted) {
    if (pair.Is(0, "ENDTAB") || pair.Is(0, "ENDSEC") || pair.Is(0, "EOF")) return true;
    if (pair.Is(70)) {
      count = ParseInt(pair.value);
      ReadPair();
    } else if (pair.Is(0, recordName)) {
      Record record;
      ReadPair();
      while (!exhausted && !pair.Is(0)) {
        setField(record, pair);
        ReadPair();
      }
      std::string name = record.name;
      table.try_emplace(std::move(name), std::move(record));
    } else {
      ReadPair();
    }
  }
  return false;
}

bool Reader::ParseLineTypeTable() {
  return ParseTable(tables.lineTypes, tables.lineTypeCount, "LTYPE", [](LineType& r, const Pair& p) {
    switch (p.number) {
      case 2: r.name = p.value; break;
      case 70: r.flags = ParseInt(p.value); break;
      case 3: r.description = p.value; break;
      case 72: r.alignment = ParseInt(p.value); break;
      case 73: r.elementCount = ParseInt(p.value); break;
      case 40: r.totalLength = ParseDouble(p.value); break;
      case 49: r.elementLengths.push_back(ParseDouble(p.value)); break;
      default: break;
    }
  });
}

bool Reader::ParseLayerTable() {
  return ParseTable(tables.layers, tables.layerCount, "LAYER", [](Layer& r, const Pair& p) {
    switch (p.number) {
      case 2: r.name = p.value; break;
      case 70: r.flags = ParseInt(p.value); break;
      case 62: r.color = ParseInt(p.value); break;
      case 6: r.lineType = p.value; break;
      default: break;
    }
  });
}

bool Reader::ParseStyleTable() {
  return ParseTable(tables.textStyles, tables.textStyleCount, "STYLE", [](TextStyle& r, const Pair& p) {
    switch (p.number) {
      case 2: r.name = p.value; break;
      case 70: r.flags = ParseInt(p.value); break;
      case 40: r.height = ParseDouble(p.value); break;
      case 41: r.widthFactor = ParseDouble(p.value); break;
      case 50: r.obliqueAngle = ParseDouble(p.value); break;
      case 71: r.generationFlags = ParseInt(p.value); break;
      case 42: r.lastHeight = ParseDouble(p.value); break;
      case 3: r.fontFile = p.value; break;
      case 4: r.bigFontFile = p.value; break;
      default: break;
    }
  });
}

bool Reader::ParseAppIdTable() {
  return ParseTable(tables.appIds, tables.appIdCount, "APPID", [](AppId& r, const Pair& p) {
    switch (p.number) {
      case 2: r.name = p.value; break;
      case 70: r.flags = ParseInt(p.value); break;
      default: break;
    }
  });
}

void Reader::Fail(std::string reason) {
  if (failure.empty()) failure = std::move(reason);
}

bool Reader::Read(FileBytes bytes) {
  input = std::move(bytes);
  cursor = 0;
  exhausted = false;
  lineEndsFound = false;
  failure.clear();
  offMapEntities = 0;
  header = Header();
  tables = Tables();
  blocks.clear();
  entities.clear();

  if (StartsWith(input, BinaryDxfSentinel)) {
    Fail("binary DXF is not read");
    FileBytes().swap(input);
    return false;
  }
  if (StartsWith(input, Utf8ByteOrderMark)) cursor = Utf8ByteOrderMark.size();
  try {
    if (!ParseSections()) Fail("truncated drawing: the input ends before 0/EOF");
  } catch (const std::exception& e) {
    Fail(std::string("reading stopped: ") + e.what());
  }
  // The document holds copies of everything it needs.
  FileBytes().swap(input);
  pair = Pair();
  cursor = 0;
  // What was read is resolved also after a failure, so that the caller can place it.
  try {
    ResolveAll();
  } catch (const std::exception& e) {
    Fail(std::string("resolution stopped: ") + e.what());
  }
  return failure.empty();
}

GS::CharacterCode Reader::CharacterCodeOf(std::string_view bytes) const {
  const std::string& version = header.acadVer;
  if (version.size() > 2 && version.compare(0, 2, "AC") == 0 && ParseInt(std::string_view(version).substr(2)) >= 1021)
    return GS::CC_UTF8;
  // Exporters write UTF-8 without saying so; text in an 8-bit code page with letters past
  // ASCII is next to never valid UTF-8.
  const bool pastAscii = std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
  if (pastAscii && IsUtf8(bytes)) return GS::CC_UTF8;
  if (header.codePage.empty() || EqualsIgnoringCase(header.codePage, "ANSI_1252")) return GS::CC_WindowsLatin1;
  return GS::CC_Latin1;
}

GS::UniString Reader::ToText(std::string_view bytes) const {
  return GS::UniString(GS::DecodeText(bytes, CharacterCodeOf(bytes)));
}

}  // namespace SimpleDxf

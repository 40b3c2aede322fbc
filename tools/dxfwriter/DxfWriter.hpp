// Writes DXF text for fixtures and generated drawings: code/value pairs with chosen line ends.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace dxfwriter {

// The code is text so that a fixture can write one the reader must refuse ("00", " 0 ").
struct DxfPair {
  std::string code;
  std::string value;
};

using DxfPairs = std::vector<DxfPair>;

class DxfWriter {
public:
  explicit DxfWriter(std::string lineEnd = "\r\n") : lineEnd(std::move(lineEnd)) {}

  DxfWriter& Pair(std::string_view code, std::string_view value);
  DxfWriter& Pair(int code, std::string_view value);
  DxfWriter& Pair(int code, const char* value) { return Pair(code, std::string_view(value)); }
  DxfWriter& Int(int code, long long value);
  // Shortest text that reads back as the same double.
  DxfWriter& Real(int code, double value);
  DxfWriter& Point(int code, double x, double y, double z);
  DxfWriter& Pairs(const DxfPairs& pairs);

  DxfWriter& Section(std::string_view name) { return Pair(0, "SECTION").Pair(2, name); }
  DxfWriter& EndSection() { return Pair(0, "ENDSEC"); }
  DxfWriter& Eof() { return Pair(0, "EOF"); }

  // Drops the line end after the last value, as some writers leave it out.
  void DropLastLineEnd();
  const std::string& Text() const { return text; }
  std::string Take() { return std::move(text); }
  bool WriteFile(const std::string& path) const;

private:
  void Line(std::string_view line);
  std::string lineEnd;
  std::string text;
};

// The pairs with the given line end after every line.
std::string WriteDxf(const DxfPairs& pairs, std::string_view lineEnd = "\r\n");
// Pairs of an ENTITIES-only drawing: 0/SECTION 2/ENTITIES, the given pairs, 0/ENDSEC 0/EOF.
DxfPairs EntitiesDrawing(const DxfPairs& entities);
// A HEADER section with $ACADVER and, unless it is empty, $DWGCODEPAGE, then the ENTITIES-only
// drawing. Values are bytes as they stand, so a fixture can write text in any code page.
DxfPairs HeaderAndEntities(std::string_view version, std::string_view codePage, const DxfPairs& entities);

}  // namespace dxfwriter

/*
 * Builds a drawing as text in memory, a group code on one line and its value on the next. The
 * number methods format their value and hand it to Pair, which puts both lines through Line, so
 * the line end is added in one place. The free functions put sections together as lists of pairs,
 * and WriteDxf turns such a list into text.
 */
#include "dxfwriter/DxfWriter.hpp"

#include <charconv>
#include <cstdio>

namespace dxfwriter {

void DxfWriter::Line(std::string_view line) {
  text.append(line);
  text.append(lineEnd);
}

DxfWriter& DxfWriter::Pair(std::string_view code, std::string_view value) {
  Line(code);
  Line(value);
  return *this;
}

DxfWriter& DxfWriter::Pair(int code, std::string_view value) {
  // Room for any 32-bit int: -2147483648 takes 11 characters.
  char digits[16];
  auto result = std::to_chars(digits, digits + sizeof digits, code);
  return Pair(std::string_view(digits, result.ptr - digits), value);
}

DxfWriter& DxfWriter::Int(int code, long long value) {
  char digits[24];
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  return Pair(code, std::string_view(digits, result.ptr - digits));
}

DxfWriter& DxfWriter::Real(int code, double value) {
  char digits[32];
  // Gives the shortest text that reads back as the same double, whatever the locale: 0.1 is "0.1"
  // and 2.0 is "2". The longest takes 24 characters.
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  return Pair(code, std::string_view(digits, result.ptr - digits));
}

DxfWriter& DxfWriter::Point(int code, double x, double y, double z) {
  // Code 11 puts x under 11, y under 21 and z under 31.
  return Real(code, x).Real(code + 10, y).Real(code + 20, z);
}

DxfWriter& DxfWriter::Pairs(const DxfPairs& pairs) {
  for (const DxfPair& pair : pairs) Pair(pair.code, pair.value);
  return *this;
}

void DxfWriter::DropLastLineEnd() {
  // Text without a line end at its end, empty text included, stays as it is.
  if (text.size() >= lineEnd.size() && text.compare(text.size() - lineEnd.size(), lineEnd.size(), lineEnd) == 0)
    text.resize(text.size() - lineEnd.size());
}

bool DxfWriter::WriteFile(const std::string& path) const {
  // Binary, so that the chosen line ends reach the file unchanged.
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose comes first so that the file is closed even after a short write; buffered bytes may
  // also fail only here.
  return std::fclose(file) == 0 && written;
}

std::string WriteDxf(const DxfPairs& pairs, std::string_view lineEnd) {
  DxfWriter writer{std::string(lineEnd)};
  return writer.Pairs(pairs).Take();
}

DxfPairs EntitiesDrawing(const DxfPairs& entities) {
  DxfPairs pairs = {{"0", "SECTION"}, {"2", "ENTITIES"}};
  pairs.insert(pairs.end(), entities.begin(), entities.end());
  pairs.push_back({"0", "ENDSEC"});
  pairs.push_back({"0", "EOF"});
  return pairs;
}

DxfPairs HeaderAndEntities(std::string_view version, std::string_view codePage, const DxfPairs& entities) {
  DxfPairs pairs = {{"0", "SECTION"}, {"2", "HEADER"}, {"9", "$ACADVER"}, {"1", std::string(version)}};
  // An empty code page leaves the variable out altogether, rather than writing it with an empty
  // value.
  if (!codePage.empty()) {
    pairs.push_back({"9", "$DWGCODEPAGE"});
    pairs.push_back({"3", std::string(codePage)});
  }
  pairs.push_back({"0", "ENDSEC"});
  // Brings the ENTITIES section and the one EOF, so none is added here.
  const DxfPairs drawing = EntitiesDrawing(entities);
  pairs.insert(pairs.end(), drawing.begin(), drawing.end());
  return pairs;
}

}  // namespace dxfwriter

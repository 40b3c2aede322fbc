/*
 * Collects the text of a section in one buffer, where lineStart marks the beginning of the
 * unfinished line. Open must come first and Close last; between them pieces are appended and
 * EndLine completes them. The buffer is flushed only at the end of a line or on closing, so
 * lineStart stays valid while a line is being built.
 */
#include "import/gdl/SectionWriter.hpp"

#include <charconv>
#include <cmath>

#include "ACAPI/LibraryParts.hpp"
#include "GSRoot/CH.hpp"
#include "GSRoot/MemoryManager.hpp"
#include "GSRoot/UniString.hpp"

namespace {

// Lines go to the host in blocks of about this size.
constexpr size_t FlushBytes = 64 * 1024;

const std::string& EolBytes() {
  static const std::string eol = GS::EOL.ToCStr().Get();
  return eol;
}

}  // namespace

std::string SanitizedName(std::string_view name) {
  std::string clean;
  clean.reserve(name.size());
  for (char c : name) {
    // As a signed char, a byte of 0x80 or more would be negative and dropped as a control
    // character, and names outside ASCII would lose letters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) continue;
    clean.push_back(c == '"' ? '\'' : c);
  }
  if (clean.size() <= SectionWriter::MaxNameBytes) return clean;
  char cut[SectionWriter::MaxNameBytes + 1];
  CHTruncate(clean.c_str(), cut, Int32(sizeof(cut)));
  return cut;
}

GSErrCode SectionWriter::Open(GSType sectionCode) {
  API_LibPartSection section;
  BNZeroMemory(&section, sizeof(section));
  section.sectType = sectionCode;
  buffer.clear();
  lineStart = 0;
  result = ACAPI_LibPart_NewSection(&section);
  open = result == NoError;
  return result;
}

void SectionWriter::Line(std::string_view text) {
  Text(text);
  EndLine();
}

SectionWriter& SectionWriter::Text(std::string_view text) {
  buffer.append(text);
  return *this;
}

SectionWriter& SectionWriter::Fixed(double value) {
  if (!std::isfinite(value)) value = 0;
  char digits[400];  // the largest double has 309 digits before the point
  const auto end = std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::fixed, 6).ptr;
  buffer.append(digits, end);
  return *this;
}

SectionWriter& SectionWriter::Int(Int64 value) {
  // The longest value, the lowest Int64, takes 20 characters.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
  buffer.append(digits, end);
  return *this;
}

SectionWriter& SectionWriter::Name(std::string_view name) { return Text(SanitizedName(name)); }

void SectionWriter::EndLine() {
  const std::string& eol = EolBytes();
  // The cut leaves room for the end of line: with a two-byte sequence, 992 bytes of text remain.
  if (buffer.size() - lineStart + eol.size() > MaxLineBytes) buffer.resize(lineStart + MaxLineBytes - eol.size());
  buffer.append(eol);
  lineStart = buffer.size();
  if (buffer.size() >= FlushBytes) Flush();
}

void SectionWriter::Flush() {
  if (open && result == NoError && !buffer.empty())
    result = ACAPI_LibPart_WriteSection(Int32(buffer.size()), buffer.data());
  // Cleared even when nothing was written, so the buffer does not grow on after a failure.
  buffer.clear();
  lineStart = 0;
}

GSErrCode SectionWriter::Close() {
  if (!open) return result;
  Flush();
  open = false;
  // An open section is ended even after a failed write, whose code is kept over this one.
  const GSErrCode ended = ACAPI_LibPart_EndSection();
  if (result == NoError) result = ended;
  return result;
}

// Writes the lines of one script section of the part being created. Lines are built in a
// growing buffer and handed to the host many at a time; numbers are formatted as "%f" and "%d"
// print them, without a locale or an allocation. After the first refused call nothing more is
// written, and that call's code is kept.
#pragma once
#include <string>
#include <string_view>

#include "GSRoot/Definitions.hpp"

class SectionWriter {
public:
  // The longest line with its end-of-line sequence; longer lines are cut.
  static constexpr size_t MaxLineBytes = 994;
  // Names from the model file are cut to this before they go into a line, so that a line with
  // a name and its numbers keeps its closing quote and its end.
  static constexpr size_t MaxNameBytes = 512;

  // Opens the section; its code is the result.
  GSErrCode Open(GSType sectionCode);
  // One whole line.
  void Line(std::string_view text);

  // Pieces of a line, ended by EndLine.
  SectionWriter& Text(std::string_view text);
  // "%f": six decimals; a value that is not finite is written as 0.
  SectionWriter& Fixed(double value);
  // "%d".
  SectionWriter& Int(Int64 value);
  // A name from the model file inside double quotes: '"' becomes '\'', control characters go,
  // and the name is cut at a character boundary to MaxNameBytes.
  SectionWriter& Name(std::string_view name);
  void EndLine();

  // Hands over what is left and closes the section; the first failure's code, or 0.
  GSErrCode Close();
  GSErrCode Result() const { return result; }

private:
  void Flush();

  std::string buffer;
  size_t lineStart = 0;
  GSErrCode result = NoError;
  bool open = false;
};

// The name as Name writes it.
std::string SanitizedName(std::string_view name);

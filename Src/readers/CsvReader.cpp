/*
 * Loads a CSV file whole, maps the header's names to column numbers and copies the wanted cells of
 * the later lines into rows. LineCursor hands out lines as views of the file bytes, and SplitLine
 * makes cells that are views of one reused text buffer. The header is fully resolved before the
 * first row is pushed, so a failure leaves `rows` unchanged.
 */
#include "readers/CsvReader.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "GSRoot/HashTable.hpp"
#include "readers/FileBuffer.hpp"
#include "shell/Report.hpp"
#include "shell/TextConversion.hpp"

namespace {

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// One line without its CRs, split at every comma: n commas give n + 1 cells, an empty line none.
void SplitLine(std::string_view line, std::string& text, std::vector<std::string_view>& cells) {
  // The cells point into `text`, so they hold until the next call refills it. Quotes get no
  // special treatment, and "a,,b" gives three cells, the middle one empty.
  text.clear();
  for (char c : line) {
    if (c != '\r') text.push_back(c);
  }
  cells.clear();
  if (text.empty()) return;
  size_t from = 0;
  for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', from)) {
    cells.push_back(std::string_view(text).substr(from, comma - from));
    from = comma + 1;
  }
  cells.push_back(std::string_view(text).substr(from));
}

GS::UniString DataCell(std::string_view cell) {
  // The cell ends at its first 0 byte; without one, `find` gives npos and the whole cell stays.
  cell = cell.substr(0, cell.find('\0'));
  return GS::UniString(cell.data(), static_cast<USize>(cell.size()), GS::CC_UTF8);
}

class LineCursor {
public:
  explicit LineCursor(const FileBytes& bytes) : text(bytes.data(), bytes.size()) {}
  bool Next(std::string_view& line) {
    if (at >= text.size()) return false;
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    line = text.substr(at, end - at);
    // Steps past the line end, possibly beyond the text, which the test above accepts. A final
    // line end therefore yields no extra empty line, while an empty line in between does count.
    at = end + 1;
    return true;
  }

private:
  std::string_view text;
  size_t at = 0;
};

}  // namespace

bool ReadCsv(const IO::Location& file, const GS::Array<GS::UniString>& wanted, CsvRows& rows) {
  std::string path = ReportPath(file);
  FileBytes bytes;
  if (ReadFileToBuffer(bytes, file) != NoError) {
    ReportMessage("Error: File (%s) not found!", path.c_str());
    return false;
  }

  LineCursor lines(bytes);
  std::string_view line;
  std::string text;
  std::vector<std::string_view> cells;
  GS::HashTable<GS::UniString, UIndex> columns;
  if (lines.Next(line)) {
    // Removed before the split, or the mark would become part of the first column's name.
    if (line.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark) line.remove_prefix(Utf8ByteOrderMark.size());
    SplitLine(line, text, cells);
    for (UIndex column = 0; column < cells.size(); ++column) {
      if (!IsUtf8(cells[column])) {
        ReportMessage("Error: File (%s) has a CSV header that is not UTF-8 text.", path.c_str());
        return false;
      }
      // A name given twice names its later column.
      columns.Put(GS::UniString(GS::DecodeText(cells[column], GS::CC_UTF8)), column);
    }
  }

  std::vector<UIndex> wantedColumns;
  for (const GS::UniString& name : wanted) {
    const UIndex* column = columns.GetPtr(name);
    if (column == nullptr) {
      ReportMessage("Field %s not found in CSV headers.", name.ToCStr().Get());
      return false;
    }
    wantedColumns.push_back(*column);
  }

  while (lines.Next(line)) {
    SplitLine(line, text, cells);
    GS::Array<GS::UniString> row;
    // A line that lacks a wanted cell gives a row cut before it, never a cell from past its end.
    for (UIndex column : wantedColumns) {
      // With header "a,b,c" and c, a wanted, the columns are 2 and 0. The line "1,2" has no cell
      // 2, so its row stays empty although a is there: going on would put a's cell in c's place.
      if (column >= cells.size()) break;
      row.Push(DataCell(cells[column]));
    }
    rows.Push(std::move(row));
  }
  return true;
}

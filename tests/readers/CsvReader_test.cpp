/*
 * Checks that ReadCsv finds the wanted columns by the names in the header line and appends a row
 * for each data line, with the cells in the order asked for and not in the file's. The fixture's
 * Read writes the text to a file and reads it back into rows. These carry over between the cases
 * of one test, so each loop clears them first.
 */
#include "readers/CsvReader.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/AddOnTest.hpp"

namespace {

using Table = std::vector<std::vector<std::u16string>>;

class CsvReader : public AddOnTest {
protected:
  IO::Location Write(const std::string& content) {
    std::string path = TestFolder() + "/trees.csv";
    // Binary mode keeps the CR and LF bytes as the case gives them. The stream is a temporary, so
    // the file is closed before anything reads it.
    std::ofstream(path, std::ios::binary) << content;
    return IO::Location(GS::UniString(path.c_str()));
  }
  // The names are taken by value, since the loop moves them out and the case table must stay
  // intact.
  bool Read(const std::string& content, std::vector<std::u16string> wanted) {
    GS::Array<GS::UniString> names;
    for (auto& name : wanted) names.Push(GS::UniString(std::move(name)));
    return ReadCsv(Write(content), names, rows);
  }
  Table Rows() const {
    Table table;
    for (const auto& row : rows) {
      table.emplace_back();
      for (const auto& cell : row) table.back().push_back(cell.Units());
    }
    return table;
  }
  CsvRows rows;
};

TEST_F(CsvReader, RowsOfTheWantedColumns)
{
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::u16string> wanted;
    Table rows;
  };
  // In the short line, c has no cell, so the row ends there and b is left out although its 2
  // exists. The text with a NUL needs its length of 15, or it would end at the NUL. The mark
  // before "5" is a separate literal because 5 would otherwise be read as part of the hex escape.
  const Case cases[] = {
      {"CR LF, no end on the last line", "x,y\r\n1,2\r\n3,4", {u"y", u"x"}, {{u"2", u"1"}, {u"4", u"3"}}},
      {"LF and stray CRs", "x,y\n1\r,2\n", {u"x", u"y"}, {{u"1", u"2"}}},
      {"mark before the header", "\xEF\xBB\xBFx,y\n1,2\n", {u"x"}, {{u"1"}}},
      {"mark at a data line stays", "x\n\xEF\xBB\xBF" "5\n", {u"x"}, {{u"\uFEFF" u"5"}}},
      {"quotes do not protect commas", "a,b,c\n\"1,2\",3\n", {u"a", u"b"}, {{u"\"1", u"2\""}}},
      {"the later of two names", "n,n\n1,2\n", {u"n"}, {{u"2"}}},
      {"unasked columns", "a,b,c,d,e\n1,2,3,4,5,6,7\n", {u"d"}, {{u"4"}}},
      {"a trailing comma adds an empty cell", "species,height,note\nspruce,12,\n", {u"species", u"note"},
       {{u"spruce", u""}}},
      {"a blank line gives a row without cells", "a,b\n\n1,2\n", {u"a", u"b"}, {{}, {u"1", u"2"}}},
      {"a short line gives a row cut before the missing cell", "a,b,c\n1,2\n", {u"a", u"c", u"b"}, {{u"1"}}},
      {"no data lines", "a,b\n", {u"b"}, {}},
      {"empty file without wanted names", "", {}, {}},
      {"UTF-8 cells and a NUL inside one", std::string("navn,h\n\xC3\xB8k,1\0x\n", 15), {u"navn", u"h"},
       {{u"\u00F8k", u"1"}}},
      {"UTF-8 header names", "H\xC3\xB8yde\n7\n", {u"H\u00F8yde"}, {{u"7"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rows.Clear();
    EXPECT_TRUE(Read(c.content, c.wanted));
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_TRUE(Report().empty());
  }
}

TEST_F(CsvReader, RefusedFilesAppendNothing)
{
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::u16string> wanted;
    std::string report;
  };
  // Blanks belong to a name, so " y" is not "y". A header that is not UTF-8 is refused even though
  // the wanted x is plain ASCII.
  const Case cases[] = {
      {"a header name with a leading blank", "x, y\n1,2\n", {u"x", u"y"}, "Field y not found in CSV headers."},
      {"an empty file", "", {u"species", u"x"}, "Field species not found in CSV headers."},
      {"a non-UTF-8 header", "H\xF8yde,x\n1,2\n", {u"x"}, "has a CSV header that is not UTF-8 text."},
      {"a truncated UTF-8 header", "x,\xC3", {u"x"}, "has a CSV header that is not UTF-8 text."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::TheOutput().report.clear();
    rows.Clear();
    // A row from before the call shows that a refusal neither adds to the rows nor empties them.
    rows.Push({GS::UniString("kept")});
    EXPECT_FALSE(Read(c.content, c.wanted));
    EXPECT_EQ(rows.GetSize(), 1u);
    // One message for each file: the empty file lacks both wanted names, but only the first is
    // reported.
    ASSERT_EQ(Report().size(), 1u);
    EXPECT_NE(Report()[0].find(c.report), std::string::npos) << Report()[0];
  }
}

TEST_F(CsvReader, MissingFileIsReported)
{
  GS::Array<GS::UniString> wanted = {GS::UniString("x")};
  std::string path = TestFolder() + "/absent.csv";
  EXPECT_FALSE(ReadCsv(IO::Location(GS::UniString(path.c_str())), wanted, rows));
  ASSERT_FALSE(Report().empty());
  EXPECT_EQ(Report().back(), "Error: File (" + path + ") not found!");
  EXPECT_TRUE(rows.IsEmpty());
}

TEST_F(CsvReader, RowsAreAppended)
{
  rows.Push({GS::UniString("earlier")});
  EXPECT_TRUE(Read("a\n1\n", {u"a"}));
  EXPECT_EQ(Rows(), (Table{{u"earlier"}, {u"1"}}));
}

}  // namespace

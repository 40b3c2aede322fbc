/*
 * Checks the lowest layer of reading: cutting bytes into lines, joining lines into code and value
 * pairs, and turning values into numbers. Random texts are split both by the reader and by a
 * simple byte loop, and the results must agree. The remaining tests read small drawings or single
 * values to fix the rules on line ends, blanks, long lines, NUL bytes, exact codes, the byte order
 * mark and binary input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "readers/DxfNumbers.hpp"
#include "support/DxfFixture.hpp"

namespace {

using SimpleDxf::Reader;

// Touches a header variable, a layer and a line on that layer, so a pairing that slips by one line
// shows up in the document as well.
const DxfPairs kSmallDrawing = {
    {"0", "SECTION"}, {"2", "HEADER"}, {"9", "$ACADVER"}, {"1", "AC1015"}, {"0", "ENDSEC"},
    {"0", "SECTION"}, {"2", "TABLES"}, {"0", "TABLE"},   {"2", "LAYER"},  {"70", "1"},
    {"0", "LAYER"},   {"2", "Veg"},    {"62", "3"},      {"0", "ENDTAB"}, {"0", "ENDSEC"},
    {"0", "SECTION"}, {"2", "ENTITIES"}, {"0", "LINE"},  {"8", "Veg"},    {"10", "1.5"},
    {"20", "2"},      {"11", "3"},     {"21", "4"},      {"0", "ENDSEC"}, {"0", "EOF"}};

// Fills the input directly and calls ReadPair alone, so sections and entities play no part in the
// result.
std::vector<std::pair<std::string, std::string>> AllPairs(const std::string& text) {
  Reader reader;
  reader.input.assign(text.begin(), text.end());
  std::vector<std::pair<std::string, std::string>> pairs;
  while (true) {
    const SimpleDxf::Pair& pair = reader.ReadPair();
    // The end is known only after a call that found nothing more, so the flag is tested before the
    // pair is stored.
    if (reader.exhausted) break;
    pairs.emplace_back(pair.code, pair.value);
  }
  return pairs;
}

// The line rule spelled out byte by byte: the second opinion on the reader's line finding.
std::vector<std::pair<std::string, std::string>> ReferencePairs(const std::string& text) {
  size_t at = 0;
  auto line = [&] {
    const size_t start = at;
    while (at < text.size() && text[at] != '\n' && text[at] != '\r') ++at;
    // Only the kept text is cut; the position has already moved past the whole line, so the
    // surplus is dropped and does not become the next line.
    std::string kept = text.substr(start, std::min(at - start, SimpleDxf::MaxLineBytes));
    // Taking one CR and then one LF makes CR LF a single line end, while LF CR and CR CR count as
    // two and leave an empty line between.
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n') ++at;
    // The length cut comes first, then the NUL, then the trimming. Without a NUL, find gives npos
    // and the text stays whole.
    kept = kept.substr(0, kept.find('\0'));
    return std::string(SimpleDxf::TrimWhitespace(kept));
  };
  std::vector<std::pair<std::string, std::string>> pairs;
  while (at < text.size()) {
    // The code is read in a statement of its own because the order in which arguments are
    // evaluated is not fixed. If the text ends after a code, line() returns an empty value.
    std::string code = line();
    pairs.emplace_back(std::move(code), line());
  }
  return pairs;
}

TEST(DxfPairs, LinesOfAnyLengthAndEndingSplitAsTheRuleSays)
{
  // The seed is fixed and this generator is defined by the standard, so every run tests the same
  // texts.
  std::mt19937 random(2024);
  for (int round = 0; round < 400; ++round) {
    std::string text;
    while (text.size() < 4000) {
      // Runs of text short and long (beyond the cut at MaxLineBytes), then a line end, a blank or a NUL.
      const int kind = int(random() % 16);
      // Of 16 kinds, one gives 900 to 1299 bytes, three give 10 to 39 and the other twelve 0 to 9.
      const size_t run = kind == 0 ? 900 + random() % 400 : kind < 4 ? 10 + random() % 30 : random() % 10;
      text.append(run, char('a' + random() % 26));
      // The blank and the NUL do not end a line, so the runs around them join into one. The NUL
      // needs the counting constructor, since a plain literal would end before it.
      const std::string ends[] = {"\n", "\r\n", "\r", "\n\r", "\r\r", " ", std::string(1, '\0')};
      text += ends[random() % 7];
    }
    SCOPED_TRACE(round);
    ASSERT_EQ(AllPairs(text), ReferencePairs(text));
  }
}

TEST(DxfPairs, LineEndsGiveTheSamePairsAndDocument)
{
  const std::vector<std::pair<std::string, std::string>> expected = AllPairs(dxfwriter::WriteDxf(kSmallDrawing, "\n"));
  ASSERT_EQ(expected.size(), kSmallDrawing.size());
  struct Case {
    const char* name;
    const char* lineEnd;
    bool lastLineEnd;
  };
  const Case cases[] = {{"CR LF", "\r\n", true}, {"LF", "\n", true}, {"CR", "\r", true},
                        {"CR LF, none at the end", "\r\n", false}, {"LF, none at the end", "\n", false},
                        {"CR, none at the end", "\r", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dxfwriter::DxfWriter writer{c.lineEnd};
    writer.Pairs(kSmallDrawing);
    // The final value, EOF, then stops at the end of the input and must still form a pair.
    if (!c.lastLineEnd) writer.DropLastLineEnd();
    EXPECT_EQ(AllPairs(writer.Text()), expected);

    Reader reader;
    ASSERT_TRUE(ReadDxfText(reader, writer.Text())) << reader.failure;
    EXPECT_EQ(reader.header.acadVer, "AC1015");
    ASSERT_EQ(reader.entities.size(), 1u);
    auto& line = static_cast<SimpleDxf::Line&>(*reader.entities[0]);
    EXPECT_EQ(line.layerName, "Veg");
    EXPECT_EQ(line.x1, 1.5);
    EXPECT_EQ(line.y2, 4);
    // Must stop on null, because the layer is dereferenced next.
    ASSERT_NE(line.layer, nullptr);
    EXPECT_EQ(line.layer->color, 3);
  }
}

TEST(DxfPairs, CodesAreExactDigitsAndKeywordsExactText)
{
  struct Case {
    const char* code;
    const char* value;
    bool startsSection;
  };
  // Blanks and tabs around a code or keyword are removed, but what remains is compared as text: 00
  // and +0 equal 0 as numbers and still do not start a section.
  const Case cases[] = {
      {"  0  ", "SECTION   ", true}, {"\t0", "\tSECTION", true}, {"00", "SECTION", false},
      {"0", "section", false},       {"0", "SECTIONS", false},   {"+0", "SECTION", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("[") + c.code + "] [" + c.value + "]");
    DxfPairs pairs = {{c.code, c.value}, {"2", "ENTITIES"}};
    Append(pairs, LinePairs());
    Append(pairs, {{"0", "ENDSEC"}, {"0", "EOF"}});
    Reader reader;
    // An unrecognized section start is not an error. The read succeeds and the line inside is
    // passed over.
    EXPECT_TRUE(ReadDxf(reader, pairs));
    EXPECT_EQ(reader.entities.size(), c.startsSection ? 1u : 0u);
  }
  // A code written 010 is not 10.
  Reader reader;
  ASSERT_TRUE(ReadDxf(reader, dxfwriter::EntitiesDrawing({{"0", "POINT"}, {"010", "5"}, {"10", "7"}})));
  EXPECT_EQ(static_cast<SimpleDxf::Point&>(*reader.entities.at(0)).x, 7);
}

TEST(DxfPairs, NumbersTakeTheLongestPrefixInEveryLocale)
{
  struct RealCase {
    const char* text;
    double value;
  };
  // Reading stops at the first character that does not fit: 1,5 gives 1, and +-1 gives 0 because
  // only one sign is accepted. Values too large for a double give 0.
  const RealCase reals[] = {{"12.5abc", 12.5}, {"abc", 0},      {"", 0},        {"-2.25", -2.25}, {"+4", 4},
                            {" 7", 7},         {"1e3", 1000},   {".5", 0.5},    {"1e999", 0},    {"-1e999", 0},
                            {"nan", 0},        {"inf", 0},      {"-infinity", 0}, {"1,5", 1},     {"+-1", 0}};
  for (const RealCase& c : reals) EXPECT_EQ(SimpleDxf::ParseDouble(c.text), c.value) << c.text;

  struct IntCase {
    const char* text;
    int value;
  };
  // Fractions are cut towards zero, so -3.9 gives -3. Unlike ParseDouble, numbers out of range
  // stop at the nearest limit instead of becoming 0.
  const IntCase ints[] = {{"3.9", 3},           {"-3.9", -3},          {"abc", 0},
                          {"42x", 42},          {"2147483647", INT_MAX}, {"99999999999999999999", INT_MAX},
                          {"-2147483648", INT_MIN}, {"-99999999999", INT_MIN}, {" +12", 12}};
  for (const IntCase& c : ints) EXPECT_EQ(SimpleDxf::ParseInt(c.text), c.value) << c.text;
}

TEST(DxfPairs, LongLineKeepsItsFirstBytesAndThePairing)
{
  // The change from a to b after 1000 bytes makes the kept part recognizable by content and not
  // just by length.
  const std::string longText = std::string(1000, 'a') + std::string(500, 'b');
  Reader reader;
  ASSERT_TRUE(ReadDxf(reader, dxfwriter::EntitiesDrawing({{"0", "TEXT"}, {"1", longText}, {"10", "5"}, {"8", "L"},
                                                          {"0", "POINT"}, {"10", "6"}})));
  ASSERT_EQ(reader.entities.size(), 2u);
  auto& text = static_cast<SimpleDxf::Text&>(*reader.entities[0]);
  EXPECT_EQ(text.text, longText.substr(0, SimpleDxf::MaxLineBytes));
  // The codes after the long line prove that its tail was not taken for further lines, which would
  // shift every later pair.
  EXPECT_EQ(text.x, 5);
  EXPECT_EQ(text.layerName, "L");
  EXPECT_EQ(static_cast<SimpleDxf::Point&>(*reader.entities[1]).x, 6);
}

TEST(DxfPairs, NulByteEndsTheLineText)
{
  // The length 12 is 4 + 1 + 7 bytes. Without it the string would end at the NUL and the test
  // would never write one.
  Reader reader;
  ASSERT_TRUE(ReadDxf(reader, dxfwriter::EntitiesDrawing(
                                  {{"0", "TEXT"}, {"1", std::string("kept\0dropped", 12)}, {"10", "2"}})));
  auto& text = static_cast<SimpleDxf::Text&>(*reader.entities.at(0));
  EXPECT_EQ(text.text, "kept");
  EXPECT_EQ(text.x, 2);
}

TEST(DxfPairs, ByteOrderMarkIsSkippedAndBinaryRefused)
{
  const std::string text = dxfwriter::WriteDxf(dxfwriter::EntitiesDrawing(LinePairs()));
  Reader withMark;
  // Left in place, the three bytes would become part of the first code, which would then no longer
  // equal 0.
  EXPECT_TRUE(ReadDxfText(withMark, "\xEF\xBB\xBF" + text));
  EXPECT_EQ(withMark.entities.size(), 1u);

  Reader binary;
  // A valid text drawing follows the binary marker, so the refusal must come from the marker, with
  // a message set and no entities read.
  EXPECT_FALSE(ReadDxfText(binary, "AutoCAD Binary DXF\r\n\x1a" + text));
  EXPECT_FALSE(binary.failure.empty());
  EXPECT_TRUE(binary.entities.empty());
}

}  // namespace

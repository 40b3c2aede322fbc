/*
 * Builds small drawings as lists of group code and value pairs, runs them through ReadDxf and
 * checks what the Reader holds in its header, tables, blocks and entities. The cases cover
 * sections that are passed over, header variables, table records, structures left open and the
 * decoding of strings. Each case starts with a fresh Reader, so nothing carries over from one
 * drawing to the next. An expected value often differs from a nearby decoy in the input, which
 * shows the pair a result came from.
 */
#include <gtest/gtest.h>

#include "support/DxfFixture.hpp"

namespace {

using SimpleDxf::Reader;

TEST(DxfSections, OnlyEofGivesAnEmptyDocument)
{
  Reader reader;
  // A lone 0/EOF pair is a whole drawing: the read succeeds, and every field checked below keeps
  // its starting value.
  ASSERT_TRUE(ReadDxf(reader, {{"0", "EOF"}}));
  EXPECT_EQ(reader.header.acadVer, "");
  EXPECT_EQ(reader.header.extMax.x, 0);
  EXPECT_TRUE(reader.tables.layers.empty());
  EXPECT_TRUE(reader.blocks.empty());
  EXPECT_TRUE(reader.entities.empty());
  EXPECT_TRUE(reader.failure.empty());
}

TEST(DxfSections, PassedOverAndUnknownSections)
{
  struct Case {
    const char* name;
    DxfPairs before;  // pairs ahead of the ENTITIES section
    // 1 when the reader gets through to the ENTITIES section with its single line, 0 when the
    // drawing ended before it.
    size_t entities;
  };
  const DxfPairs lineInside = LinePairs();
  // The sections hold keywords that would mean something elsewhere. A 0/LINE inside CLASSES must
  // not become a second entity, and a 0/EOF inside OBJECTS must not stop the read, whereas the
  // same pair inside ACDSDATA does stop it, still with success.
  const Case cases[] = {
      {"CLASSES with entity keywords inside",
       {{"0", "SECTION"}, {"2", "CLASSES"}, {"0", "CLASS"}, {"1", "LINE"}, {"0", "LINE"}, {"0", "ENDSEC"}}, 1},
      {"OBJECTS with 0/EOF inside goes on",
       {{"0", "SECTION"}, {"2", "OBJECTS"}, {"0", "EOF"}, {"0", "DICTIONARY"}, {"0", "ENDSEC"}}, 1},
      {"THUMBNAILIMAGE", {{"0", "SECTION"}, {"2", "THUMBNAILIMAGE"}, {"90", "3"}, {"310", "AB"}, {"0", "ENDSEC"}}, 1},
      {"ACDSDATA is scanned and its 0/EOF ends the drawing",
       {{"0", "SECTION"}, {"2", "ACDSDATA"}, {"0", "EOF"}}, 0},
      {"ACDSDATA without EOF changes nothing", {{"0", "SECTION"}, {"2", "ACDSDATA"}, {"0", "ACDSRECORD"}, {"0", "ENDSEC"}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DxfPairs pairs = c.before;
    // The drawing proper comes last, so its one line shows whether the reader found its way out of
    // the section before it.
    Append(pairs, dxfwriter::EntitiesDrawing(lineInside));
    Reader reader;
    EXPECT_TRUE(ReadDxf(reader, pairs)) << reader.failure;
    EXPECT_EQ(reader.entities.size(), c.entities);
    EXPECT_TRUE(reader.tables.layers.empty());
  }
}

TEST(DxfSections, HeaderKeepsItsVariables)
{
  Reader reader;
  // Codes 10, 20 and 30 belong to the latest group 9 name. The 10 of $LIMMAX follows $INSBASE
  // directly, so a reader that kept the old target would turn insBase.x from 0.25 into 99.
  ASSERT_TRUE(ReadDxf(reader, {{"0", "SECTION"},     {"2", "HEADER"},     {"9", "$ACADVER"}, {"1", "AC1015"},
                               {"9", "$INSUNITS"},   {"70", "6"},         {"9", "$DWGCODEPAGE"}, {"3", "ANSI_1252"},
                               {"9", "$EXTMIN"},     {"10", "1.5"},       {"20", "-2"},     {"30", "3"},
                               {"9", "$EXTMAX"},     {"10", "10"},        {"20", "20"},     {"30", "30"},
                               {"9", "$INSBASE"},    {"10", "0.25"},      {"9", "$LIMMAX"}, {"10", "99"},
                               {"0", "ENDSEC"},      {"0", "EOF"}}));
  EXPECT_EQ(reader.header.acadVer, "AC1015");
  EXPECT_EQ(reader.header.codePage, "ANSI_1252");
  EXPECT_EQ(reader.header.extMin.x, 1.5);
  EXPECT_EQ(reader.header.extMin.y, -2);
  EXPECT_EQ(reader.header.extMin.z, 3);
  EXPECT_EQ(reader.header.extMax.z, 30);
  EXPECT_EQ(reader.header.insBase.x, 0.25);
  // $INSBASE gives no 20, so y keeps its 0.
  EXPECT_EQ(reader.header.insBase.y, 0);
}

TEST(DxfSections, TablesKeepTheirRecordsAndCounts)
{
  // Group 70 ahead of the first record is the table's count, and after a record starts it is that
  // record's flags. Two records named A and a LAYER record inside the VPORT table are there to be
  // told apart from the good ones.
  const DxfPairs pairs = {
      {"0", "SECTION"}, {"2", "TABLES"},
      {"0", "TABLE"}, {"2", "VPORT"}, {"0", "LAYER"}, {"2", "InVport"}, {"0", "ENDTAB"},
      {"0", "TABLE"}, {"2", "LTYPE"}, {"70", "1"},
      {"0", "LTYPE"}, {"2", "DASHED"}, {"70", "0"}, {"3", "Dashed __ __"}, {"72", "65"}, {"73", "2"},
      {"40", "0.75"}, {"49", "0.5"}, {"49", "-0.25"}, {"0", "ENDTAB"},
      {"0", "TABLE"}, {"2", "LAYER"}, {"70", "5"},
      {"0", "LAYER"}, {"2", "A"}, {"70", "4"}, {"62", "1"}, {"6", "DASHED"},
      {"0", "LAYER"}, {"2", "B"}, {"62", "2"},
      {"0", "LAYER"}, {"2", "C"}, {"62", "-7"},
      {"0", "LAYER"}, {"2", "A"}, {"62", "9"},
      {"0", "ENDTAB"},
      {"0", "TABLE"}, {"2", "STYLE"}, {"70", "1"},
      {"0", "STYLE"}, {"2", "Standard"}, {"70", "0"}, {"40", "2.5"}, {"41", "0.8"}, {"50", "15"}, {"71", "2"},
      {"42", "3.5"}, {"3", "txt"}, {"4", "bigfont.shx"}, {"0", "ENDTAB"},
      {"0", "TABLE"}, {"2", "APPID"}, {"70", "2"}, {"0", "APPID"}, {"2", "ACAD"}, {"70", "0"},
      {"0", "APPID"}, {"2", "TUNDREL"}, {"70", "1"}, {"0", "ENDTAB"},
      {"0", "ENDSEC"}, {"0", "EOF"}};
  Reader reader;
  ASSERT_TRUE(ReadDxf(reader, pairs));
  const SimpleDxf::Tables& t = reader.tables;
  // The count is the 5 the table declares, not a tally: four records follow, and they give three
  // names.
  EXPECT_EQ(t.layerCount, 5);
  ASSERT_EQ(t.layers.size(), 3u);
  // The first record of a repeated name stays: color 1, not the 9 of the second A.
  EXPECT_EQ(t.layers.at("A").color, 1);
  EXPECT_EQ(t.layers.at("A").flags, 4);
  EXPECT_EQ(t.layers.at("A").lineType, "DASHED");
  EXPECT_EQ(t.layers.at("C").color, -7);
  EXPECT_EQ(t.layers.count("InVport"), 0u);

  // The record's own 70 is 0, so a 1 here shows that it did not overwrite the table's count.
  EXPECT_EQ(t.lineTypeCount, 1);
  const SimpleDxf::LineType& dashed = t.lineTypes.at("DASHED");
  EXPECT_EQ(dashed.description, "Dashed __ __");
  EXPECT_EQ(dashed.alignment, 65);
  EXPECT_EQ(dashed.elementCount, 2);
  EXPECT_EQ(dashed.totalLength, 0.75);
  // Each group 49 adds one length in file order, with its sign kept.
  EXPECT_EQ(dashed.elementLengths, (std::vector<double>{0.5, -0.25}));

  const SimpleDxf::TextStyle& style = t.textStyles.at("Standard");
  EXPECT_EQ(style.height, 2.5);
  EXPECT_EQ(style.widthFactor, 0.8);
  EXPECT_EQ(style.obliqueAngle, 15);
  EXPECT_EQ(style.generationFlags, 2);
  EXPECT_EQ(style.lastHeight, 3.5);
  EXPECT_EQ(style.fontFile, "txt");
  EXPECT_EQ(style.bigFontFile, "bigfont.shx");

  EXPECT_EQ(t.appIdCount, 2);
  EXPECT_EQ(t.appIds.at("TUNDREL").flags, 1);
}

TEST(DxfSections, EndsecAndEofCloseWhatIsOpen)
{
  // A table without ENDTAB, a block without ENDBLK, a polyline without SEQEND.
  const DxfPairs pairs = {
      {"0", "SECTION"}, {"2", "TABLES"}, {"0", "TABLE"}, {"2", "LAYER"}, {"0", "LAYER"}, {"2", "Open"},
      {"0", "ENDSEC"},
      {"0", "SECTION"}, {"2", "BLOCKS"}, {"0", "BLOCK"}, {"2", "Unclosed"}, {"0", "LINE"}, {"10", "1"},
      {"0", "ENDSEC"},
      {"0", "SECTION"}, {"2", "ENTITIES"}, {"0", "POLYLINE"}, {"8", "Open"}, {"0", "VERTEX"}, {"10", "1"},
      {"0", "VERTEX"}, {"10", "2"}, {"0", "EOF"}};
  // ENDSEC has to close the table and the block, and EOF the polyline together with its last
  // vertex. Whatever was open must be stored, not dropped.
  Reader reader;
  EXPECT_TRUE(ReadDxf(reader, pairs)) << reader.failure;
  EXPECT_EQ(reader.tables.layers.count("Open"), 1u);
  ASSERT_EQ(reader.blocks.count("Unclosed"), 1u);
  EXPECT_EQ(reader.blocks.at("Unclosed").entities.size(), 1u);
  ASSERT_EQ(reader.entities.size(), 1u);
  auto& polyline = static_cast<SimpleDxf::Polyline&>(*reader.entities[0]);
  ASSERT_EQ(polyline.vertices.size(), 2u);
  EXPECT_EQ(polyline.vertices[1].x, 2);
  // The layer comes from the table that had no ENDTAB, so the link shows that its record was
  // stored in time for resolution.
  EXPECT_NE(polyline.layer, nullptr);
}

TEST(DxfSections, StringsDecodeByVersionAndCodePage)
{
  struct Case {
    const char* version;
    const char* codePage;
    std::string bytes;
    std::u16string text;
  };
  // The bytes become a layer's name. The lower-case "ansi_1252" must work like the upper-case one:
  // \x80 gives the euro sign there, but keeps its own value under ANSI_1251. The space in "\x80 5"
  // ends the hex escape, which would otherwise take in the 5.
  const Case cases[] = {
      {"AC1015", "ANSI_1252", "H\xF8ydekurve", u"H\u00F8ydekurve"},
      {"AC1015", "ansi_1252", "\x80 5", u"\u20AC 5"},
      {"AC1015", "ANSI_1251", "\x80", u"\u0080"},
      {"AC1009", "", "\xE6\xF8\xE5", u"\u00E6\u00F8\u00E5"},
      // Without a code page the strings are Windows-1252.
      {"AC1015", "", "\x80 5", u"\u20AC 5"},
      // Valid UTF-8 past ASCII is UTF-8 before AC1021 too, whatever the code page names.
      {"AC1015", "", "H\xC3\x98YDEKURVE", u"H\u00D8YDEKURVE"},
      {"AC1015", "ANSI_1252", "h\xC3\xB8ydekurve", u"h\u00F8ydekurve"},
      {"AC1009", "ANSI_1251", "\xE2\x82\xAC", u"\u20AC"},
      // Not UTF-8 (a lead byte without its follower, an overlong form): the code page.
      {"AC1015", "ANSI_1252", "\xC3(", u"\u00C3("},
      {"AC1015", "", "\xC0\xAF", u"\u00C0\u00AF"},
      {"AC1021", "ANSI_1252", "H\xC3\xB8ydekurve", u"H\u00F8ydekurve"},
      {"AC1032", "ANSI_1252", "\xE2\x82\xAC", u"\u20AC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + c.codePage);
    Reader reader;
    DxfPairs pairs = {{"0", "SECTION"}, {"2", "HEADER"}, {"9", "$ACADVER"}, {"1", c.version},
                      {"9", "$DWGCODEPAGE"}, {"3", c.codePage}, {"0", "ENDSEC"},
                      {"0", "SECTION"}, {"2", "TABLES"}, {"0", "TABLE"}, {"2", "LAYER"},
                      {"0", "LAYER"}, {"2", c.bytes}, {"0", "ENDTAB"}, {"0", "ENDSEC"}, {"0", "EOF"}};
    ASSERT_TRUE(ReadDxf(reader, pairs));
    // One layer must exist before begin() is dereferenced below.
    ASSERT_EQ(reader.tables.layers.size(), 1u);
    EXPECT_EQ(reader.ToText(reader.tables.layers.begin()->first).Units(), c.text);
  }
}

}  // namespace

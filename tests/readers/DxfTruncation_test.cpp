/*
 * Cuts one small drawing short, first after every pair and then after every character, and checks
 * that the reader reports the truncation yet keeps what it had read. SmallDrawing supplies the
 * input for both tests, and the uncut drawing gives the upper bound of four entities.
 */
#include <gtest/gtest.h>

#include "support/DxfFixture.hpp"

namespace {

using namespace SimpleDxf;

const std::string Truncated = "truncated drawing: the input ends before 0/EOF";

// Model space holds an insert of B, a POLYLINE, an LWPOLYLINE and a LINE, all but the LWPOLYLINE
// given the layer Veg. Block B inserts C, which is defined after it, so that link has to be
// resolved forwards.
DxfPairs SmallDrawing() {
  DxfPairs pairs = {{"0", "SECTION"}, {"2", "HEADER"}, {"9", "$ACADVER"}, {"1", "AC1015"}, {"9", "$EXTMIN"},
                    {"10", "1"}, {"20", "2"}, {"30", "3"}, {"0", "ENDSEC"},
                    {"0", "SECTION"}, {"2", "TABLES"}, {"0", "TABLE"}, {"2", "LAYER"}, {"70", "1"},
                    {"0", "LAYER"}, {"2", "Veg"}, {"62", "3"}, {"0", "ENDTAB"}, {"0", "ENDSEC"}};
  DxfPairs entities = InsertPairs("B", "Veg");
  Append(entities, {{"0", "POLYLINE"}, {"8", "Veg"}, {"71", "2"}, {"72", "1"}, {"0", "VERTEX"}, {"10", "1"},
                    {"0", "VERTEX"}, {"10", "2"}, {"0", "VERTEX"}, {"10", "3"}, {"0", "SEQEND"},
                    {"0", "LWPOLYLINE"}, {"90", "2"}, {"10", "1"}, {"20", "2"}, {"10", "3"}, {"20", "4"}});
  Append(entities, LinePairs(0, "Veg"));
  DxfPairs block = LinePairs();
  Append(block, InsertPairs("C"));
  DxfPairs blocks = BlockPairs("B", block);
  Append(blocks, BlockPairs("C", {{"0", "CIRCLE"}, {"40", "1"}}));
  Append(pairs, BlocksAndEntities(blocks, entities));
  return pairs;
}

TEST(DxfTruncation, EveryPairPrefixEndsWithWhatWasRead)
{
  const DxfPairs pairs = SmallDrawing();
  Reader whole;
  ASSERT_TRUE(ReadDxf(whole, pairs)) << whole.failure;
  ASSERT_EQ(whole.entities.size(), 4u);

  size_t lastEntities = 0;
  // The count stops one short of the whole, so the closing 0/EOF is missing from every prefix.
  // Zero pairs count as truncated too.
  for (size_t count = 0; count < pairs.size(); ++count) {
    SCOPED_TRACE(testing::Message() << count << " pairs");
    DxfPairs prefix(pairs.begin(), pairs.begin() + count);
    Reader reader;
    bool read = ReadDxf(reader, prefix);
    EXPECT_FALSE(read);
    EXPECT_EQ(reader.failure, Truncated);
    // A longer prefix may add entities but never lose one.
    EXPECT_GE(reader.entities.size(), lastEntities);
    EXPECT_LE(reader.entities.size(), whole.entities.size());
    lastEntities = reader.entities.size();
    // Resolution ran over what was read.
    for (const auto& entity : reader.entities) {
      // The count test must come first, since at() throws for a block that was not read.
      if (entity->kind == KindInsert && reader.blocks.count("B") && reader.blocks.at("B").resolveState == 2) {
        EXPECT_NE(static_cast<const Insert&>(*entity).block, nullptr);
      }
      if (entity->layerName == "Veg" && reader.tables.layers.count("Veg")) {
        EXPECT_NE(entity->layer, nullptr);
      }
    }
  }
  EXPECT_EQ(lastEntities, whole.entities.size());
}

TEST(DxfTruncation, EveryCutBeforeTheLastLineReadsAsTruncated)
{
  const std::string text = dxfwriter::WriteDxf(SmallDrawing(), "\n");
  ASSERT_EQ(text.substr(text.size() - 6), "0\nEOF\n");
  // The last four characters are "EOF\n", so the longest cut tried ends right after the 0 of the
  // final pair.
  const size_t lastLine = text.size() - 4;
  for (size_t length = 0; length < lastLine; ++length) {
    SCOPED_TRACE(testing::Message() << "cut at " << length << " of " << text.size());
    Reader reader;
    EXPECT_FALSE(ReadDxfText(reader, text.substr(0, length)));
    EXPECT_EQ(reader.failure, Truncated);
    EXPECT_LE(reader.entities.size(), 4u);
  }
}

}  // namespace

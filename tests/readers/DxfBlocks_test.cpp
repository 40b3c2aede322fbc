/*
 * Checks how references are bound after reading: which block an insert points at, which class
 * flags it takes over from that block, which layer an entity gets, and when the read fails
 * instead. Drawings are built as lists of code and value pairs, or written directly with DxfWriter
 * for the long chains, and read into a fresh Reader whose blocks and entities are then inspected.
 * Bindings are compared as addresses inside the reader's own tables, so they mean something only
 * while that Reader lives.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/DxfFixture.hpp"

namespace {

using namespace SimpleDxf;

// The cast is unchecked, so the index must name an INSERT. An index past the end throws through
// at().
const Insert& TopInsert(const Reader& reader, size_t index = 0) {
  return static_cast<const Insert&>(*reader.entities.at(index));
}

// Throws if the block or the index is absent, but like TopInsert it trusts the caller that the
// entity is an INSERT.
const Insert& InsertIn(const Reader& reader, const std::string& block, size_t index = 0) {
  return static_cast<const Insert&>(*reader.blocks.at(block).entities.at(index));
}

// An insert and the block it is bound to after reading.
struct Binding {
  const char* in;  // the block holding the insert; null: the drawing's entities
  size_t index;
  const char* to;  // null: left unbound
  // Left unset, the flag is not compared for this binding.
  std::optional<bool> flat2d = std::nullopt;
};

TEST(DxfBlocks, ReferencesBindOrStayUnbound)
{
  struct Case {
    const char* name;
    DxfPairs blocks;
    DxfPairs entities;
    bool read;
    const char* failureStart;
    std::vector<Binding> bindings;
  };
  // The shortest cycle: the drawing's insert of A still binds, and only the insert inside A, which
  // would close the circle, stays null.
  DxfPairs selfBlock = BlockPairs("A", InsertPairs("A"));
  DxfPairs mutual = BlockPairs("A", InsertPairs("B"));
  Append(mutual, BlockPairs("B", InsertPairs("A")));
  // Door is reached along two paths, through Left and through Right. That is sharing and no cycle,
  // so both inner inserts must bind to the same Door.
  DxfPairs twice = BlockPairs("Door", LinePairs());
  Append(twice, BlockPairs("Left", InsertPairs("Door")));
  Append(twice, BlockPairs("Right", InsertPairs("Door")));
  DxfPairs twoEntities = InsertPairs("Left");
  Append(twoEntities, InsertPairs("Right"));
  // The drawing inserts Door, which exists, yet the read must fail: Nobody is never inserted, but
  // its reference to Window is looked up all the same.
  DxfPairs uninserted = BlockPairs("Door", LinePairs());
  Append(uninserted, BlockPairs("Nobody", InsertPairs("Window")));
  const Case cases[] = {
      {"a block inserting itself", selfBlock, InsertPairs("A"), false, "Circular references!",
       {{nullptr, 0, "A"}, {"A", 0, nullptr}}},
      // Blocks are entered in name order: A reaches B, whose insert of A would close the cycle.
      {"two blocks inserting each other", mutual, InsertPairs("A"), false, "Circular references!",
       {{"A", 0, "B"}, {"B", 0, nullptr}, {nullptr, 0, "A"}}},
      {"a block inserted by two blocks", twice, twoEntities, true, "",
       {{"Left", 0, "Door"}, {"Right", 0, "Door"}, {nullptr, 1, "Right", true}}},
      {"a name differing in case", BlockPairs("Door", LinePairs()), InsertPairs("DOOR"), false, "unknown reference",
       {{nullptr, 0, nullptr, false}}},
      {"a missing block", {}, InsertPairs("Door"), false, "unknown reference", {}},
      {"a missing block inside a block nothing inserts", uninserted, InsertPairs("Door"), false, "unknown reference",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reader reader;
    EXPECT_EQ(ReadDxf(reader, BlocksAndEntities(c.blocks, c.entities)), c.read);
    // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(reader.failure.rfind(c.failureStart, 0), 0u) << reader.failure;
    // Holds for failed reads too: no block may be left in an earlier state because a cycle or an
    // unknown name was met on the way.
    for (const auto& [name, block] : reader.blocks) EXPECT_EQ(block.resolveState, 2) << name;
    for (const Binding& b : c.bindings) {
      SCOPED_TRACE(std::string(b.in ? b.in : "the drawing") + " #" + std::to_string(b.index));
      const Insert& insert = b.in ? InsertIn(reader, b.in, b.index) : TopInsert(reader, b.index);
      // Compares addresses, not names, so a copy of the right block would not pass.
      EXPECT_EQ(insert.block, b.to ? &reader.blocks.at(b.to) : nullptr);
      if (b.flat2d) {
        EXPECT_EQ(insert.flat2d, *b.flat2d);
      }
    }
  }
}

TEST(DxfBlocks, FirstBlockOfANameStays)
{
  // The two definitions hold different kinds of entity, so the kind found later tells which one
  // was kept.
  DxfPairs blocks = BlockPairs("Dup", LinePairs());
  Append(blocks, BlockPairs("Dup", {{"0", "CIRCLE"}}));
  Reader reader;
  ASSERT_TRUE(ReadDxf(reader, BlocksAndEntities(blocks, InsertPairs("Dup"))));
  ASSERT_EQ(reader.blocks.size(), 1u);
  EXPECT_EQ(reader.blocks.at("Dup").entities.at(0)->kind, KindLine);
  EXPECT_EQ(TopInsert(reader).block, &reader.blocks.at("Dup"));
}

// flat2d and has3d ask whether something of that class is inside, all2d and all3d whether
// everything is. An empty block therefore gives false, false, true, true, while a text, which
// belongs to neither class, makes all four false.
TEST(DxfBlocks, InsertsFoldTheClassOfTheirBlock)
{
  struct Case {
    const char* name;
    DxfPairs blockEntities;
    bool flat2d, has3d, all2d, all3d;
  };
  DxfPairs twoFlat = LinePairs();
  Append(twoFlat, LinePairs());
  DxfPairs mixed = LinePairs();
  Append(mixed, LinePairs(1));
  const Case cases[] = {
      {"empty block", {}, false, false, true, true},
      {"two 2D lines", twoFlat, true, false, true, false},
      {"a 2D and a 3D line", mixed, true, true, false, false},
      {"a text only", {{"0", "TEXT"}, {"1", "t"}}, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The top insert reaches the lines through a second block.
    DxfPairs blocks = BlockPairs("Inner", c.blockEntities);
    // The drawing inserts Inner itself. Outer is inserted by nobody, and its own insert of Inner
    // must still receive the flags.
    Append(blocks, BlockPairs("Outer", InsertPairs("Inner")));
    Reader reader;
    ASSERT_TRUE(ReadDxf(reader, BlocksAndEntities(blocks, InsertPairs("Inner"))));
    const Insert& direct = TopInsert(reader);
    EXPECT_EQ(direct.flat2d, c.flat2d);
    EXPECT_EQ(direct.has3d, c.has3d);
    EXPECT_EQ(direct.all2d, c.all2d);
    EXPECT_EQ(direct.all3d, c.all3d);
    const Insert& nested = InsertIn(reader, "Outer");
    EXPECT_EQ(nested.flat2d, c.flat2d);
    EXPECT_EQ(nested.has3d, c.has3d);
  }
}

// Each block inserts the next, 100000 in a row, so a resolver that went one call deeper per block
// without a limit would risk running out of stack. The read must fail with a message and still
// keep every block.
TEST(DxfBlocks, LongChainEndsWithBoundedNesting)
{
  constexpr int Depth = 100000;
  dxfwriter::DxfWriter writer;
  writer.Section("BLOCKS");
  for (int i = 0; i < Depth; ++i) {
    writer.Pair(0, "BLOCK").Pair(2, "B" + std::to_string(i));
    // The last block gets no insert, which ends the chain without an unknown name.
    if (i + 1 < Depth) writer.Pair(0, "INSERT").Pair(2, "B" + std::to_string(i + 1));
    writer.Pair(0, "ENDBLK");
  }
  writer.EndSection().Section("ENTITIES").Pair(0, "INSERT").Pair(2, "B0").EndSection().Eof();
  Reader reader;
  EXPECT_FALSE(ReadDxfText(reader, writer.Text()));
  EXPECT_EQ(reader.failure.rfind("nesting deeper than 64", 0), 0u) << reader.failure;
  ASSERT_EQ(reader.blocks.size(), size_t(Depth));

  int levels = 0;
  // Follows bound pointers from the drawing downwards until an insert was left null or the last,
  // empty block is reached. The count shows how deep a later walk over the result can go.
  for (const Block* block = TopInsert(reader).block; block != nullptr; ++levels) {
    const Insert* inner = block->entities.empty() ? nullptr : static_cast<const Insert*>(block->entities[0].get());
    block = inner == nullptr ? nullptr : inner->block;
  }
  // At least one level means that the drawing's own insert is bound even though the read failed.
  EXPECT_GE(levels, 1);
  EXPECT_LE(levels, MaxBlockNesting);
  for (const auto& [name, block] : reader.blocks) ASSERT_LE(block.depth, MaxBlockNesting) << name;
}

// The drawing's own reference counts as a level, as an insert inside a block does.
TEST(DxfBlocks, NestingLimitCountsTheDrawingsReference)
{
  const struct {
    int blocks;  // in a chain, the first inserted by the drawing
    // With a limit of 64, a chain of 63 blocks plus the drawing's reference makes 64 levels and
    // binds; a chain of 64 makes 65 and does not.
    bool bound;
  } cases[] = {{MaxBlockNesting - 1, true}, {MaxBlockNesting, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blocks);
    dxfwriter::DxfWriter writer;
    writer.Section("BLOCKS");
    for (int i = 0; i < c.blocks; ++i) {
      writer.Pair(0, "BLOCK").Pair(2, "B" + std::to_string(i));
      if (i + 1 < c.blocks) writer.Pair(0, "INSERT").Pair(2, "B" + std::to_string(i + 1));
      writer.Pair(0, "ENDBLK");
    }
    writer.EndSection().Section("ENTITIES").Pair(0, "INSERT").Pair(2, "B0").EndSection().Eof();
    Reader reader;
    EXPECT_EQ(ReadDxfText(reader, writer.Text()), c.bound) << reader.failure;
    // The depth equals the chain length in both cases, so only the drawing's reference is refused
    // and the links between the blocks stay.
    EXPECT_EQ(reader.blocks.at("B0").depth, c.blocks) << "every block bound inside";
    if (c.bound) {
      EXPECT_EQ(TopInsert(reader).block, &reader.blocks.at("B0"));
    } else {
      EXPECT_EQ(reader.failure, "nesting deeper than 64 blocks at a reference to block \"B0\"");
      EXPECT_EQ(TopInsert(reader).block, nullptr);
    }
  }
}

TEST(DxfBlocks, EntitiesBindToTheirLayers)
{
  DxfPairs pairs = {{"0", "SECTION"}, {"2", "TABLES"}, {"0", "TABLE"}, {"2", "LAYER"},
                    {"0", "LAYER"}, {"2", "Veg"}, {"62", "3"}, {"0", "ENDTAB"}, {"0", "ENDSEC"}};
  DxfPairs entities = LinePairs(0, "Veg");
  Append(entities, LinePairs(0, "Nowhere"));
  Append(entities, InsertPairs("B", "Veg"));
  // The layer table goes in front, so the text has its sections in the order TABLES, BLOCKS,
  // ENTITIES.
  Append(pairs, BlocksAndEntities(BlockPairs("B", LinePairs(0, "Veg")), entities));
  Reader reader;
  ASSERT_TRUE(ReadDxf(reader, pairs));
  const Layer* veg = &reader.tables.layers.at("Veg");
  EXPECT_EQ(reader.entities[0]->layer, veg);
  // A layer name missing from the table leaves a null pointer and the read succeeds, unlike an
  // unknown block name, which makes it fail.
  EXPECT_EQ(reader.entities[1]->layer, nullptr);
  EXPECT_EQ(reader.entities[2]->layer, veg);
  EXPECT_EQ(reader.blocks.at("B").entities[0]->layer, veg);
}

}  // namespace

/*
 * Checks how chunk headers, a two-byte id and a four-byte size that counts the header too, are
 * read, named, traced and walked. Writer builds the input: Begin opens a chunk and End closes it,
 * with its real size or with a false one passed in. A header has to be read before ReadChildren
 * can walk from its dataStart, and during each callback the reader is limited to that child and to
 * the chunks around it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "Fixtures3ds.hpp"
#include "readers/ChunkNames.hpp"
#include "readers/ChunkReader.hpp"

namespace {

TEST(ChunkNames, LookupAndTableOrder) {
  // 0x0003 shows the text given for an id without a name. The blank at the end of "CHUNK_DUMMY "
  // belongs to the expected name.
  const std::pair<UInt16, const char*> cases[] = {
      {0x4D4D, "CHUNK_M3DMAGIC"}, {0x0003, "***UNKNOWN***"},  {0xFFFF, "CHUNK_DUMMY "},
      {0x0000, "CHUNK_NULL_CHUNK"}, {0x8000, "XDATA_SECTION"}, {0x80F0, "PARENT_NAME"},
      {0x4130, "CHUNK_MSH_MAT_GROUP"}, {0xA35C, "CHUNK_MAT_MAP_ANG"}, {0x0999, "CHUNK_IsChunk"},
  };
  for (const auto& [id, name] : cases) {
    Chunk3ds chunk;
    chunk.id = id;
    EXPECT_EQ(chunk.GetName(), name) << std::hex << id;
  }
  UInt32 previous = 0;
  // The table holds id 0, which is not greater than the starting value of previous, so the first
  // entry must skip the comparison.
  bool first = true;
  for (const ChunkNameEntry* e = ChunkNameTableBegin(); e != ChunkNameTableEnd(); ++e) {
    if (!first) {
      EXPECT_GT(e->id, previous) << "ascending, each id once";
    }
    first = false;
    previous = e->id;
    const bool xdata = e->id >= 0x8000 && e->id <= 0x80F0;
    EXPECT_EQ(std::strncmp(e->name, "CHUNK_", 6) == 0, !xdata) << e->name;
  }
  EXPECT_EQ((ChunkNameTableEnd() - 1)->id, 0xFFFF);
}

TEST(ChunkReader, HeadersAndTheirTrace) {
  Writer w;
  w.Begin(0x4D4D);
  // 1228 bytes of payload and the 6 of the header make the 1234, or 4d2 in hex, that the trace
  // shows.
  w.Raw(std::string(1228, 'x').data(), 1228);
  w.End();
  std::FILE* file = std::tmpfile();
  {
    ChunkReader chunks(w.bytes, file);
    Chunk3ds chunk;
    ASSERT_TRUE(chunks.ReadHeader(chunk, 0));
    EXPECT_TRUE(chunk.valid);
    EXPECT_EQ(chunk.size, 1234u);
    EXPECT_EQ(chunk.dataStart, 6u);
    EXPECT_EQ(chunk.end, 1234u);
    EXPECT_EQ(chunk.next, 1234u);
  }  // the trace is all written when the reader is done
  std::rewind(file);
  char text[200] = {};
  // One byte less than the buffer is read, so the text always ends in a 0 for the comparison.
  std::fread(text, 1, sizeof text - 1, file);
  std::fclose(file);
  EXPECT_STREQ(text, "Chunk ID: 4d4d (CHUNK_M3DMAGIC)\nChunk size: 1234(4d2)\n");
}

TEST(ChunkReader, RefusedHeaders) {
  struct Case {
    const char* name;
    UInt32 size;
  } cases[] = {{"size_zero", 0}, {"size_five", 5}};
  // Both sizes are smaller than the six-byte header they should include, although four bytes of
  // payload do follow.
  for (const Case& c : cases) {
    Writer w;
    w.Begin(0x4D4D);
    w.U32(0);
    w.End(c.size);
    ChunkReader chunks(w.bytes, nullptr);
    Chunk3ds chunk;
    EXPECT_FALSE(chunks.ReadHeader(chunk, 0)) << c.name;
    EXPECT_FALSE(chunk.valid);
  }
  const FileBytes five = {0x4D, 0x4D, 6, 0, 0};
  ChunkReader chunks(five, nullptr);
  Chunk3ds chunk;
  EXPECT_FALSE(chunks.ReadHeader(chunk, 0)) << "a header cut by the end of the bytes";

  Writer w;
  w.ChunkU16(0x0002, 3);
  ChunkReader child(w.bytes, nullptr);
  // The last argument is the parent's end. The chunk takes 8 bytes, yet an end of 6 is enough,
  // because only the header has to fit.
  EXPECT_TRUE(child.ReadChildHeader(chunk, 0, 6));
  EXPECT_FALSE(child.ReadChildHeader(chunk, 0, 5)) << "the header must fit inside the parent";
  EXPECT_FALSE(child.ReadChildHeader(chunk, 7, 6));
}

TEST(ChunkReader, WalkEndsAtAWrappingSizeAfterHandlingIt) {
  Writer w;
  w.Begin(0x4D4D);
  w.Begin(0x0100);
  w.U32(0);
  w.End(0xFFFFFFFF);  // start + size passes 2^32
  w.ChunkU16(0x0002, 3);
  w.End(0xFFFFFFFF);
  ChunkReader chunks(w.bytes, nullptr);
  Chunk3ds main;
  ASSERT_TRUE(chunks.ReadHeader(main, 0));
  EXPECT_EQ(main.end, 0xFFFFFFFFull);
  int handled = 0;
  // The first child's end, 6 + 0xFFFFFFFF, would be 5 in 32 bits and send the walk backwards. Kept
  // in 64 bits it lies past the parent's end, so the walk stops there, still with success, and
  // never reaches 0x0002.
  EXPECT_TRUE(chunks.ReadChildren(main, main.dataStart, [&](const Chunk3ds& child) {
    ++handled;
    EXPECT_EQ(child.end, 6 + 0xFFFFFFFFull) << "no wrap";
    EXPECT_EQ(chunks.reader->limit, w.bytes.size()) << "its payload ends with the bytes";
    return true;
  }));
  EXPECT_EQ(handled, 1);
}

TEST(ChunkReader, ChildReadsAreBoundedByTheChild) {
  Writer w;
  w.Begin(0x4D4D);
  w.Begin(0x0030);
  w.End(7);  // one byte of payload
  w.U16(42);
  w.End();
  ChunkReader chunks(w.bytes, nullptr);
  Chunk3ds main;
  ASSERT_TRUE(chunks.ReadHeader(main, 0));
  UInt16 value = 0;
  // The two bytes are there in the buffer, but the child owns only one of them. The refused read
  // makes the callback return false, and the walk passes that on.
  EXPECT_FALSE(chunks.ReadChildren(main, main.dataStart, [&](const Chunk3ds& child) {
    return chunks.ReadChunkU16(&value, child);
  }));
}

TEST(ChunkReader, AChildClaimingMoreThanItsParentStaysInsideIt) {
  // main [ parent(claims 12 bytes past its real end) [ value 0x0030 ] ] sibling 0x0031 with a float
  Writer w;
  w.Begin(0x4D4D);
  w.Begin(0x4000);
  w.Begin(0x0100);
  w.Begin(0x0030);
  w.U16(42);
  w.End(6 + 6);  // its U16 and the sibling's header
  w.End(6 + 8 + 12);
  w.End();
  w.ChunkFloat(0x0031, 0.5f);
  w.End();
  ChunkReader chunks(w.bytes, nullptr);
  Chunk3ds main;
  ASSERT_TRUE(chunks.ReadHeader(main, 0));
  ReadLimit bound(*chunks.reader, main.end);
  std::vector<UInt16> seen;
  // A lambda cannot name itself, so it takes itself as a parameter in order to recurse.
  const auto walk = [&](auto&& self, const Chunk3ds& parent) -> bool {
    return chunks.ReadChildren(parent, parent.dataStart, [&](const Chunk3ds& child) {
      seen.push_back(child.id);
      if (child.id == 0x0030) {
        // 0x4000 starts at 6 and really ends at 26. Inside it, 0x0100 claims to reach 38 and
        // 0x0030 to reach 30, both past the start of 0x0031 at 26.
        EXPECT_EQ(chunks.reader->limit, 6u + 6 + 6 + 8) << "its reads end with the real parent";
        return true;
      }
      // 0x0031 is walked as well: its four bytes of payload cannot hold a header, so the walk
      // finds no child and succeeds.
      return self(self, child);
    });
  };
  EXPECT_TRUE(walk(walk, main));
  // The over-long chunks reach none of the main chunk's later children: those stay the main
  // chunk's own, read once by its walk.
  EXPECT_EQ(seen, (std::vector<UInt16>{0x4000, 0x0100, 0x0030, 0x0031}));
}

}  // namespace

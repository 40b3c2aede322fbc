/*
 * Checks a little-endian reader over a fixed buffer. Fixed-size reads name their position and move
 * the reader on only when they succeed, while a string read runs to a 0 byte and hands over its
 * text even when it fails. All of them stop at a limit, which starts as the buffer's size and
 * which ReadLimit narrows for a scope and then restores.
 */
#include "readers/ByteReader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// The string "ab" starts at 5 with its 0 at 7, and "cd" starts at 8 and runs into the end without
// a 0.
const FileBytes kBytes = {0x01, 0x02, 0x03, 0x04, 0x05, 'a', 'b', 0, 'c', 'd'};

TEST(ByteReader, FixedReadsEndAtTheLastByte) {
  ByteReader reader(kBytes);
  UInt32 u32 = 0;
  EXPECT_TRUE(reader.ReadU32(&u32, 6));  // bytes 6..9, the last four
  // Bytes 6 to 9 are 62, 00, 63 and 64 in hex, lowest first.
  EXPECT_EQ(u32, 0x64630062u);
  EXPECT_EQ(reader.position, 10u);
  EXPECT_FALSE(reader.ReadU32(&u32, 7));
  EXPECT_EQ(reader.position, 10u) << "a failed read leaves the position";
  UInt16 u16 = 0;
  EXPECT_TRUE(reader.ReadU16(&u16, 8));
  EXPECT_FALSE(reader.ReadU16(&u16, 9));
  UInt8 u8 = 0;
  EXPECT_TRUE(reader.ReadU8(&u8, 9));
  EXPECT_FALSE(reader.ReadU8(&u8, 10));
  float f = 0;
  EXPECT_FALSE(reader.ReadFloat(&f, 7));
  // Positions far out cannot wrap back into the buffer.
  EXPECT_FALSE(reader.ReadU32(&u32, ~UInt64(0) - 1));
  // The last position plus one byte wraps to 0, so a check that adds before it compares would let
  // this read through.
  EXPECT_FALSE(reader.ReadU8(&u8, ~UInt64(0)));
}

TEST(ByteReader, LittleEndianValues) {
  ByteReader reader(kBytes);
  UInt16 u16 = 0;
  ASSERT_TRUE(reader.ReadU16(&u16, 0));
  EXPECT_EQ(u16, 0x0201);
  UInt32 u32 = 0;
  ASSERT_TRUE(reader.ReadU32(&u32, 1));
  EXPECT_EQ(u32, 0x05040302u);
  // The cast is needed because 0x80 does not fit a signed char and braces refuse to narrow it. The
  // four bytes form 0x3F800000, which is 1.0.
  const FileBytes one = {0x00, 0x00, char(0x80), 0x3F};
  ByteReader floats(one);
  float f = 0;
  ASSERT_TRUE(floats.ReadFloat(&f, 0));
  EXPECT_EQ(f, 1.0f);
}

// Taken in place, bytes are the buffer's own and stop at the limit as a copying read does.
TEST(ByteReader, TakenBytesLieInPlaceUpToTheLimit) {
  ByteReader reader(kBytes);
  reader.position = 5;
  const char* taken = reader.TakeBytes(3);
  ASSERT_EQ(taken, kBytes.data() + 5);
  EXPECT_EQ(reader.position, 8u);
  ReadLimit bound(reader, 9);
  EXPECT_EQ(reader.TakeBytes(2), nullptr);
  EXPECT_EQ(reader.position, 8u) << "a refused take leaves the position";
  EXPECT_EQ(reader.TakeBytes(1), kBytes.data() + 8);
  EXPECT_EQ(reader.TakeBytes(~UInt64(0)), nullptr) << "a count far out cannot wrap";
}

TEST(ByteReader, EmptyBytesFailEveryRead) {
  const FileBytes empty;
  ByteReader reader(empty);
  char c;
  UInt8 u8;
  UInt16 u16;
  UInt32 u32;
  float f;
  std::string s;
  EXPECT_FALSE(reader.ReadByte(&c));
  EXPECT_FALSE(reader.ReadBytes(&c, 1));
  EXPECT_FALSE(reader.ReadU8(&u8, 0));
  EXPECT_FALSE(reader.ReadU16(&u16, 0));
  EXPECT_FALSE(reader.ReadU32(&u32, 0));
  EXPECT_FALSE(reader.ReadFloat(&f, 0));
  EXPECT_FALSE(reader.ReadString(&s, 0));
}

TEST(ByteReader, Strings) {
  ByteReader reader(kBytes);
  std::string s;
  ASSERT_TRUE(reader.ReadString(&s, 5));
  EXPECT_EQ(s, "ab");
  EXPECT_EQ(reader.position, 8u);
  ASSERT_TRUE(reader.ReadString(&s, 7));
  // Position 7 is the 0 itself, so the string is empty but the read succeeds. At position 10 the
  // text is empty too, and only the result tells the two apart.
  EXPECT_EQ(s, "");
  // No 0 before the end: false, with the text read so far.
  EXPECT_FALSE(reader.ReadString(&s, 8));
  EXPECT_EQ(s, "cd");
  EXPECT_EQ(reader.position, 10u);
  EXPECT_FALSE(reader.ReadString(&s, 10));
  EXPECT_EQ(s, "");
  EXPECT_FALSE(reader.ReadString(&s, 1000));
}

TEST(ByteReader, ReadLimitBoundsAndRestores) {
  ByteReader reader(kBytes);
  std::string s;
  UInt32 u32 = 0;
  {
    ReadLimit bound(reader, 7);
    EXPECT_FALSE(reader.ReadString(&s, 5)) << "the 0 lies past the limit";
    EXPECT_EQ(s, "ab");
    // Bytes 3 to 6 just fit below the limit of 7; from 4 on, the read would need byte 7.
    EXPECT_TRUE(reader.ReadU32(&u32, 3));
    EXPECT_FALSE(reader.ReadU32(&u32, 4));
    {
      ReadLimit beyond(reader, 1000);
      EXPECT_EQ(reader.limit, 7u) << "never past the enclosing limit";
      ReadLimit inside(reader, 6);
      EXPECT_EQ(reader.limit, 6u);
    }
    EXPECT_EQ(reader.limit, 7u);
  }
  EXPECT_EQ(reader.limit, kBytes.size());
  {
    ReadLimit beyond(reader, 1000);
    EXPECT_EQ(reader.limit, kBytes.size()) << "never past the bytes";
  }
  EXPECT_TRUE(reader.ReadString(&s, 5));
}

}  // namespace

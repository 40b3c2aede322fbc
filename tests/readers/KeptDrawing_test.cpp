// A kept parse stands in for parsing again only for the very bytes of the very file it came from.
#include "readers/KeptDrawing.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/DxfFixture.hpp"

namespace {

// Takes the text by its size, so a zero byte inside it goes into the FileBytes like any other.
FileBytes Bytes(const std::string& text) { return FileBytes(text.begin(), text.end()); }

const IO::Location Drawing(GS::UniString("/maps/Alle data.dxf"));

// Stands for a finished read of Drawing: the print comes from the same text the reader parsed, and
// the reader is moved in, so KeptDrawing owns it from then on.
KeptDrawing KeptFrom(const std::string& text) {
  auto reader = std::make_unique<SimpleDxf::Reader>();
  ReadDxfText(*reader, text);
  KeptDrawing kept;
  kept.Keep(Drawing, PrintOf(Bytes(text)), std::move(reader));
  return kept;
}

TEST(KeptDrawingTest, TakenOnlyForTheSameBytesOfTheSameFile) {
  const std::string text = dxfwriter::WriteDxf(BlocksAndEntities({}, LinePairs(2)));
  std::string sameLength = text;
  // Turns the first "2.0" into "3.0", so file and length still match and only the contents can
  // tell the two apart. The drawing must contain "2.0" for this to index a real character.
  sameLength[sameLength.find("2.0")] = '3';
  struct Case {
    const char* name;
    IO::Location file;
    std::string bytes;
    bool taken;
  } cases[] = {
      {"the same bytes", Drawing, text, true},
      {"one byte other, the length the same", Drawing, sameLength, false},
      {"one byte more", Drawing, text + "\n", false},
      {"one byte fewer", Drawing, text.substr(0, text.size() - 1), false},
      {"no bytes", Drawing, "", false},
      {"another file of the same bytes", IO::Location(GS::UniString("/maps/Andre data.dxf")), text, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, because Take empties it even when it refuses.
    KeptDrawing kept = KeptFrom(text);
    std::unique_ptr<SimpleDxf::Reader> taken = kept.Take(c.file, Bytes(c.bytes));
    EXPECT_EQ(taken != nullptr, c.taken);
    if (taken != nullptr) EXPECT_EQ(taken->entities.size(), 1u);
    EXPECT_TRUE(kept.IsEmpty()) << "a parse is taken once at most";
    // Right file and right bytes, yet null: the earlier Take used up the parse, whether it matched
    // or not.
    EXPECT_EQ(kept.Take(Drawing, Bytes(text)), nullptr);
  }
}

TEST(KeptDrawingTest, KeepingAgainReplacesAndClearForgets) {
  const std::string first = dxfwriter::WriteDxf(BlocksAndEntities({}, LinePairs(1)));
  const std::string second = dxfwriter::WriteDxf(BlocksAndEntities({}, LinePairs(2)));
  KeptDrawing kept = KeptFrom(first);
  auto reader = std::make_unique<SimpleDxf::Reader>();
  ReadDxfText(*reader, second);
  kept.Keep(Drawing, PrintOf(Bytes(second)), std::move(reader));
  EXPECT_EQ(kept.Take(Drawing, Bytes(first)), nullptr) << "the first parse is gone";

  // Filled again first, since the Take above left it empty and Clear would have nothing to forget.
  kept = KeptFrom(first);
  kept.Clear();
  EXPECT_TRUE(kept.IsEmpty());
  EXPECT_EQ(kept.Take(Drawing, Bytes(first)), nullptr);
}

TEST(KeptDrawingTest, PrintTellsBytesApart) {
  EXPECT_EQ(PrintOf(Bytes("abc")), PrintOf(Bytes("abc")));
  EXPECT_NE(PrintOf(Bytes("abc")), PrintOf(Bytes("abd")));
  // The explicit length 4 keeps the closing zero, which a plain literal would lose. The print must
  // therefore differ for "abc" and "abc" plus a zero byte, just as below for no bytes and one zero
  // byte.
  EXPECT_NE(PrintOf(Bytes("abc")), PrintOf(Bytes(std::string("abc\0", 4))));
  EXPECT_NE(PrintOf(Bytes("")), PrintOf(Bytes(std::string(1, '\0'))));
}

}  // namespace

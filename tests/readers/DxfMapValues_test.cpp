// Entities with a number no map can hold are left out of the drawing as it is read, and counted.
#include <gtest/gtest.h>

#include <string>

#include "support/CaseNames.hpp"
#include "support/DxfFixture.hpp"

namespace {

using namespace SimpleDxf;

// An entity that must survive. It is placed before and after the tested one to show that leaving
// something out does not disturb its neighbours.
DxfPairs Kept() {
  return {{"0", "CIRCLE"}, {"8", "Kept"}, {"10", "1"}, {"20", "2"}, {"30", "3"}, {"40", "4"}};
}

// The pair is added last. If the line already has that code, as with 10, 20, 11 and 21, the later
// value replaces the first; other codes, such as 31 or 230, are simply new.
DxfPairs LineWith(const std::string& code, const std::string& value) {
  DxfPairs pairs = {{"0", "LINE"}, {"8", "L"}, {"10", "1"}, {"20", "1"}, {"11", "2"}, {"21", "2"}};
  pairs.push_back({code, value});
  return pairs;
}

struct OffMapCase {
  const char* name;
  DxfPairs entity;
  // How many entities the reader must drop and count, 0 or 1.
  long leftOut;
};
// GoogleTest finds this by argument lookup and prints the case name on failure; without it the
// parameter would be shown as raw bytes.
void PrintTo(const OffMapCase& c, std::ostream* out) { *out << c.name; }

// The limit is 1e8 in size and belongs to the allowed range: -1e8 is kept and 100000001 is not. It
// covers radii, thicknesses, angles, scales and extrusions as well as coordinates, and one bad
// vertex drops its whole polyline.
const OffMapCase kCases[] = {
    {"line start", LineWith("10", "1e300"), 1},
    {"line end height", LineWith("31", "-1e300"), 1},
    {"just past the bound", LineWith("21", "100000001"), 1},
    {"on the bound", LineWith("20", "-1e8"), 0},
    {"an extrusion", LineWith("230", "1e300"), 1},
    {"light polyline point",
     {{"0", "LWPOLYLINE"}, {"8", "K"}, {"90", "2"}, {"10", "0"}, {"20", "0"}, {"10", "5"}, {"20", "1e300"}}, 1},
    {"light polyline elevation",
     {{"0", "LWPOLYLINE"}, {"8", "K"}, {"90", "2"}, {"38", "-1e300"}, {"10", "0"}, {"20", "0"}, {"10", "5"},
      {"20", "5"}},
     1},
    {"vertex height",
     {{"0", "POLYLINE"}, {"8", "K"}, {"0", "VERTEX"}, {"10", "0"}, {"20", "0"}, {"30", "1e300"}, {"0", "VERTEX"},
      {"10", "1"}, {"20", "1"}, {"0", "SEQEND"}},
     1},
    {"mesh vertex",
     {{"0", "POLYLINE"}, {"8", "K"}, {"71", "1"}, {"72", "1"}, {"0", "VERTEX"}, {"10", "0"}, {"0", "VERTEX"},
      {"10", "-1e300"}, {"0", "SEQEND"}},
     1},
    {"polyline elevation", {{"0", "POLYLINE"}, {"8", "K"}, {"30", "1e300"}, {"0", "SEQEND"}}, 1},
    {"circle radius", {{"0", "CIRCLE"}, {"8", "C"}, {"10", "0"}, {"20", "0"}, {"40", "1e300"}}, 1},
    {"circle thickness", {{"0", "CIRCLE"}, {"8", "C"}, {"40", "1"}, {"39", "1e300"}}, 1},
    {"arc angle", {{"0", "ARC"}, {"8", "A"}, {"40", "1"}, {"50", "0"}, {"51", "1e300"}}, 1},
    {"arc centre", {{"0", "ARC"}, {"8", "A"}, {"10", "-1e300"}, {"40", "1"}}, 1},
    {"point height", {{"0", "POINT"}, {"8", "P"}, {"30", "1e300"}}, 1},
    {"text position", {{"0", "TEXT"}, {"8", "T"}, {"10", "1e300"}, {"1", "Storgata"}}, 1},
    {"reference scale", {{"0", "INSERT"}, {"8", "I"}, {"2", "B"}, {"41", "1e300"}}, 1},
    {"reference turn", {{"0", "INSERT"}, {"8", "I"}, {"2", "B"}, {"50", "-1e300"}}, 1},
    {"reference point", {{"0", "INSERT"}, {"8", "I"}, {"2", "B"}, {"30", "1e300"}}, 1},
    {"a reference that holds", {{"0", "INSERT"}, {"8", "I"}, {"2", "B"}, {"10", "6e5"}, {"41", "2"}}, 0},
};

class OffMapEntity : public ::testing::TestWithParam<OffMapCase> {};

TEST_P(OffMapEntity, IsLeftOutAndCounted) {
  DxfPairs entities = Kept();
  Append(entities, GetParam().entity);
  Append(entities, Kept());
  Reader reader;
  // Leaving an entity out is no failure. Block B is defined for every case so that the inserts
  // cannot fail for an unknown name instead.
  ASSERT_TRUE(ReadDxf(reader, BlocksAndEntities(BlockPairs("B", LinePairs()), entities))) << reader.failure;
  EXPECT_EQ(reader.offMapEntities, GetParam().leftOut);
  // Three entities go in, so 3 - 1 = 2 remain when the middle one is dropped.
  ASSERT_EQ(reader.entities.size(), 3u - size_t(GetParam().leftOut));
  EXPECT_EQ(reader.entities.front()->layerName, "Kept");
  EXPECT_EQ(reader.entities.back()->layerName, "Kept");
}

INSTANTIATE_TEST_SUITE_P(Cases, OffMapEntity, ::testing::ValuesIn(kCases), CaseNamed());

// The bad line sits in a block that is inserted twice, yet counts once: the count is of entities
// read, not of their appearances through references. The block keeps its good line and both
// inserts stay.
TEST(OffMapEntity, InABlockIsLeftOutOfTheBlockOnce) {
  DxfPairs inBlock = LineWith("11", "1e300");
  Append(inBlock, LinePairs());
  DxfPairs references = InsertPairs("B");
  Append(references, InsertPairs("B"));
  Reader reader;
  ASSERT_TRUE(ReadDxf(reader, BlocksAndEntities(BlockPairs("B", inBlock), references))) << reader.failure;
  EXPECT_EQ(reader.offMapEntities, 1);
  EXPECT_EQ(reader.blocks.at("B").entities.size(), 1u);
  EXPECT_EQ(reader.entities.size(), 2u);
}

// Text that names no finite double ("nan", "inf", past the double range) reads as 0, as text
// without a number does, so no such value is kept to be left out.
TEST(OffMapEntity, NumbersNoDoubleHoldsReadAsZero) {
  // The last two exceed the largest double, about 1.8e308. They differ from 1e300 above, which a
  // double can hold and which therefore gets the line dropped.
  for (const char* text : {"nan", "-inf", "infinity", "1e400", "-1e999"}) {
    SCOPED_TRACE(text);
    Reader reader;
    ASSERT_TRUE(ReadDxf(reader, dxfwriter::EntitiesDrawing(LineWith("30", text))));
    EXPECT_EQ(reader.offMapEntities, 0);
    ASSERT_EQ(reader.entities.size(), 1u);
    EXPECT_EQ(static_cast<const Line&>(*reader.entities[0]).z1, 0);
  }
}

}  // namespace

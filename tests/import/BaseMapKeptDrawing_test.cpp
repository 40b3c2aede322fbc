// The base map placed from the drawing the terrain read before it: the same host calls in the same
// order, the same elements, layers and report lines as when it parses the file itself, whatever
// the drawing holds; a file that changed or went in between is read as it now is.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ACAPI/APIErrors.hpp"

#include "import/BaseMap2D.hpp"
#include "import/terrain/TerrainMeshGenerator.hpp"
#include "sim/Attributes.hpp"
#include "sim/Faults.hpp"
#include "sim/Host.hpp"
#include "sim/Memory.hpp"
#include "support/AddOnTest.hpp"
#include "support/DxfFixture.hpp"
#include "support/Files.hpp"

namespace {

using nlohmann::json;

// What the base map's placement shows of itself: every host call in order, what the project
// holds after it, its report lines.
struct Placement {
  // Order of the host calls recorded while the placement ran; two placements compare equal here
  // only if no call is added, dropped or swapped.
  std::vector<std::string> calls;
  json elements, layers;
  std::vector<std::string> report;
};

// Each comparison places the same path by two ways: with no kept drawing, where the placement
// parses the file, and with a drawing kept beforehand. Equal results show that keeping the parse
// changes nothing the host sees.
class BaseMapKeptDrawingTest : public AddOnTest {
protected:
  IO::Location File() const { return IO::Location(GS::UniString(path.c_str(), GS::CC_UTF8)); }

  // The terrain's reading of the file, its parse kept.
  void KeepAsTheTerrainReadsIt(KeptDrawing& kept) {
    auto reader = std::make_unique<SimpleDxf::Reader>();
    BytesPrint print;
    // Zero is expected for the cut, binary and empty drawings too, since the first test sends them
    // all through here. A failed ASSERT leaves this helper only, so the caller goes on with
    // nothing kept.
    ASSERT_EQ(TerrainMeshGenerator(TerrainMeshParams()).ReadDxf(*reader, File(), &print), 0);
    // The parse moves into `kept` together with the print of the bytes it came from, which ties it
    // to that content and not just to the path.
    kept.Keep(File(), print, std::move(reader));
  }

  // On a fresh host: the placement of the file, with what `kept` holds.
  Placement Place(KeptDrawing* kept) {
    sim::Reset();
    sim::TheAttributes().layers[7] = "TUNDREL 2D";
    // Counted after the reset, so a difference at the end comes from this placement alone.
    const long handles = sim::TheMemory().liveHandles;
    Faults().Clear();
    Faults().RecordOrder();
    Place2DElements(File(), API_AttributeIndex(7), kept);
    EXPECT_EQ(sim::TheMemory().liveHandles, handles) << "memo handles left behind";
    const json project = sim::ProjectJson();
    Placement placed{Faults().Order(), project["elements"], project["attributes"]["layers"], Report()};
    Faults().Clear();
    return placed;
  }

  // Place resets the host again after the terrain's reading, so calls and report lines of that
  // reading stay out of the result. `kept` is a local and survives the reset.
  Placement PlaceKept() {
    sim::Reset();
    KeptDrawing kept;
    KeepAsTheTerrainReadsIt(kept);
    Placement placed = Place(&kept);
    EXPECT_TRUE(kept.IsEmpty()) << "the kept parse goes with the placement";
    return placed;
  }

  static void ExpectSame(const Placement& kept, const Placement& parsed) {
    EXPECT_EQ(kept.calls, parsed.calls);
    EXPECT_EQ(kept.elements, parsed.elements);
    EXPECT_EQ(kept.layers, parsed.layers);
    EXPECT_EQ(kept.report, parsed.report);
  }

  void SetUp() override {
    AddOnTest::SetUp();
    path = TestFolder() + "/Alle data.dxf";
  }

  std::string path;
};

DxfPairs Drawing(const DxfPairs& blocks, const DxfPairs& entities) { return BlocksAndEntities(blocks, entities); }

TEST_F(BaseMapKeptDrawingTest, KeptParsePlacesAsTheFileParsedAgain) {
  DxfPairs everyKind = LinePairs(0, "VEG");
  Append(everyKind, {{"0", "CIRCLE"}, {"8", "VANN"}, {"10", "1"}, {"20", "2"}, {"30", "0"}, {"40", "3"}});
  Append(everyKind, {{"0", "ARC"}, {"8", "VANN"}, {"10", "1"}, {"20", "2"}, {"30", "0"}, {"40", "3"}, {"50", "10"},
                     {"51", "80"}});
  Append(everyKind, {{"0", "TEXT"}, {"8", "NAVN"}, {"10", "4"}, {"20", "5"}, {"30", "0"}, {"40", "2"}, {"1", "Bj\xC3\xB8rk"}});
  Append(everyKind, {{"0", "LWPOLYLINE"}, {"8", "H\xC3\x98YDEKURVE"}, {"90", "3"}, {"70", "1"}, {"38", "12"}, {"10", "0"},
                     {"20", "0"}, {"10", "5"}, {"20", "5"}, {"10", "9"}, {"20", "1"}});
  Append(everyKind, InsertPairs("B", "0"));
  const std::string whole = dxfwriter::WriteDxf(Drawing(BlockPairs("B", LinePairs(0, "BLOKK")), everyKind));
  // Ends just before the first "TEXT" in the file, so the text, the polyline, the block reference
  // and the closing of the section are all missing.
  std::string truncated = whole.substr(0, whole.find("TEXT"));
  DxfPairs offMap = LinePairs(0, "VEG");
  // An ordinary line stands ahead of these two, so the drawing mixes a usable entity with a centre
  // far out of range and coordinates that are no numbers.
  Append(offMap, {{"0", "CIRCLE"}, {"8", "VANN"}, {"10", "1e300"}, {"20", "2"}, {"30", "0"}, {"40", "3"}});
  Append(offMap, {{"0", "LINE"}, {"8", "VEG"}, {"10", "nan"}, {"20", "0"}, {"11", "x"}, {"21", "1"}});
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"every kind and a block reference", whole},
      {"cut short in an entity", truncated},
      {"a reference to no block", dxfwriter::WriteDxf(Drawing({}, InsertPairs("NONE")))},
      {"values no map holds and values that are not numbers", dxfwriter::WriteDxf(Drawing({}, offMap))},
      {"binary", "AutoCAD Binary DXF\r\n\x1a"},
      {"no bytes", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(path, c.text);
    // The reference result: without a kept drawing the placement has to read the file itself.
    const Placement parsed = Place(nullptr);
    ExpectSame(PlaceKept(), parsed);
  }
  WriteFile(path, whole);
  // Line, circle, arc, text and polyline make five, and the line inside block B comes through its
  // reference as the sixth. Without this check two empty placements would also count as the same.
  EXPECT_EQ(Place(nullptr).elements.size(), 6u) << "the differential places something to compare";
}

TEST_F(BaseMapKeptDrawingTest, TheTerrainHandsOnTheDrawingItReadWhateverItsEnd) {
  const std::string text = dxfwriter::WriteDxf(Drawing({}, LinePairs(0, "A")));
  WriteFile(path, text);
  for (bool useDxf : {true, false}) {
    SCOPED_TRACE(useDxf ? "contour lines from the drawing" : "no contour lines");
    sim::Reset();
    KeptDrawing kept;
    TerrainMeshParams params;
    params.useDxf = useDxf;
    params.dxfFile = File();
    params.keptDrawing = &kept;
    // Without an area polygon the run ends after the drawing is read.
    EXPECT_EQ(TerrainMeshGenerator(params).Generate(), APIERR_BADPARS);
    // Take gets the very bytes that were written, so a null result means nothing was kept, not
    // that the content differed.
    std::unique_ptr<SimpleDxf::Reader> taken = kept.Take(File(), FileBytes(text.begin(), text.end()));
    EXPECT_EQ(taken != nullptr, useDxf);
    if (taken != nullptr) EXPECT_EQ(taken->entities.size(), 1u);
  }
}

TEST_F(BaseMapKeptDrawingTest, FileChangedSinceTheTerrainReadItIsParsedAsItIs) {
  const std::string before = dxfwriter::WriteDxf(Drawing({}, LinePairs(0, "A")));
  std::string after = before;
  // Looking for a whole line "A" finds the layer value and not a letter within some word; the +1
  // steps over the newline.
  after[after.find("\nA\r")+1] = 'B';  // the same length, another layer
  ASSERT_EQ(after.size(), before.size());
  WriteFile(path, after);
  const Placement parsed = Place(nullptr);
  ASSERT_EQ(parsed.elements.size(), 1u);
  // Proves that the edit reached the layer name, so the comparison below can tell the two contents
  // apart.
  EXPECT_EQ(parsed.elements[0]["layer"], "B");

  sim::Reset();
  WriteFile(path, before);
  KeptDrawing kept;
  KeepAsTheTerrainReadsIt(kept);
  WriteFile(path, after);
  // `kept` holds the parse with layer A while the file now says B. Using the old parse would place
  // the line on A and differ from the reference.
  ExpectSame(Place(&kept), parsed);
  EXPECT_TRUE(kept.IsEmpty());
}

TEST_F(BaseMapKeptDrawingTest, FileGoneSinceTheTerrainReadItPlacesNothing) {
  WriteFile(path, dxfwriter::WriteDxf(Drawing({}, LinePairs(0, "A"))));
  KeptDrawing kept;
  KeepAsTheTerrainReadsIt(kept);
  // A complete parse is still held at this point; the missing file has to win over it, and the
  // parse is given up all the same.
  std::remove(path.c_str());
  const Placement placed = Place(&kept);
  EXPECT_TRUE(placed.elements.empty());
  EXPECT_EQ(placed.report, std::vector<std::string>{"Error: DXF File (" + path + ") not found!"});
  EXPECT_TRUE(kept.IsEmpty());
}

}  // namespace

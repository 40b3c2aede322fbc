// The base map's placement: which DXF entities become which 2D elements, on which layers,
// where block references put them, and that nothing a drawing holds stops the rest.
#include "import/BaseMap2D.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "ACAPI/ACAPinc.hpp"
#include "import/terrain/TerrainMeshGenerator.hpp"
#include "sim/Attributes.hpp"
#include "sim/Checker.hpp"
#include "sim/Memory.hpp"
#include "support/AddOnTest.hpp"
#include "support/DxfFixture.hpp"
#include "support/Files.hpp"

namespace {

using dxfwriter::DxfPair;
using dxfwriter::HeaderAndEntities;
using nlohmann::json;

// Borrows the writer's own number format. Real() writes the group code 0, a line end, the value
// and a line end; dropping the first two characters and the last leaves the value alone.
std::string Num(double value) {
  dxfwriter::DxfWriter writer("\n");
  writer.Real(0, value);
  const std::string& text = writer.Text();
  return text.substr(2, text.size() - 3);
}

// The layer's bytes go into the drawing as they are given, so a caller must write them in the
// character code that the drawing's header stands for.
DxfPairs LineOn(const std::string& layer, double x1, double y1, double x2, double y2) {
  return {{"0", "LINE"}, {"8", layer}, {"10", Num(x1)}, {"20", Num(y1)}, {"30", "0"},
          {"11", Num(x2)}, {"21", Num(y2)}, {"31", "0"}};
}

DxfPairs CircleOn(const std::string& layer, double x, double y, double r) {
  return {{"0", "CIRCLE"}, {"8", layer}, {"10", Num(x)}, {"20", Num(y)}, {"30", "0"}, {"40", Num(r)}};
}

// The angles are in degrees, as DXF has them. The placed elements are checked in radians, so 90
// here is 1.5707963267948966 there.
DxfPairs ArcOn(const std::string& layer, double x, double y, double r, double start, double end) {
  return {{"0", "ARC"},    {"8", layer},  {"10", Num(x)},     {"20", Num(y)},
          {"30", "0"},     {"40", Num(r)}, {"50", Num(start)}, {"51", Num(end)}};
}

// Height 7 and rotation 45 differ from the text tool's 2.5 and 0 on purpose of comparison: a
// placement that took them from the drawing would show in the element's size or angle.
DxfPairs TextOn(const std::string& layer, double x, double y, const std::string& text) {
  return {{"0", "TEXT"}, {"8", layer}, {"10", Num(x)}, {"20", Num(y)}, {"30", "0"},
          {"40", "7"},   {"50", "45"}, {"1", text}};
}

DxfPairs PointOn(const std::string& layer) { return {{"0", "POINT"}, {"8", layer}, {"10", "1"}, {"20", "1"}}; }

struct XY {
  double x, y;
};

// A POLYLINE with its VERTEX records and SEQEND.
DxfPairs PolylineOn(const std::string& layer, int flags, std::initializer_list<XY> points, int mCount = -1) {
  DxfPairs pairs = {{"0", "POLYLINE"}, {"8", layer}, {"66", "1"}, {"70", std::to_string(flags)}};
  // Group 71 is the vertex count of a polygon mesh. A plain polyline leaves it out, and -1 stands
  // for that; the test of undrawable entities passes 2 to get a mesh.
  if (mCount >= 0) pairs.push_back({"71", std::to_string(mCount)});
  for (const XY& p : points) Append(pairs, {{"0", "VERTEX"}, {"8", layer}, {"10", Num(p.x)}, {"20", Num(p.y)}});
  Append(pairs, {{"0", "SEQEND"}, {"8", layer}});
  return pairs;
}

// The vertices are pairs within the entity, with no records of their own and no SEQEND. Callers
// can therefore append further groups to the result, such as 38 for the elevation.
DxfPairs LwPolylineOn(const std::string& layer, int flags, std::initializer_list<XY> points) {
  DxfPairs pairs = {{"0", "LWPOLYLINE"}, {"8", layer}, {"90", std::to_string(points.size())},
                    {"70", std::to_string(flags)}};
  for (const XY& p : points) Append(pairs, {{"10", Num(p.x)}, {"20", Num(p.y)}});
  return pairs;
}

// The defaults neither move, scale nor turn, so {} puts a block's base point at the origin. Values
// are given in the order of the fields, with the rotation in degrees: {10, 0, 2, 2, 90} is twice
// the size, a quarter turn, at (10, 0).
struct Reference {
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
};

DxfPairs InsertOf(const std::string& block, Reference r, const std::string& layer = "0") {
  return {{"0", "INSERT"},       {"8", layer},          {"2", block},          {"10", Num(r.x)},
          {"20", Num(r.y)},      {"30", "0"},           {"41", Num(r.scaleX)}, {"42", Num(r.scaleY)},
          {"43", "1"},           {"50", Num(r.rotation)}};
}

// The base point is the place in the block's own coordinates that lands on a reference's insertion
// point. With base (1, 1), an entity at (1, 1) is drawn exactly where the reference is inserted.
DxfPairs BlockAt(const std::string& name, double baseX, double baseY, const DxfPairs& entities) {
  DxfPairs pairs = {{"0", "BLOCK"}, {"8", "0"}, {"2", name}, {"70", "0"}, {"10", Num(baseX)}, {"20", Num(baseY)},
                    {"30", "0"}};
  Append(pairs, entities);
  Append(pairs, {{"0", "ENDBLK"}, {"8", "0"}});
  return pairs;
}

DxfPairs Concat(std::initializer_list<DxfPairs> parts) {
  DxfPairs all;
  for (const DxfPairs& part : parts) Append(all, part);
  return all;
}

class BaseMap2DTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    // The layer that entities without a layer name go to. A test that calls sim::Reset() and still
    // needs this layer has to set it again.
    sim::TheAttributes().layers[7] = "TUNDREL 2D";
  }

  // Places the drawing's text from a file on the caller's layer 7; answers the elements made.
  json PlaceText(const std::string& text) {
    // OffMapReport() expects this file name in the reported line, so the two must change together.
    const std::string path = TestFolder() + "/Alle data.dxf";
    WriteFile(path, text);
    // Counted before and compared after, so every drawing placed through here also checks that the
    // memory is given back, including those with refused elements and injected failures.
    const long handles = sim::TheMemory().liveHandles;
    Place2DElements(IO::Location(GS::UniString(path.c_str(), GS::CC_UTF8)), API_AttributeIndex(7));
    EXPECT_EQ(sim::TheMemory().liveHandles, handles) << "memo handles left behind";
    // The elements come from the whole project and not from this call alone. A test that places a
    // second drawing calls sim::Reset() first, or the earlier elements would be counted again.
    return sim::ProjectJson()["elements"];
  }
  json Place(const DxfPairs& pairs) { return PlaceText(dxfwriter::WriteDxf(pairs)); }
  json PlaceEntities(const DxfPairs& entities) { return Place(dxfwriter::EntitiesDrawing(entities)); }

  static std::vector<std::string> LayerNames() {
    std::vector<std::string> names;
    for (const auto& [index, name] : sim::TheAttributes().layers) names.push_back(name);
    return names;
  }
};

void ExpectNear(const json& actual, std::initializer_list<double> expected, const char* what) {
  // The size is settled first because the loop below indexes by the expected count. A failed
  // ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(actual.size(), expected.size()) << what << ": " << actual.dump();
  size_t i = 0;
  for (double e : expected) EXPECT_NEAR(actual[i++].get<double>(), e, 1e-9) << what << ": " << actual.dump();
}

// Angles are the same when they differ by whole turns.
void ExpectAngle(const json& actual, double expected, const char* what) {
  // The remainder lies between minus and plus half a turn. For an actual -M_PI and an expected
  // M_PI the difference is one whole turn, the remainder 0, and the angles count as equal.
  EXPECT_NEAR(std::remainder(actual.get<double>() - expected, 2 * M_PI), 0, 1e-12) << what << ": " << actual;
}

struct LayerCase {
  const char* dxfLayer;
  const char* placedOn;  // null: nothing is drawn
};

TEST_F(BaseMap2DTest, LayerNamesDecideTheLayer) {
  const LayerCase cases[] = {
      {"DEFAULT", nullptr},      // exactly this name is not drawn
      {"Default", "Default"},    // any other spelling is a layer of its own
      {"default", "default"},
      {"", "TUNDREL 2D"},        // no name: the caller's layer
      {"0", "0"},
      {"Veg kant", "Veg kant"},
  };
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(c.dxfLayer);
    sim::Reset();
    sim::TheAttributes().layers[7] = "TUNDREL 2D";
    json elements = PlaceEntities(LineOn(c.dxfLayer, 0, 0, 1, 1));
    if (c.placedOn == nullptr) {
      EXPECT_TRUE(elements.empty());
      // A line on "DEFAULT" must not leave a layer behind either, so the list holds just the two
      // that were there before.
      EXPECT_EQ(LayerNames(), (std::vector<std::string>{"Default Layer", "TUNDREL 2D"}));
      continue;
    }
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]["layer"], c.placedOn);
  }
}

TEST_F(BaseMap2DTest, OneStepForTheDrawingWithEveryKind) {
  // Six entities but five elements, as the point draws nothing. The polyline after it is therefore
  // elements[4].
  json elements = PlaceEntities(Concat({LineOn("A", 0, 0, 3, 4), CircleOn("A", 1, 2, 5), ArcOn("A", 0, 0, 2, 0, 90),
                                        TextOn("A", 4, 5, "Storgata 1"), PointOn("A"),
                                        PolylineOn("A", 0, {{0, 0}, {1, 0}, {1, 1}})}));
  ASSERT_EQ(elements.size(), 5u);
  EXPECT_EQ(elements[0]["type"], "Line");
  EXPECT_EQ(elements[0]["begin"], json({0, 0}));
  EXPECT_EQ(elements[0]["end"], json({3, 4}));
  EXPECT_EQ(elements[1]["type"], "Circle");
  EXPECT_EQ(elements[1]["origin"], json({1, 2}));
  EXPECT_EQ(elements[1]["r"], 5);
  EXPECT_EQ(elements[2]["type"], "Arc");
  EXPECT_EQ(elements[2]["begin_angle"], 0);
  EXPECT_EQ(elements[2]["end_angle"], 1.5707963267948966);
  EXPECT_EQ(elements[3]["type"], "Text");
  EXPECT_EQ(elements[3]["loc"], json({4, 5}));
  EXPECT_EQ(elements[3]["content"], "Storgata 1");
  // The drawing's height (7) and rotation (45) are not the text's: the tool's defaults are.
  EXPECT_EQ(elements[3]["size"], 2.5);
  EXPECT_EQ(elements[3]["angle"], 0);
  EXPECT_EQ(elements[3]["non_breaking"], true);
  EXPECT_EQ(elements[3]["anchor"], 1);
  EXPECT_EQ(elements[4]["type"], "PolyLine");
  for (const json& e : elements) {
    EXPECT_EQ(e["layer"], "A");
    EXPECT_EQ(e["pen"], 1) << "the tool's pen";
  }
  // All five elements share one undo step, so a single undo takes the whole drawing away.
  ASSERT_EQ(sim::TheUndo().steps.size(), 1u);
  EXPECT_EQ(sim::TheUndo().steps[0].title, "Placing TUNDREL elements");
  EXPECT_EQ(sim::TheUndo().steps[0].elements.size(), 5u);
  EXPECT_TRUE(Report().empty());
}

struct PolylineCase {
  const char* name;
  DxfPairs entity;
  const char* type;  // null: nothing is drawn
  // Pairs that begin with a number stay arrays. If every inner pair began with a string,
  // nlohmann::json would take the braces for an object.
  json coords;       // a line's begin and end, or the polyline's coordinates
};

TEST_F(BaseMap2DTest, PolylinesByTheirVertices) {
  // Two distinct vertices give a Line even when flagged closed. From three on it is a PolyLine,
  // and a closed one repeats its first coordinate at the end, so the closed triangle has four. Two
  // vertices that nearly coincide, or none, give nothing.
  const PolylineCase cases[] = {
      {"two equal points", PolylineOn("P", 0, {{1, 1}, {1.000001, 1}}), nullptr, nullptr},
      {"two points", PolylineOn("P", 0, {{1, 1}, {2, 3}}), "Line", {{1, 1}, {2, 3}}},
      {"two points flagged closed", PolylineOn("P", 1, {{1, 1}, {2, 3}}), "Line", {{1, 1}, {2, 3}}},
      {"open three", PolylineOn("P", 0, {{0, 0}, {4, 0}, {4, 3}}), "PolyLine", {{0, 0}, {4, 0}, {4, 3}}},
      {"closed three", PolylineOn("P", 1, {{0, 0}, {4, 0}, {4, 3}}), "PolyLine", {{0, 0}, {4, 0}, {4, 3}, {0, 0}}},
      {"closed four, light", LwPolylineOn("P", 1, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}), "PolyLine",
       {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}},
      {"light two points", LwPolylineOn("P", 0, {{5, 5}, {6, 6}}), "Line", {{5, 5}, {6, 6}}},
      {"no vertices", PolylineOn("P", 0, {}), nullptr, nullptr},
  };
  for (const PolylineCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Layer 7 is not set again here, as these entities all name the layer "P".
    sim::Reset();
    json elements = PlaceEntities(c.entity);
    if (c.type == nullptr) {
      EXPECT_TRUE(elements.empty());
      continue;
    }
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]["type"], c.type);
    if (std::string(c.type) == "Line") {
      EXPECT_EQ(json({elements[0]["begin"], elements[0]["end"]}), c.coords);
    } else {
      EXPECT_EQ(elements[0]["polygon"]["coords"], c.coords);
      // One contour, whose end is the number of coordinates: 4 for the closed triangle, 5 for the
      // closed square.
      EXPECT_EQ(elements[0]["polygon"]["ends"], json({c.coords.size()}));
      EXPECT_EQ(elements[0]["polygon"]["arcs"], json::array());
    }
  }
}

TEST_F(BaseMap2DTest, RefusedElementIsReportedAndTheNextPlaced) {
  // One vertex: the host refuses a polyline of one coordinate.
  json elements = PlaceEntities(Concat({PolylineOn("P", 0, {{1, 1}}), CircleOn("P", 0, 0, 0), LineOn("P", 0, 0, 1, 0)}));
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0]["type"], "Line");
  // One line for each refused element, in drawing order: the polyline with one vertex, then the
  // circle of radius 0. Neither keeps the line after them from being placed.
  EXPECT_EQ(Report(), (std::vector<std::string>{"Error while placing TUNDREL geometries: -2130313111",
                                                "Error while placing TUNDREL geometries: -2130313112"}));

  sim::Reset();
  // Only the first create fails, so the text "a" is lost and "b" must still come through.
  Faults().FailAt("ACAPI_Element_Create", 1, APIERR_GENERAL);
  elements = PlaceEntities(Concat({TextOn("T", 0, 0, "a"), TextOn("T", 1, 0, "b")}));
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0]["content"], "b");
  EXPECT_EQ(Report(), std::vector<std::string>{"Error while placing TUNDREL geometries: -2130313215"});
}

TEST_F(BaseMap2DTest, LinesWhoseEndsCoincideAreNotDrawn) {
  // The first line's ends differ by 0.000009 in both x and y and count as one point. The second's
  // differ by 0.00002 in x alone, which is enough to be drawn.
  json elements = PlaceEntities(Concat({LineOn("L", 2, 2, 2.000009, 1.999991), LineOn("L", 2, 2, 2.00002, 2)}));
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0]["end"], json({2.00002, 2}));
}

TEST_F(BaseMap2DTest, PointsDrawNothingButMakeTheirLayer) {
  json elements = PlaceEntities(Concat({PointOn("Punkter"), PointOn("Punkter")}));
  EXPECT_TRUE(elements.empty());
  // The layer appears although nothing is on it: an entity's layer is settled whether or not its
  // kind is drawn.
  EXPECT_EQ(LayerNames(), (std::vector<std::string>{"Default Layer", "TUNDREL 2D", "Punkter"}));
  EXPECT_EQ(Faults().Calls("ACAPI_Attribute_Create"), 1) << "the second point finds the layer made for the first";
  EXPECT_EQ(Faults().Calls("ACAPI_Attribute_Search"), 1) << "and does not ask again";
}

TEST_F(BaseMap2DTest, ExistingLayerIsFoundNotMade) {
  // Set up under an index other than the caller's 7, so the layer can only be reached by its name.
  sim::TheAttributes().layers[3] = "Bygning";
  json elements = PlaceEntities(Concat({LineOn("Bygning", 0, 0, 1, 0), CircleOn("Bygning", 0, 0, 1)}));
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[1]["layer"], "Bygning");
  EXPECT_EQ(Faults().Calls("ACAPI_Attribute_Create"), 0);
}

TEST_F(BaseMap2DTest, FailedLayerCreateIsTriedAgainByTheNextEntity) {
  Faults().FailAt("ACAPI_Attribute_Create", 1, APIERR_MEMFULL);
  json elements = PlaceEntities(Concat({LineOn("Vann", 0, 0, 1, 0), LineOn("Vann", 0, 0, 2, 0)}));
  // The first line goes to the index the failed create left, which the host refuses.
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0]["layer"], "Vann");
  EXPECT_EQ(elements[0]["end"], json({2, 0}));
  EXPECT_EQ(Report(), std::vector<std::string>{"Error while placing TUNDREL geometries: -2130313114"});
  // One call for each line. The failed attempt must not be remembered as the layer's index, or the
  // second line would be refused as the first was.
  EXPECT_EQ(Faults().Calls("ACAPI_Attribute_Create"), 2);

  // A name the host refuses every time: each entity asks, none is drawn.
  sim::Reset();
  sim::TheAttributes().refusedLayers["Låst"] = APIERR_BADNAME;
  elements = PlaceText(dxfwriter::WriteDxf(HeaderAndEntities("AC1027", "", Concat({PointOn("Låst"), PointOn("Låst")}))));
  EXPECT_TRUE(elements.empty());
  // The calls are counted afresh from the reset. Two points give two attempts, where the points of
  // an accepted layer give one.
  EXPECT_EQ(Faults().Calls("ACAPI_Attribute_Create"), 2);
}

TEST_F(BaseMap2DTest, NamesAndTextsInTheDrawingsCharacterCode) {
  // "Høydekurve" and "æøå" in Windows-1252, as a drawing before AC1021 stores them.
  json elements = Place(HeaderAndEntities(
      "AC1015", "ANSI_1252", Concat({LineOn("H\xF8ydekurve", 0, 0, 1, 1), TextOn("H\xF8ydekurve", 0, 0, "\xE6\xF8\xE5")})));
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0]["layer"], "Høydekurve");
  EXPECT_EQ(elements[1]["content"], "æøå");

  // From AC1021 on the drawing's strings are UTF-8, whatever the code page says.
  sim::Reset();
  // Read as Windows-1252, the two bytes of "ø" would come out as "Ã¸", so trusting the declared
  // code page would show in both the layer and the text.
  elements = Place(HeaderAndEntities("AC1032", "ANSI_1252", TextOn("Høydekurve", 0, 0, "æøå")));
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0]["layer"], "Høydekurve");
  EXPECT_EQ(elements[0]["content"], "æøå");
}

struct UndeclaredTextCase {
  const char* name;
  const char* codePage;
  std::string layer, text;
};

// The contour layer and a text of an R2000 drawing, as exporters write them: in UTF-8 whether
// or not they declare a code page, or in Windows-1252 ("\x80" the euro sign) with or without one.
TEST_F(BaseMap2DTest, UndeclaredUtf8AndWindows1252GiveTheContoursLayerAndText) {
  // The byte D8 must be followed by a continuation byte in UTF-8, and "Y" is none, so the
  // Windows-1252 spelling is not valid UTF-8. In these literals a \x escape takes in every hex
  // digit after it: it ends in time only because the next letter is not one of a to f.
  const UndeclaredTextCase cases[] = {
      {"UTF-8, no code page", "", "H\xC3\x98YDEKURVE", "Bj\xC3\xB8rnstad 5 \xE2\x82\xAC"},
      {"UTF-8 under ANSI_1252", "ANSI_1252", "H\xC3\x98YDEKURVE", "Bj\xC3\xB8rnstad 5 \xE2\x82\xAC"},
      {"Windows-1252, no code page", "", "H\xD8YDEKURVE", "Bj\xF8rnstad 5 \x80"},
      {"Windows-1252 under ANSI_1252", "ANSI_1252", "H\xD8YDEKURVE", "Bj\xF8rnstad 5 \x80"},
  };
  for (const UndeclaredTextCase& c : cases) {
    SCOPED_TRACE(c.name);
    sim::Reset();
    sim::TheAttributes().layers[7] = "TUNDREL 2D";
    DxfPairs contour = LwPolylineOn(c.layer, 0, {{0, 0}, {5, 5}, {9, 1}});
    // Group 38 is the elevation of a light polyline, which gives its breakline the height 120
    // checked below.
    Append(contour, {{"38", "120"}});
    const DxfPairs drawing =
        HeaderAndEntities("AC1015", c.codePage, Concat({contour, TextOn(c.layer, 2, 3, c.text)}));

    // The same drawing goes two ways: through this reader to the terrain, which knows contours by
    // their layer name, and through Place() to the 2D elements. Both must decode the name alike.
    SimpleDxf::Reader reader;
    ASSERT_TRUE(ReadDxf(reader, drawing)) << reader.failure;
    TerrainMeshData data;
    TerrainMeshGenerator(TerrainMeshParams()).AddContourLines(data, reader);
    EXPECT_EQ(data.breaklines.size(), 1u) << "the contour layer is recognised";
    // An expectation and a condition stand here in place of an ASSERT, so that a contour the
    // terrain misses does not keep the placement below from being checked.
    if (data.breaklines.size() == 1) {
      EXPECT_EQ(data.breaklines[0].size(), 3u);
      EXPECT_EQ(data.breaklines[0][0].z, 120);
    }

    json elements = Place(drawing);
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0]["layer"], "HØYDEKURVE");
    EXPECT_EQ(elements[1]["layer"], "HØYDEKURVE");
    EXPECT_EQ(elements[1]["content"], "Bjørnstad 5 €");
    // One new layer for the contour and the text together. A name decoded in two ways would leave
    // a second one here.
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{"Default Layer", "TUNDREL 2D", "HØYDEKURVE"}));
  }
}

TEST_F(BaseMap2DTest, LongLayerNameIsCutAtACharacter) {
  // 253 letters and an ø: 255 bytes in UTF-8, one more than the layer record keeps.
  const std::string name = std::string(253, 'a') + "\xF8";
  json elements = Place(HeaderAndEntities("AC1015", "ANSI_1252", LineOn(name, 0, 0, 1, 1)));
  ASSERT_EQ(elements.size(), 1u);
  // The record keeps 254 bytes. A cut exactly there would leave the first half of the two-byte
  // "ø", so the whole letter goes and 253 remain.
  EXPECT_EQ(elements[0]["layer"], std::string(253, 'a'));

  sim::Reset();
  // 252 letters and the two bytes of "ø" make exactly 254, the longest name that is kept whole.
  const std::string fits = std::string(252, 'b') + "\xF8";
  elements = Place(HeaderAndEntities("AC1015", "ANSI_1252", LineOn(fits, 0, 0, 1, 1)));
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0]["layer"], std::string(252, 'b') + "ø");
}

TEST_F(BaseMap2DTest, NestedReferencesAddTheirInsertionPoints) {
  // The references lie on "DEFAULT", whose own entities are not drawn, yet what their blocks hold
  // is. The reference to the missing block inside Inner is passed over without stopping the line
  // beside it.
  json elements = Place(BlocksAndEntities(
      Concat({BlockAt("Inner", 0, 0, Concat({LineOn("Inner", 1, 1, 2, 2), InsertOf("Missing", {})})),
              BlockAt("Outer", 0, 0, Concat({InsertOf("Inner", {10, 20}, "DEFAULT"), CircleOn("", 0, 0, 1)}))}),
      Concat({InsertOf("Outer", {100, 200}, "DEFAULT"), InsertOf("Inner", {-1, -1})})));
  ASSERT_EQ(elements.size(), 3u);
  // Inner's (1, 1) moves by (10, 20) within Outer and by (100, 200) with Outer itself: (111, 221).
  // The elements follow the order of the expansion, with Outer's contents before the second
  // reference to Inner.
  EXPECT_EQ(elements[0]["begin"], json({111, 221}));
  EXPECT_EQ(elements[0]["end"], json({112, 222}));
  EXPECT_EQ(elements[0]["layer"], "Inner");
  // A block's entity without a layer name takes the caller's layer, not the reference's.
  EXPECT_EQ(elements[1]["origin"], json({100, 200}));
  EXPECT_EQ(elements[1]["layer"], "TUNDREL 2D");
  // The same line through the direct reference at (-1, -1): (1, 1) lands on (0, 0).
  EXPECT_EQ(elements[2]["begin"], json({0, 0}));
}

// A reference with column and row counts and spacings is drawn once, at its insertion point.
TEST_F(BaseMap2DTest, ArrayReferenceIsDrawnOnce) {
  DxfPairs array = InsertOf("Post", {5, 7});
  // Three columns and two rows, 10 and 20 apart. Drawn out as an array, this would be six lines.
  Append(array, {{"70", "3"}, {"71", "2"}, {"44", "10"}, {"45", "20"}});
  json elements = Place(BlocksAndEntities(BlockAt("Post", 0, 0, LineOn("Posts", 0, 0, 1, 0)), array));
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0]["begin"], json({5, 7}));
  EXPECT_EQ(elements[0]["end"], json({6, 7}));
}

TEST_F(BaseMap2DTest, RotatedScaledAndMirroredReferences) {
  // The symbol's base point (1, 1) lands on the insertion point (10, 0); turned a quarter,
  // twice the size: block x runs along drawing y.
  const DxfPairs symbol = Concat({LineOn("S", 1, 1, 3, 1), CircleOn("S", 2, 1, 0.5), ArcOn("S", 1, 1, 1, 0, 90),
                                  TextOn("S", 1, 2, "N")});
  json elements =
      Place(BlocksAndEntities(BlockAt("Sym", 1, 1, symbol), InsertOf("Sym", {10, 0, 2, 2, 90})));
  ASSERT_EQ(elements.size(), 4u);
  EXPECT_EQ(elements[0]["begin"], json({10, 0}));
  // The order of the steps is base point, scale, turn, insertion point: (3, 1) less (1, 1) is (2,
  // 0), doubled (4, 0), turned (0, 4), moved (10, 4).
  EXPECT_EQ(elements[0]["end"], json({10, 4}));
  EXPECT_EQ(elements[1]["origin"], json({10, 2}));
  EXPECT_EQ(elements[1]["r"], 1);
  EXPECT_EQ(elements[2]["origin"], json({10, 0}));
  EXPECT_EQ(elements[2]["r"], 2);
  EXPECT_NEAR(elements[2]["begin_angle"].get<double>(), M_PI / 2, 1e-12);
  EXPECT_NEAR(elements[2]["end_angle"].get<double>(), M_PI, 1e-12);
  // (1, 2) becomes (0, 1), (0, 2), (-2, 0) and then (8, 0). The comparison is exact, so a quarter
  // turn needs a cosine of exactly 0: the rounded cos(M_PI / 2) would leave about 1e-16 in y.
  EXPECT_EQ(elements[3]["loc"], json({8, 0}));
  EXPECT_EQ(elements[3]["angle"], 0) << "the text's own rotation stays the tool's";
  EXPECT_TRUE(Report().empty());

  // At 30 degrees the coordinates are rounded, not exact.
  sim::Reset();
  elements = Place(BlocksAndEntities(BlockAt("Sym", 0, 0, Concat({LineOn("S", 0, 0, 2, 0), ArcOn("S", 0, 0, 1, 10, 20)})),
                                     InsertOf("Sym", {0, 0, 1, 1, 30})));
  ASSERT_EQ(elements.size(), 2u);
  ExpectNear(elements[0]["end"], {std::sqrt(3.0), 1}, "turned line");
  // A reference's rotation adds to an arc's angles: 10 and 20 degrees turned by 30 give 40 and 50.
  EXPECT_NEAR(elements[1]["begin_angle"].get<double>(), 40 * M_PI / 180, 1e-12);
  EXPECT_NEAR(elements[1]["end_angle"].get<double>(), 50 * M_PI / 180, 1e-12);

  // Mirrored in y: the arc from 0 to 90 degrees becomes the one from -90 to 0, still counter-clockwise.
  sim::Reset();
  elements = Place(BlocksAndEntities(BlockAt("Sym", 0, 0, ArcOn("S", 1, 1, 1, 0, 90)), InsertOf("Sym", {5, 5, 1, -1})));
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(elements[0]["origin"], json({6, 4}));
  // Mirroring in y negates the angles, which makes 0 and 90 into 0 and -90 and reverses the
  // direction. Begin and end must change places, or the arc would be the other three quarters of
  // the circle.
  EXPECT_EQ(elements[0]["begin_angle"], -M_PI / 2);
  EXPECT_EQ(elements[0]["end_angle"], 0);
  // Mirrored in x, nested inside a reference turned a quarter: the two compose.
  sim::Reset();
  // The inner mirroring has to come before the outer turn. In the other order the arc would be
  // turned to 90 to 180 degrees and then mirrored back to 0 to 90.
  elements = Place(BlocksAndEntities(
      Concat({BlockAt("Sym", 0, 0, ArcOn("S", 0, 0, 1, 0, 90)), BlockAt("Turned", 0, 0, InsertOf("Sym", {0, 0, -1, 1}))}),
      InsertOf("Turned", {0, 0, 1, 1, 90})));
  ASSERT_EQ(elements.size(), 1u);
  // x -> -x gives the arc from 90 to 180; a quarter turn more, 180 to 270.
  ExpectAngle(elements[0]["begin_angle"], M_PI, "begin");
  ExpectAngle(elements[0]["end_angle"], 3 * M_PI / 2, "end");
}

TEST_F(BaseMap2DTest, UnevenScaleIsReportedOncePerDrawing) {
  // The factors (3, 1) and (-2, 1) are uneven. (-2, 2) is not: it mirrors but keeps circles round,
  // so the report counts two references.
  json elements = Place(BlocksAndEntities(
      BlockAt("Tre", 0, 0, Concat({CircleOn("T", 1, 1, 1), LineOn("T", 0, 0, 1, 1)})),
      Concat({InsertOf("Tre", {0, 0, 3, 1}), InsertOf("Tre", {10, 0, -2, 1}), InsertOf("Tre", {20, 0, -2, 2})})));
  ASSERT_EQ(elements.size(), 6u);
  EXPECT_EQ(elements[0]["origin"], json({3, 1}));
  EXPECT_EQ(elements[0]["r"], 3) << "the radius takes the x factor";
  EXPECT_EQ(elements[1]["end"], json({3, 1}));
  // The x factor here is -2, and the radius takes its size without the sign.
  EXPECT_EQ(elements[2]["r"], 2);
  EXPECT_EQ(elements[3]["end"], json({8, 1}));
  EXPECT_EQ(Report(), std::vector<std::string>{"Error point: TUNDREL / Place2DElements() / 2 block references scaled "
                                               "unevenly in x and y: their circles and arcs are drawn round"});
}

// Dør is drawn twice, so what it holds counts twice: the reference to Gone once in the drawing and
// twice through Dør makes 3, and so does the mesh. The reader names the missing block once, and
// what it read is still placed.
TEST_F(BaseMap2DTest, WhatCannotBeDrawnIsPassedOverAndReportedOnce) {
  const DxfPairs mesh = PolylineOn("M", 0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2);
  json elements = Place(BlocksAndEntities(
      BlockAt("Dør", 0, 0, Concat({InsertOf("Gone", {}), mesh, LineOn("D", 0, 0, 1, 0)})),
      Concat({InsertOf("Gone", {}), InsertOf("Dør", {}), mesh, InsertOf("Dør", {5, 0}), LineOn("D", 0, 0, 0, 7)})));
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[1]["begin"], json({5, 0}));
  EXPECT_EQ(elements[2]["end"], json({0, 7}));
  EXPECT_EQ(Report(),
            (std::vector<std::string>{
                "Error point: TUNDREL / Place2DElements() / SimpleDxf::Reader::Read() / unknown reference: block "
                "\"Gone\": what was read is placed",
                "Error point: TUNDREL / Place2DElements() / No block in insert command: 3 block references passed over",
                "Error point: TUNDREL / Place2DElements() / MVertices in 2D object. 3 polylines passed over"}));
}

// Every number of the placed elements, their geometry included, is one a map can hold.
void ExpectOnlyMapValues(const json& value) {
  // Goes down through arrays and objects alike; texts and flags are passed over. A value that is
  // not a number at all fails too, as no comparison with it holds.
  if (value.is_number()) {
    EXPECT_LE(std::fabs(value.get<double>()), 1e8);
  } else if (value.is_structured()) {
    for (const json& item : value) ExpectOnlyMapValues(item);
  }
}

// Used as a printf format: the folder, the count and the use must stay in this order and of these
// types to fit the call in OffMapReport().
const std::string kOffMapReport = "Error: DXF File (%s/Alle data.dxf): %d entities with a coordinate, length or angle "
                                  "that no map can hold were left out of %s.";

std::string OffMapReport(const std::string& folder, int count, const char* use) {
  char line[512];
  // The text is cut at 511 characters. A very long test folder would shorten the expected line and
  // make the comparison fail.
  std::snprintf(line, sizeof line, kOffMapReport.c_str(), folder.c_str(), count, use);
  return line;
}

TEST_F(BaseMap2DTest, EntitiesOffTheMapAreLeftOutAndCountedOnce) {
  // The first five each hold a value of 1e300 or -1e300. The polyline has two good vertices and
  // one bad, and it is left out whole and counted once, not drawn shorter.
  json elements = Place(HeaderAndEntities(
      "AC1015", "", Concat({LineOn("Veg", 0, 0, 1e300, 1), PolylineOn("Veg", 0, {{0, 0}, {1, 1}, {2, -1e300}}),
                            CircleOn("Veg", 5, 5, 1e300), ArcOn("Veg", -1e300, 0, 1, 0, 90), TextOn("Veg", 1e300, 0, "x"),
                            LineOn("Veg", 0, 0, 3, 4), TextOn("Veg", 1, 2, "Storgata 1")})));
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0]["end"], json({3, 4}));
  EXPECT_EQ(elements[1]["content"], "Storgata 1");
  ExpectOnlyMapValues(elements);
  EXPECT_EQ(Report(), std::vector<std::string>{OffMapReport(TestFolder(), 5, "the base map")});
}

TEST_F(BaseMap2DTest, ReferencesThatTakeEntitiesOffTheMapLeaveThemOut) {
  // Each value of the drawing holds; the references' scales and offsets take some past the bound.
  const DxfPairs symbol =
      Concat({LineOn("S", 0, 0, 1e5, 0), CircleOn("S", 0, 0, 1e5), LineOn("S", 0, 0, 1, 1), TextOn("S", 1e5, 0, "N")});
  // Through Outer the symbol is scaled by 1e5 and then by 1e-3. Its 1e5 would reach 1e10 after the
  // inner step alone but ends at 1e7, so the bound must be put to the composed result and not to
  // the steps.
  json elements = Place(BlocksAndEntities(
      Concat({BlockAt("Sym", 0, 0, symbol), BlockAt("Far", 9e7, 0, LineOn("F", 0, 0, 1, 0)),
              BlockAt("Outer", 0, 0, InsertOf("Sym", {0, 0, 1e5, 1e5}))}),
      Concat({InsertOf("Sym", {0, 0, 1e4, 1e4}), InsertOf("Far", {9e7, 0}), InsertOf("Far", {-9e7, 0}),
              InsertOf("Outer", {0, 0, 1e-3, 1e-3}), InsertOf("Sym", {10, 10})})));
  // The first reference keeps the short line (1e4 long); the far block's line, 9e7 from its base
  // point, lands at 0 through the first of its references and at -1.8e8 through the second; the
  // nested scales multiply to 100, which holds.
  ASSERT_EQ(elements.size(), 1 + 1 + 4 + 4u) << elements.dump();
  EXPECT_EQ(elements[0]["end"], json({1e4, 1e4}));
  EXPECT_EQ(elements[1]["begin"], json({0, 0}));
  EXPECT_EQ(elements[1]["end"], json({1, 0}));
  ExpectOnlyMapValues(elements);
  // Three entities of the first reference, whose 1e5 becomes 1e9, and the far line through the
  // second of its references: 4. The kept ones are not counted.
  EXPECT_EQ(Report(), std::vector<std::string>{OffMapReport(TestFolder(), 4, "the base map")});
}

TEST_F(BaseMap2DTest, TheReadersAndTheReferencesCountsMakeOneLine) {
  // Two lines hold 1e300 themselves, one in the block and one in the drawing. The short line of
  // the block is lost through the reference: at a scale of 2e8 its end would lie at 2e8. The three
  // make one count.
  json elements = Place(BlocksAndEntities(BlockAt("B", 0, 0, Concat({LineOn("B", 0, 0, 1e300, 0), LineOn("B", 0, 0, 1, 0)})),
                                          Concat({InsertOf("B", {0, 0, 2e8, 2e8}), LineOn("L", 0, 1e300, 0, 0)})));
  EXPECT_TRUE(elements.empty());
  EXPECT_EQ(Report(), std::vector<std::string>{OffMapReport(TestFolder(), 3, "the base map")});
}

// The terrain reads the same drawing for its contour lines and reports what it left out once.
TEST_F(BaseMap2DTest, ContourLinesOffTheMapAreLeftOutOfTheTerrain) {
  // Its points in plan are good and only the elevation is off the map, which is enough to leave
  // the contour out.
  DxfPairs high = LwPolylineOn("Høydekurve", 0, {{0, 0}, {5, 5}});
  Append(high, {{"38", "1e300"}});
  DxfPairs valid = LwPolylineOn("Høydekurve", 0, {{0, 0}, {5, 5}});
  Append(valid, {{"38", "120"}});
  const std::string path = TestFolder() + "/Alle data.dxf";
  // The version is AC1027 so that the UTF-8 layer name is read as written. Two more entities with
  // a coordinate off the map join the contour on its layer, which makes the count below 3.
  WriteFile(path, dxfwriter::WriteDxf(HeaderAndEntities(
                      "AC1027", "", Concat({high, valid, LineOn("Høydekurve", -1e300, 0, 1, 1),
                                            PolylineOn("Høydekurve", 0, {{0, 0}, {1e300, 1}})}))));
  SimpleDxf::Reader reader;
  const TerrainMeshGenerator generator{TerrainMeshParams()};
  ASSERT_EQ(generator.ReadDxf(reader, IO::Location(GS::UniString(path.c_str(), GS::CC_UTF8))), 0);
  TerrainMeshData data;
  generator.AddContourLines(data, reader);
  // Only the contour at 120 is left. Its height is checked next, to show that the right one of the
  // two was kept.
  ASSERT_EQ(data.breaklines.size(), 1u);
  EXPECT_EQ(data.breaklines[0][0].z, 120);
  EXPECT_EQ(Report(), std::vector<std::string>{OffMapReport(TestFolder(), 3, "the terrain")});
}

TEST_F(BaseMap2DTest, TruncatedDrawingPlacesWhatWasRead) {
  std::string text = dxfwriter::WriteDxf(BlocksAndEntities(
      BlockAt("B", 0, 0, LineOn("B", 0, 0, 1, 0)),
      Concat({LineOn("L", 0, 0, 1, 1), InsertOf("B", {2, 2}), CircleOn("L", 0, 0, 1), ArcOn("L", 0, 0, 1, 0, 45)})));
  // Cuts at the first "ARC" in the text, so no earlier name in this drawing may contain those
  // letters. The file then ends after a group code that has lost its value.
  text.resize(text.find("ARC"));
  json elements = PlaceText(text);
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[1]["begin"], json({2, 2}));
  EXPECT_EQ(elements[2]["type"], "Circle");
  ASSERT_EQ(Report().size(), 1u);
  // Only the beginning is compared; what the reader says after "truncated" is left open.
  EXPECT_EQ(Report()[0].rfind("Error point: TUNDREL / Place2DElements() / SimpleDxf::Reader::Read() / truncated", 0), 0u)
      << Report()[0];
}

TEST_F(BaseMap2DTest, UnreadableDrawingPlacesNothing) {
  // Called directly, since PlaceText() would first write the drawing that has to be absent here.
  Place2DElements(IO::Location(GS::UniString((TestFolder() + "/none.dxf").c_str())), API_AttributeIndex(7));
  EXPECT_TRUE(sim::TheUndo().steps.empty()) << "no step without a drawing";
  EXPECT_TRUE(sim::ProjectJson()["elements"].empty());
  EXPECT_EQ(Report(), std::vector<std::string>{"Error: DXF File (" + TestFolder() + "/none.dxf) not found!"});
}

TEST_F(BaseMap2DTest, ExpansionBeyondTheCeilingEnds) {
  // Eight references per level, thirty levels: 8^30 points, far more than any project holds.
  DxfPairs blocks = BlockAt("L0", 0, 0, PointOn(""));
  // Each block refers eight times to the one below it. The points at the bottom make no elements,
  // so the ceiling has to count entities as they are expanded: 8 to the 7th is still below 4194304
  // and 8 to the 8th is above it.
  for (int level = 1; level <= 30; ++level) {
    DxfPairs refs;
    for (int i = 0; i < 8; ++i) Append(refs, InsertOf("L" + std::to_string(level - 1), {double(i), 0}));
    Append(blocks, BlockAt("L" + std::to_string(level), 0, 0, refs));
  }
  // Once the ceiling is reached, the expansion must end at every level at once. If only the
  // innermost block gave up, the levels above would still go through their remaining references.
  json elements = Place(BlocksAndEntities(blocks, Concat({InsertOf("L30", {}), LineOn("", 0, 0, 1, 0)})));
  EXPECT_TRUE(elements.empty()) << "the line after the ceiling is passed over too";
  EXPECT_EQ(Report(), std::vector<std::string>{"Error point: TUNDREL / Place2DElements() / the drawing expands to more "
                                               "than 4194304 entities: the rest is passed over"});
}

}  // namespace

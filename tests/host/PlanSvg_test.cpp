// The plan picture of the project: shapes in their layer's colour, a legend, y pointing down.
#include "sim/PlanSvg.hpp"

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <sstream>

#include "sim/Attributes.hpp"
#include "sim/Elements.hpp"
#include "sim/PlanOutline.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"
#include "support/PlanReader.hpp"
#include "support/ProjectFixtures.hpp"

namespace {

constexpr double Pi = 3.141592653589793;

class PlanSvgTest : public AddOnTest {
protected:
  // The element starts as zeros, so a coordinate a test does not set is 0. Callers fill it through
  // the returned reference before they add the next one.
  sim::StoredElement& Add(API_ElemTypeID type, Int32 layer) {
    sim::StoredElement e;
    BNZeroMemory(&e.element, sizeof(e.element));
    e.element.header.typeID = type;
    e.element.header.layer = API_AttributeIndex(layer);
    return sim::TheElements().Add(std::move(e));
  }
};

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST_F(PlanSvgTest, ElementsByLayerWithALegend) {
  sim::TheAttributes().layers[2] = "Høydekurve";
  sim::TheAttributes().layers[3] = "Veg & sti";
  sim::StoredElement& line = Add(API_LineID, 2);
  line.element.line.begC = {0, 0};
  line.element.line.endC = {10, 10};
  sim::StoredElement& arc = Add(API_ArcID, 2);
  arc.element.arc = {{5, 5}, 1, 0, 1.5, 1, {}};
  sim::StoredElement& polyline = Add(API_PolyLineID, 3);
  // Index 0 of coords is a filler and the drawn points start at index 1, here three of them.
  polyline.coords = {{0, 0}, {0, 0}, {10, 0}, {10, 5}};
  sim::StoredElement& text = Add(API_TextID, 3);
  text.text = GS::UniString("<Storgata>", GS::CC_UTF8);
  Add(API_CircleID, 3).element.circle = {{2, 2}, 1, 1, {}};
  API_ObjectType& tree = Add(API_ObjectID, 1).element.object;
  tree.libInd = SeedObjectPart("Tundrel_Spruce_Tree");
  tree.pos = {3, 3};

  const std::string svg = sim::PlanSvg();
  EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
  EXPECT_EQ(Occurrences(svg, "<line "), 1u);
  EXPECT_EQ(Occurrences(svg, "<path d=\"M "), 1u);
  EXPECT_EQ(Occurrences(svg, "<polyline "), 1u);
  EXPECT_NE(svg.find("&lt;Storgata&gt;</text>"), std::string::npos);
  EXPECT_NE(svg.find("<title>Tundrel_Spruce_Tree</title>"), std::string::npos) << "objects are marks";
  // The plan is 1000 pixels across, north up: the line's end (10, 10) is at the top right.
  EXPECT_NE(svg.find("<line x1=\"20.00\" y1=\"1020.00\" x2=\"1020.00\" y2=\"20.00\" fill=\"none\" stroke=\"#1f77b4\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find(">Layers (6 elements)</text>"), std::string::npos);
  EXPECT_NE(svg.find("fill=\"#1f77b4\"/><text x=\"1058.00\" y=\"52.00\">Høydekurve (2)</text>"), std::string::npos);
  EXPECT_NE(svg.find("fill=\"#d62728\"/><text x=\"1058.00\" y=\"70.00\">Veg &amp; sti (3)</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Default Layer (1)</text>"), std::string::npos);
  EXPECT_EQ(Occurrences(svg, "stroke=\"#d62728\""), 2u) << "the polyline and the circle";
}

TEST_F(PlanSvgTest, ObjectsByLibraryPartEachWithAMarkOfItsOwn) {
  const Int32 spruce = SeedObjectPart("Tundrel_Spruce_Tree"), water = SeedObjectPart("Eksempel_Vann");
  const Int32 building = SeedObjectPart("Tundrel_Building");
  // Spruce comes first, third and fifth, so the legend must gather a part's objects in one row and
  // keep the order of first use, not of the names.
  for (Int32 part : {spruce, water, spruce, building, spruce}) {
    API_ObjectType& object = Add(API_ObjectID, 1).element.object;
    object.libInd = part;
    object.pos = {double(part), 2};
  }
  Add(API_ObjectID, 1).element.object.libInd = 77;  // no part of that index

  const std::string svg = sim::PlanSvg();
  EXPECT_NE(svg.find(">Objects by library part (6)</text>"), std::string::npos) << svg;
  // Each part's legend row: its mark, then its name and count, in the order first placed.
  std::vector<std::string> marks;
  size_t previous = 0;
  for (const char* row : {"Tundrel_Spruce_Tree (3)", "Eksempel_Vann (1)", "Tundrel_Building (1)", "(library part 77) (1)"}) {
    SCOPED_TRACE(row);
    const size_t text = svg.find(std::string("\">") + row + "</text></g>");
    ASSERT_NE(text, std::string::npos);
    EXPECT_GT(text, previous);
    previous = text;
    // 16 is the length of the group's opening tag, so begin is the first character of the mark,
    // which runs up to the row's text element.
    const size_t begin = svg.rfind("<g class=\"part\">", text) + 16;
    const std::string mark = svg.substr(begin, svg.find("<text", begin) - begin);
    // The same shape and colour as drawn in the plan, without its place.
    const std::string kind = mark.substr(0, mark.find(' ')), colour = mark.substr(mark.rfind(" fill=") + 1);
    // The row's count is cut off, which leaves the part's name. In the plan the mark follows its
    // title at once, so title and shape are looked for as one string.
    EXPECT_NE(svg.find("<title>" + std::string(row).substr(0, std::string(row).rfind(" (")) + "</title>" + kind),
              std::string::npos);
    marks.push_back(kind + colour);
  }
  for (size_t i = 0; i < marks.size(); ++i)
    for (size_t j = i + 1; j < marks.size(); ++j) EXPECT_NE(marks[i], marks[j]) << i << " and " << j;
  EXPECT_EQ(Occurrences(svg, "<title>Tundrel_Spruce_Tree</title>"), 3u);
}

TEST_F(PlanSvgTest, ScaleBarAndNorthArrowBelowThePlan) {
  struct Case {
    double span;
    const char* label;
    const char* bar;  // from the plan's left edge, 1000 pixels for the span
  };
  // With the span over 1000 pixels, 10 m gives 100 pixels a metre, so a bar of 2 m is 200 long and
  // ends at 20 + 200 = 220. For 0.3 m the bar is 0.05 / 0.3 * 1000 = 166.67 long and ends at
  // 186.67. In these four cases the length is the longest of 1, 2 or 5 times a power of ten that
  // is at most a quarter of the span.
  for (const Case& c : {Case{10, "2 m", "M 20.00,1044.00 V 1050.00 H 220.00"}, Case{200, "50 m", "H 270.00"},
                        Case{0.3, "0.05 m", "H 186.67"}, Case{1000, "200 m", "H 220.00"}}) {
    SCOPED_TRACE(c.label);
    // Without the reset the line of the case before would stay, and the 0.3 m case would be drawn
    // to the span of 200 m.
    ResetHost();
    sim::StoredElement& line = Add(API_LineID, 1);
    line.element.line.endC = {c.span, c.span};
    const std::string svg = sim::PlanSvg();
    EXPECT_NE(svg.find(std::string(">") + c.label + "</text></g>"), std::string::npos) << svg;
    EXPECT_NE(svg.find(c.bar), std::string::npos);
    EXPECT_NE(svg.find("<g class=\"north-arrow\""), std::string::npos);
    EXPECT_NE(svg.find("height=\"1090.00\""), std::string::npos) << "the footer below the plan";
  }
}

TEST_F(PlanSvgTest, EmptyProjectAndTheWrittenFile) {
  EXPECT_NE(sim::PlanSvg().find(">No elements</text>"), std::string::npos);
  EXPECT_EQ(sim::PlanSvg().find("scale-bar"), std::string::npos) << "nothing to measure";
  const std::string path = TestFolder() + "/plan.svg";
  std::string error;
  ASSERT_TRUE(sim::WritePlanSvg(path, &error)) << error;
  EXPECT_EQ(ReadFile(path), sim::PlanSvg());
  EXPECT_FALSE(sim::WritePlanSvg(TestFolder() + "/missing/plan.svg", &error));
  EXPECT_EQ(error, "cannot write " + TestFolder() + "/missing/plan.svg");
}

// The widest plan of finite coordinates still has finite pixels: its spans are wider than a double.
TEST_F(PlanSvgTest, TheWidestCoordinatesStillFitThePicture) {
  constexpr double Largest = std::numeric_limits<double>::max();
  sim::StoredElement& line = Add(API_LineID, 1);
  // The span is twice the largest double, so a plain subtraction overflows to infinity and a scale
  // of 1000 over it would be 0. The pixels must still be those of the 10 by 10 plan's line above.
  line.element.line.begC = {-Largest, -Largest};
  line.element.line.endC = {Largest, Largest};
  std::string error;
  const std::string svg = sim::PlanSvg(&error);
  EXPECT_EQ(error, "");
  EXPECT_NE(svg.find("<line x1=\"20.00\" y1=\"1020.00\" x2=\"1020.00\" y2=\"20.00\""), std::string::npos) << svg;
}

// A coordinate that is not finite has no place in a picture: the plan says so and is not written.
TEST_F(PlanSvgTest, ANumberThatIsNotFiniteLeavesNoPlan) {
  Add(API_LineID, 1).element.line.endC = {10, 10};
  Add(API_CircleID, 1).element.circle = {{2, std::numeric_limits<double>::quiet_NaN()}, 1, 1, {}};
  std::string error;
  EXPECT_EQ(sim::PlanSvg(&error), "");
  EXPECT_EQ(error, "the text is not written: one of its numbers is not finite (nan)");
  const std::string path = TestFolder() + "/plan.svg";
  EXPECT_FALSE(sim::WritePlanSvg(path, &error));
  EXPECT_EQ(error, path + " is not written: one of its numbers is not finite (nan)");
  EXPECT_FALSE(std::filesystem::exists(path));
}

// A plan large enough to be shared out over the output's workers: a mesh of many level lines and
// thousands of shapes and objects.
TEST_F(PlanSvgTest, APlanDrawnOnManyThreadsIsThePlanOfOne) {
  sim::TheAttributes().layers[2] = "Høydekurve";
  const Int32 spruce = SeedObjectPart("Tundrel_Spruce_Tree"), water = SeedObjectPart("Eksempel_Vann");
  sim::StoredElement& mesh = Add(API_MeshID, 2);
  mesh.coords = {{0, 0}, {0, 0}, {500, 0}, {500, 500}, {0, 500}, {0, 0}};
  for (int line = 0; line < 400; ++line) {
    for (int i = 0; i < (line % 50 == 3 ? 4000 : line % 3); ++i)
      mesh.levelCoords.push_back({{double(line) * 1.25, double(i) * 0.125, 3}, 0});
    // An end is the running total of coordinates, not the line's own count: 0, 1, 3 and 4003 for
    // the first four lines. A later line without coordinates repeats the end before it.
    mesh.levelEnds.push_back(Int32(mesh.levelCoords.size()));
  }
  sim::StoredElement* last = nullptr;
  for (int i = 0; i < 6000; ++i) {
    // Lines, polylines and objects take turns, and 5999 % 3 is 2, so the last element is an
    // object; the pointer keeps it for the change at the end.
    sim::StoredElement& e = *(last = &Add(i % 3 == 0 ? API_LineID : i % 3 == 1 ? API_PolyLineID : API_ObjectID, 1 + i % 2));
    if (i % 3 == 0) e.element.line = {{double(i % 97), 1}, {2, double(i % 89) / 3}, 1, {}};
    // Only i = 1 and i = 3001 pass both tests, so two polylines have 3000 coordinates and the rest
    // have 5.
    for (int c = 0; i % 3 == 1 && c < (i % 1000 == 1 ? 3000 : 5); ++c) e.coords.push_back({double(c) / 7, double(i) / 13});
    if (i % 3 == 2) e.element.object.libInd = i % 2 ? spruce : water, e.element.object.pos = {double(i) / 11, 4};
  }
  const auto planOn = [](unsigned workers) {
    sim::SetOutputWorkers(workers);
    std::string error;
    const std::string svg = sim::PlanSvg(&error);
    sim::SetOutputWorkers(0);
    EXPECT_EQ(error, "");
    return svg;
  };
  const std::string one = planOn(1);
  // Eight lines have 4000 coordinates. Of the 400 lines, 133 have line % 3 equal to 2, but 53, 203
  // and 353 are among the eight, which leaves 130 with two coordinates.
  EXPECT_EQ(Occurrences(one, "class=\"level-line\""), 8u + 130u) << "the level lines of two coordinates or more";
  EXPECT_EQ(planOn(8), one);
  EXPECT_EQ(planOn(3), one);

  // The infinite number is in the element added last, so the workers may have put the rest of the
  // plan by then, and still nothing of it may be returned.
  last->element.object.pos.x = std::numeric_limits<double>::infinity();
  sim::SetOutputWorkers(8);
  std::string error;
  EXPECT_EQ(sim::PlanSvg(&error), "");
  sim::SetOutputWorkers(0);
  EXPECT_EQ(error, "the text is not written: one of its numbers is not finite (inf)");
}

using Corner = std::array<double, 3>;
using Flat = std::pair<std::pair<double, double>, std::pair<double, double>>;

sim::GdlTriangle Triangle(Corner a, Corner b, Corner c) { return {"", {a, b, c}}; }

// The rectangle from (x0, y0) to (x1, y1) at height z, counter-clockwise seen from above.
std::vector<sim::GdlTriangle> Square(double x0, double y0, double x1, double y1, double z) {
  // Both triangles have the diagonal from (x0, y0) to (x1, y1), in opposite directions, so it
  // belongs to two triangles and each outer side to one.
  return {Triangle({x0, y0, z}, {x1, y0, z}, {x1, y1, z}), Triangle({x0, y0, z}, {x1, y1, z}, {x0, y1, z})};
}

// The four walls of a box from (x0, y0) to (x1, y1), from z0 up to z1, facing out.
std::vector<sim::GdlTriangle> Walls(double x0, double y0, double x1, double y1, double z0, double z1) {
  const std::array<std::array<double, 2>, 4> foot = {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
  std::vector<sim::GdlTriangle> walls;
  // The foot runs counter-clockwise and each wall goes along it and then up, which turns its front
  // outwards. The walls come as two triangles each, so the first two of the result are the wall
  // from (x0, y0) to (x1, y0).
  for (size_t i = 0; i < 4; ++i) {
    const auto &a = foot[i], &b = foot[(i + 1) % 4];
    walls.push_back(Triangle({a[0], a[1], z0}, {b[0], b[1], z0}, {b[0], b[1], z1}));
    walls.push_back(Triangle({a[0], a[1], z0}, {b[0], b[1], z1}, {a[0], a[1], z1}));
  }
  return walls;
}

std::vector<sim::GdlTriangle> Joined(std::vector<std::vector<sim::GdlTriangle>> parts) {
  std::vector<sim::GdlTriangle> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Segments without their direction.
Flat Unordered(std::pair<double, double> a, std::pair<double, double> b) { return a < b ? Flat{a, b} : Flat{b, a}; }

std::multiset<Flat> SquareSides(double x0, double y0, double x1, double y1) {
  // A multiset keeps repeated segments, so a side given twice does not equal a side given once.
  return {Unordered({x0, y0}, {x1, y0}), Unordered({x1, y0}, {x1, y1}), Unordered({x1, y1}, {x0, y1}),
          Unordered({x0, y1}, {x0, y0})};
}

TEST(PlanOutlineTest, TheEdgesOfOneTriangleOnlySeenFromAbove) {
  struct Case {
    const char* name;
    std::vector<sim::GdlTriangle> body;
    std::multiset<Flat> outline;
  };
  std::vector<sim::GdlTriangle> closed = Joined({Walls(0, 0, 4, 2, 0, 3), Square(0, 0, 4, 2, 3), Square(0, 0, 4, 2, 0)});
  for (size_t i = closed.size() - 2; i < closed.size(); ++i) std::swap(closed[i].corners[1], closed[i].corners[2]);  // the floor faces down
  // Walls seen from above have no area: each falls on one segment, where its foot and top must
  // count once. Two squares side by side lose their side at x = 2, but their sides along y = 0
  // stay two segments, (0, 0) to (2, 0) and (2, 0) to (4, 0), not joined into one.
  const Case cases[] = {
      {"a square of two triangles: not their diagonal", Square(0, 0, 4, 2, 1), SquareSides(0, 0, 4, 2)},
      {"walls and a roof: the foot", Joined({Walls(0, 0, 4, 2, 0, 3), Square(0, 0, 4, 2, 3)}), SquareSides(0, 0, 4, 2)},
      {"walls alone: foot and top fall together", Walls(0, 0, 4, 2, 0, 3), SquareSides(0, 0, 4, 2)},
      {"a closed box: what faces up", closed, SquareSides(0, 0, 4, 2)},
      {"one wall: a line", {Walls(0, 0, 4, 2, 0, 3)[0], Walls(0, 0, 4, 2, 0, 3)[1]}, {Unordered({0, 0}, {4, 0})}},
      {"two squares side by side: their common side is inside",
       Joined({Square(0, 0, 2, 2, 0), Square(2, 0, 4, 2, 0)}),
       {Unordered({0, 0}, {2, 0}), Unordered({2, 0}, {4, 0}), Unordered({4, 0}, {4, 2}), Unordered({4, 2}, {2, 2}),
        Unordered({2, 2}, {0, 2}), Unordered({0, 2}, {0, 0})}},
      {"a corner not a number", {Triangle({0, 0, 0}, {1, 0, 0}, {std::nan(""), 1, 0})}, {}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::multiset<Flat> outline;
    for (const auto& [a, b] : sim::OutlineFromAbove(c.body)) outline.insert(Unordered({a.x, a.y}, {b.x, b.y}));
    EXPECT_EQ(outline, c.outline);
  }
}

// A plan spanning (0, 0) to (40, 40): 25 pixels a metre, north up.
std::pair<double, double> Model(double px, double py) {
  // This undoes the plan's scaling: 1000 pixels over 40 m, a margin of 20 and y downwards. Pixel
  // (270, 520) is (250 / 25, 40 - 500 / 25) = (10, 20). Rounding to hundredths takes away the
  // error of pixels written with two decimals, so results can be compared exactly.
  return {std::round((px - 20) / 25 * 100) / 100, std::round((40 - (py - 20) / 25) * 100) / 100};
}

// The outline path's segments in model coordinates, each as drawn.
std::multiset<Flat> OutlineOf(const std::string& drawn) {
  std::multiset<Flat> segments;
  // The object must be drawn as a path: where there is no d attribute, find gives npos and substr
  // throws.
  const std::string d = drawn.substr(drawn.find(" d=\""));
  std::istringstream in(d.substr(4, d.find('"', 4) - 4));
  std::string word;
  std::pair<double, double> at;
  while (in >> word) {
    std::string point;
    in >> point;
    const size_t comma = point.find(',');
    const auto next = Model(std::stod(point.substr(0, comma)), std::stod(point.substr(comma + 1)));
    // A move only sets the point to go on from; a line adds the segment from there to the new
    // point.
    if (word == "L") segments.insert(Unordered(at, next));
    at = next;
  }
  return segments;
}

// Building arrays of triangles as the part's script reads them: vertices, one normal, edges and
// three-edged polygons naming them by sign.
std::vector<sim::Parameter> BuildingArrays(const std::vector<sim::GdlTriangle>& triangles) {
  std::vector<std::vector<double>> vertices, edges, polygons;
  // Numbers start at 1, and a corner met again with exactly the same coordinates gets its old
  // number, so that triangles share vertices and through them edges.
  auto vertex = [&](const Corner& c) {
    for (size_t i = 0; i < vertices.size(); ++i)
      if (vertices[i] == std::vector<double>{c[0], c[1], c[2]}) return double(i + 1);
    vertices.push_back({c[0], c[1], c[2]});
    return double(vertices.size());
  };
  // An edge met in the other direction gets its number with a minus. For a Square with corners 1,
  // 2, 3, 4 the first triangle makes edges 1, 2 and 3, the last from 3 to 1; the second triangle
  // goes from 1 to 3 and so names it -3, then adds 4 and 5.
  auto edge = [&](double a, double b) {
    for (size_t i = 0; i < edges.size(); ++i) {
      if (edges[i][0] == a && edges[i][1] == b) return double(i + 1);
      if (edges[i][0] == b && edges[i][1] == a) return -double(i + 1);
    }
    edges.push_back({a, b, 0, 0, 0});
    return double(edges.size());
  };
  for (const sim::GdlTriangle& t : triangles) {
    const double a = vertex(t.corners[0]), b = vertex(t.corners[1]), c = vertex(t.corners[2]);
    // A row is the count of edges, the number of the normal, a status and the three edges. Every
    // polygon names the one normal, walls included.
    polygons.push_back({3, 1, 0, edge(a, b), edge(b, c), edge(c, a)});
  }
  return {sim::NumArrayParameter("vertArray", APIParT_Length, vertices),
          sim::NumArrayParameter("vectArray", APIParT_Length, {{0, 0, 1}}),
          sim::NumArrayParameter("edgeArray", APIParT_Integer, edges),
          sim::NumArrayParameter("pgonArray", APIParT_Integer, polygons)};
}

// Objects stand where their geometry is, over the mesh made after them: a building placed at the
// origin by the outline of its arrays, a generated part by its body's turned about its position,
// a tree and the georeference, whose scripts give no body, by their marks at their positions.
TEST_F(PlanSvgTest, EachObjectIsDrawnWhereItsGeometryIsAboveTheMesh) {
  const Int32 building = SeedPartWithScript(TestFolder(), "Tundrel_Building",
                                            ReadFile(TUNDREL_SOURCE_DIR "/resources/TundrelLib/Tundrel_Building/3DSC.gdl"));
  // The slab is a rectangle of 2 by 1 from the part's origin. A quarter turn counter-clockwise
  // takes its corner (2, 1) to (-1, 2), and the position (30, 30) takes that to (29, 32), so the
  // pond covers x 29 to 30 and y 30 to 32.
  const Int32 water = SeedPartWithScript(TestFolder(), "Eksempel_Vann", "material mat\nSLAB_ 4, -0.1, 0, 0, 1, 15, 2, 0, 1, 15, 2, 1, 1, 15, 0, 1, 1, 15\n");
  const Int32 tree = SeedPartWithScript(TestFolder(), "Tundrel_Spruce_Tree", ReadFile(TUNDREL_SOURCE_DIR "/resources/TundrelLib/Tundrel_Spruce_Tree/3DSC.gdl"));
  const Int32 mark = SeedPartWithScript(TestFolder(), "Tundrel_Geocoordinate", "HOTSPOT 0, 0, 0\n");
  Add(API_ObjectID, 1).element.object.libInd = mark;
  sim::StoredElement& house = Add(API_ObjectID, 1);
  house.element.object.libInd = building;
  // The house keeps position (0, 0): its place is in the array coordinates themselves.
  house.params = BuildingArrays(Joined({Walls(10, 20, 14, 22, 0, 3), Square(10, 20, 14, 22, 3)}));
  sim::StoredElement& pond = Add(API_ObjectID, 1);
  pond.element.object.libInd = water;
  pond.element.object.pos = {30, 30};
  pond.element.object.angle = Pi / 2;
  sim::StoredElement& spruce = Add(API_ObjectID, 1);
  spruce.element.object.libInd = tree;
  spruce.element.object.pos = {5, 35};
  // The mesh is added last though it must be drawn first, and its 40 m square sets the scale that
  // Model assumes.
  sim::StoredElement& mesh = Add(API_MeshID, 2);
  mesh.coords = {{0, 0}, {0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}};

  const std::string svg = sim::PlanSvg();
  const size_t fill = svg.find("<g><polygon points=\"20.00,1020.00 1020.00,1020.00 1020.00,20.00 20.00,20.00 20.00,1020.00\"");
  ASSERT_NE(fill, std::string::npos) << svg;
  EXPECT_LT(fill, svg.find("<g><title>")) << "the mesh's fill below every object";
  const auto objects = PlanObjects(svg);
  ASSERT_EQ(objects.size(), 4u);
  EXPECT_EQ(objects[0].first, "Tundrel_Geocoordinate");
  auto centre = [](const std::string& mark) { return Model(MarkCentre(mark).first, MarkCentre(mark).second); };
  EXPECT_EQ(centre(objects[0].second), std::make_pair(0.0, 0.0));
  EXPECT_EQ(objects[1].first, "Tundrel_Building");
  EXPECT_EQ(OutlineOf(objects[1].second), SquareSides(10, 20, 14, 22)) << objects[1].second;
  EXPECT_EQ(objects[2].first, "Eksempel_Vann");
  EXPECT_EQ(OutlineOf(objects[2].second), SquareSides(29, 30, 30, 32)) << objects[2].second;
  EXPECT_EQ(objects[3].first, "Tundrel_Spruce_Tree");
  EXPECT_EQ(PixelPoints(objects[3].second, "points").size(), 4u) << "the fourth part's mark, a diamond";
  EXPECT_EQ(centre(objects[3].second), std::make_pair(5.0, 35.0));
  EXPECT_NE(svg.find(">Objects by library part (4)</text>"), std::string::npos);
  // The mesh counts as an element but not as an object, hence five here and four above.
  EXPECT_NE(svg.find(">Layers (5 elements)</text>"), std::string::npos);
}

}  // namespace

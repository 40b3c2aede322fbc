/*
 * Checks what each entity kind keeps from its codes, how it is classed as 2D or 3D, and how
 * vertices are divided and bounded. The tests are tables of cases: each case's pairs are wrapped
 * into a drawing and read by a new Reader, and the resulting entity is cast to its class and
 * compared. Polylines get tests of their own because the counts stated in the drawing steer where
 * vertices go and may be far larger than what follows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/DxfFixture.hpp"

namespace {

using namespace SimpleDxf;

struct ParseCase {
  const char* name;
  DxfPairs pairs;
  // Runs after the loop has made sure that exactly one entity was read. An ASSERT inside it leaves
  // only this function, so the loop goes on with the next case.
  std::function<void(const Entity&)> check;
};

// An unchecked cast: T must be the class that the case's pairs produce. The checks in the first
// table compare kind right after it.
template <class T>
const T& As(const Entity& e) {
  return static_cast<const T&>(e);
}

TEST(DxfEntities, EachClassReadsItsCodes)
{
  const ParseCase cases[] = {
      {"LINE",
       {{"0", "LINE"}, {"8", "L1"}, {"62", "5"}, {"2", "n"}, {"10", "1"}, {"20", "2"}, {"30", "3"}, {"11", "4"},
        {"21", "5"}, {"31", "6"}, {"210", "0.1"}, {"220", "0.2"}, {"230", "0.9"}},
       [](const Entity& e) {
         const Line& l = As<Line>(e);
         EXPECT_EQ(l.kind, KindLine);
         EXPECT_EQ(l.layerName, "L1");
         // The pairs state 62 as 5, but a line does not take it over and its color stays 0.
         // Vertices differ, see the POLYLINE case.
         EXPECT_EQ(l.color, 0);
         EXPECT_EQ(l.name, "n");
         // One sum checks three fields: 1 + 10 * 2 + 100 * 3 = 321. Swapped coordinates would give
         // another number.
         EXPECT_EQ(l.x1 + 10 * l.y1 + 100 * l.z1, 321);
         EXPECT_EQ(l.x2 + 10 * l.y2 + 100 * l.z2, 654);
         EXPECT_EQ(l.extrusionX, 0.1);
         EXPECT_EQ(l.extrusionY, 0.2);
         EXPECT_EQ(l.extrusionZ, 0.9);
       }},
      {"CIRCLE with 62 keeps color 0",
       {{"0", "CIRCLE"}, {"8", "C"}, {"62", "1"}, {"10", "1"}, {"20", "2"}, {"30", "3"}, {"40", "2.5"}, {"39", "4"}},
       [](const Entity& e) {
         const Circle& c = As<Circle>(e);
         EXPECT_EQ(c.kind, KindCircle);
         EXPECT_EQ(c.color, 0);
         EXPECT_EQ(c.radius, 2.5);
         EXPECT_EQ(c.thickness, 4);
         EXPECT_EQ(c.z, 3);
       }},
      {"ARC",
       {{"0", "ARC"}, {"10", "1"}, {"20", "2"}, {"40", "3"}, {"50", "30"}, {"51", "270.5"}, {"230", "-1"}},
       [](const Entity& e) {
         const Arc& a = As<Arc>(e);
         EXPECT_EQ(a.kind, KindArc);
         EXPECT_EQ(a.radius, 3);
         EXPECT_EQ(a.startAngle, 30);
         EXPECT_EQ(a.endAngle, 270.5);
         EXPECT_EQ(a.extrusionZ, -1);
       }},
      {"POINT",
       {{"0", "POINT"}, {"8", "P"}, {"10", "7"}, {"20", "8"}, {"30", "9"}, {"39", "1.5"}},
       [](const Entity& e) {
         const Point& p = As<Point>(e);
         EXPECT_EQ(p.kind, KindPoint);
         EXPECT_EQ(p.y, 8);
         EXPECT_EQ(p.thickness, 1.5);
       }},
      {"TEXT, a repeated code replaces",
       {{"0", "TEXT"}, {"1", "first"}, {"1", "second"}, {"10", "1"}, {"20", "2"}, {"2", "t"}},
       [](const Entity& e) {
         const Text& t = As<Text>(e);
         EXPECT_EQ(t.kind, KindText);
         // Code 1 comes twice and the later value wins; the texts are not joined.
         EXPECT_EQ(t.text, "second");
         EXPECT_EQ(t.name, "t");
         EXPECT_EQ(t.y, 2);
       }},
      {"INSERT without scales has scale 1",
       {{"0", "INSERT"}, {"2", "B"}, {"10", "4"}, {"20", "5"}, {"30", "6"}},
       [](const Entity& e) {
         const Insert& i = As<Insert>(e);
         EXPECT_EQ(i.kind, KindInsert);
         EXPECT_EQ(i.blockName, "B");
         // The scales must start at 1 and not at 0, since a drawing may leave out 41, 42 and 43
         // and the block would otherwise shrink to a point.
         EXPECT_EQ(i.scaleX, 1);
         EXPECT_EQ(i.scaleY, 1);
         EXPECT_EQ(i.scaleZ, 1);
         EXPECT_EQ(i.rotation, 0);
         EXPECT_EQ(i.z, 6);
       }},
      {"INSERT with scales and rotation",
       {{"0", "INSERT"}, {"2", "B"}, {"41", "2"}, {"42", "-3"}, {"43", "0.5"}, {"50", "90"}},
       [](const Entity& e) {
         const Insert& i = As<Insert>(e);
         EXPECT_EQ(i.scaleX, 2);
         EXPECT_EQ(i.scaleY, -3);
         EXPECT_EQ(i.scaleZ, 0.5);
         EXPECT_EQ(i.rotation, 90);
       }},
      {"POLYLINE vertices: optional face indices, 62 read",
       {{"0", "POLYLINE"}, {"8", "P"}, {"66", "1"}, {"70", "1"}, {"10", "0"}, {"20", "0"}, {"30", "2.5"},
        {"0", "VERTEX"}, {"8", "P"}, {"62", "1"}, {"10", "1"}, {"20", "2"}, {"30", "3"}, {"71", "5"},
        {"0", "VERTEX"}, {"10", "4"}, {"70", "32"}, {"72", "-2"}, {"73", "7"},
        {"0", "SEQEND"}, {"8", "FromSeqend"}},
       [](const Entity& e) {
         const Polyline& p = As<Polyline>(e);
         EXPECT_EQ(p.kind, KindPolyline);
         // Type 1 is the POLYLINE with separate VERTEX records; LWPOLYLINE gives the same class
         // with type 2.
         EXPECT_EQ(p.polylineType, 1);
         EXPECT_EQ(p.flags, 1);
         EXPECT_EQ(p.z, 2.5);
         // Codes that follow SEQEND still go to the polyline, so its 8 replaces the layer P given
         // at the start.
         EXPECT_EQ(p.layerName, "FromSeqend");
         // Without 71 or 72 on the polyline itself there are no mesh parts. The 71 further down
         // belongs to a vertex.
         EXPECT_FALSE(p.mVertices.has_value());
         // Must stop here on a wrong count, because the lines below index both vertices.
         ASSERT_EQ(p.vertices.size(), 2u);
         const Vertex& v = p.vertices[0];
         EXPECT_EQ(v.kind, KindVertex);
         EXPECT_EQ(v.color, 1);
         EXPECT_EQ(v.faceIndex71, 5);
         // A face index that was not stated stays without a value, which keeps it apart from a
         // stated 0.
         EXPECT_FALSE(v.faceIndex72.has_value());
         EXPECT_FALSE(v.faceIndex73.has_value());
         EXPECT_EQ(p.vertices[1].flags, 32);
         EXPECT_EQ(p.vertices[1].faceIndex72, -2);
         EXPECT_EQ(p.vertices[1].faceIndex73, 7);
       }},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reader reader;
    // The block that the inserts name.
    ASSERT_TRUE(ReadDxf(reader, BlocksAndEntities(BlockPairs("B", {}), c.pairs))) << reader.failure;
    ASSERT_EQ(reader.entities.size(), 1u);
    c.check(*reader.entities[0]);
  }
}

// The two flags are not opposites: a text, or a polyline without vertices, has neither. For lines
// the tolerance on the rise lies between 0.000005, still flat, and 0.00002, already 3D. Any clear
// extrusion makes an entity 3D, even 0 0 1, while one of 0.000001 counts as none. Polylines go by
// the flags of their vertices and not by height: plain vertices at z 5 are flat.
TEST(DxfEntities, Classification)
{
  struct Case {
    const char* name;
    DxfPairs pairs;
    bool flat2d;
    bool has3d;
  };
  const Case cases[] = {
      {"LINE rising 0.00002", LinePairs(0.00002), false, true},
      {"LINE rising 0.000005", LinePairs(0.000005), true, false},
      {"LINE extruded along x", {{"0", "LINE"}, {"210", "0.5"}}, false, true},
      {"CIRCLE without extrusion", {{"0", "CIRCLE"}, {"40", "1"}}, true, false},
      {"CIRCLE extruded 0 0 1", {{"0", "CIRCLE"}, {"210", "0"}, {"220", "0"}, {"230", "1"}}, false, true},
      {"ARC extruded 0 0 0.000001", {{"0", "ARC"}, {"230", "0.000001"}}, true, false},
      {"POINT extruded", {{"0", "POINT"}, {"220", "-1"}}, false, true},
      {"TEXT", {{"0", "TEXT"}, {"1", "x"}, {"30", "5"}}, false, false},
      {"POLYLINE of 3D vertices",
       {{"0", "POLYLINE"}, {"0", "VERTEX"}, {"70", "32"}, {"0", "VERTEX"}, {"70", "32"}, {"0", "SEQEND"}}, false, true},
      {"POLYLINE whose first vertex is a mesh vertex",
       {{"0", "POLYLINE"}, {"0", "VERTEX"}, {"70", "64"}, {"0", "VERTEX"}, {"0", "SEQEND"}}, false, true},
      {"POLYLINE of plain vertices", {{"0", "POLYLINE"}, {"0", "VERTEX"}, {"30", "5"}, {"0", "SEQEND"}}, true, false},
      {"POLYLINE without vertices", {{"0", "POLYLINE"}, {"0", "SEQEND"}}, false, false},
      {"LWPOLYLINE", {{"0", "LWPOLYLINE"}, {"90", "1"}, {"38", "7"}, {"10", "1"}, {"20", "2"}}, true, false},
      {"LWPOLYLINE without vertices", {{"0", "LWPOLYLINE"}, {"90", "0"}}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reader reader;
    ASSERT_TRUE(ReadDxf(reader, dxfwriter::EntitiesDrawing(c.pairs)));
    // A polyline and its VERTEX and SEQEND records must come out as one entity.
    ASSERT_EQ(reader.entities.size(), 1u);
    EXPECT_EQ(reader.entities[0]->flat2d, c.flat2d);
    EXPECT_EQ(reader.entities[0]->has3d, c.has3d);
  }
}

TEST(DxfEntities, OtherKindsArePassedOver)
{
  // The value LINE under code 1 is a trap: only code 0 starts an entity, so it must not produce a
  // line.
  const DxfPairs others = {{"0", "HATCH"}, {"8", "H"}, {"10", "1"}, {"0", "MTEXT"}, {"1", "LINE"},
                           {"0", "SOLID"}, {"10", "2"}};
  DxfPairs entities = LinePairs();
  Append(entities, others);
  Append(entities, {{"0", "CIRCLE"}, {"40", "1"}});
  // The block starts with the unknown kinds and the drawing has them in the middle, so reading
  // must pick up again after them in both places.
  DxfPairs blockEntities = others;
  Append(blockEntities, LinePairs());
  Reader reader;
  ASSERT_TRUE(ReadDxf(reader, BlocksAndEntities(BlockPairs("B", blockEntities), entities)));
  ASSERT_EQ(reader.entities.size(), 2u);
  EXPECT_EQ(reader.entities[0]->kind, KindLine);
  EXPECT_EQ(reader.entities[1]->kind, KindCircle);
  ASSERT_EQ(reader.blocks.at("B").entities.size(), 1u);
  EXPECT_EQ(reader.blocks.at("B").entities[0]->kind, KindLine);
}

// The first vertices, up to the 71 count, go to M and the remaining ones to N, even beyond the 72
// count: counts 2 and 1 with four records give {0, 1} and {2, 3}. When both counts are negative, M
// and N exist but are empty and the records stay in the plain list. With neither count stated, M
// and N do not exist at all.
TEST(DxfEntities, PolylineVerticesSplitIntoMeshParts)
{
  auto polyline = [](const char* m, const char* n, int records) {
    DxfPairs pairs = {{"0", "POLYLINE"}, {"70", "16"}};
    // Null leaves the code out altogether, which is a different case from stating a count that
    // reads as 0.
    if (m != nullptr) pairs.push_back({"71", m});
    if (n != nullptr) pairs.push_back({"72", n});
    // Each record's x is its own index, so the x values in a list show which records landed there
    // and in what order.
    for (int i = 0; i < records; ++i) Append(pairs, {{"0", "VERTEX"}, {"10", std::to_string(i)}});
    pairs.push_back({"0", "SEQEND"});
    return pairs;
  };
  struct Case {
    const char* name;
    DxfPairs pairs;
    bool meshParts;
    std::vector<double> m, n, plain;
  };
  const Case cases[] = {
      {"3 and 2 counts, five records", polyline("3", "2", 5), true, {0, 1, 2}, {3, 4}, {}},
      {"3 and 2 counts, two records", polyline("3", "2", 2), true, {0, 1}, {}, {}},
      {"more records than counted go to N", polyline("2", "1", 4), true, {0, 1}, {2, 3}, {}},
      {"only 71 stated", polyline("1", nullptr, 3), true, {0}, {1, 2}, {}},
      {"negative counts read as 0", polyline("-5", "-1", 2), true, {}, {}, {0, 1}},
      {"no counts", polyline(nullptr, nullptr, 3), false, {}, {}, {0, 1, 2}},
      {"hostile count", polyline("2000000000", nullptr, 2), true, {0, 1}, {}, {}},
  };
  auto xs = [](const std::vector<Vertex>& vertices) {
    std::vector<double> out;
    for (const Vertex& v : vertices) out.push_back(v.x);
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reader reader;
    ASSERT_TRUE(ReadDxf(reader, dxfwriter::EntitiesDrawing(c.pairs)));
    const Polyline& p = As<Polyline>(*reader.entities.at(0));
    // Both parts exist as soon as one of the counts is stated, as in the case with only 71. These
    // checks must stop the test, since the parts are dereferenced next.
    ASSERT_EQ(p.mVertices.has_value(), c.meshParts);
    ASSERT_EQ(p.nVertices.has_value(), c.meshParts);
    if (c.meshParts) {
      EXPECT_EQ(xs(*p.mVertices), c.m);
      EXPECT_EQ(xs(*p.nVertices), c.n);
      // Storage must follow the records that are really there. Reserving the stated 2000000000
      // vertices would ask for many gigabytes.
      EXPECT_LE(p.mVertices->capacity(), 16u);
    }
    EXPECT_EQ(xs(p.vertices), c.plain);
  }
}

// A 10 opens a point and a 20 sets the y of the point opened last, so other codes in between do no
// harm. A point without a 20 keeps y 0. The 90 count is an upper limit: 2 with three points given
// keeps two, and no count at all keeps none.
TEST(DxfEntities, LwPolylinePointsAreReadByCode)
{
  struct Case {
    const char* name;
    DxfPairs pairs;
    std::vector<std::pair<double, double>> points;
  };
  const Case cases[] = {
      {"bulges and widths between the coordinates",
       {{"0", "LWPOLYLINE"}, {"8", "Kontur"}, {"90", "3"}, {"70", "1"}, {"43", "0.5"}, {"38", "12.5"},
        {"10", "1"}, {"20", "2"}, {"40", "0.1"}, {"41", "0.2"}, {"42", "1"},
        {"10", "3"}, {"91", "7"}, {"20", "4"}, {"42", "-0.5"},
        {"10", "5"}, {"20", "6"}, {"40", "1"}, {"41", "1"}},
       {{1, 2}, {3, 4}, {5, 6}}},
      {"fewer counted than given", {{"0", "LWPOLYLINE"}, {"90", "2"}, {"10", "1"}, {"20", "2"}, {"10", "3"},
                                    {"20", "4"}, {"10", "5"}, {"20", "6"}}, {{1, 2}, {3, 4}}},
      {"no 90 count", {{"0", "LWPOLYLINE"}, {"10", "1"}, {"20", "2"}}, {}},
      {"a 20 before any 10 is passed over", {{"0", "LWPOLYLINE"}, {"90", "1"}, {"20", "9"}, {"10", "1"}}, {{1, 0}}},
      {"hostile count", {{"0", "LWPOLYLINE"}, {"90", "2147483647"}, {"10", "1"}, {"20", "2"}, {"10", "3"}, {"20", "4"}},
       {{1, 2}, {3, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reader reader;
    ASSERT_TRUE(ReadDxf(reader, dxfwriter::EntitiesDrawing(c.pairs)));
    const Polyline& p = As<Polyline>(*reader.entities.at(0));
    EXPECT_EQ(p.polylineType, 2);
    std::vector<std::pair<double, double>> points;
    for (const Vertex& v : p.vertices) points.emplace_back(v.x, v.y);
    EXPECT_EQ(points, c.points);
    // The count of 2147483647 must not be reserved ahead; at most three points are given in these
    // cases.
    EXPECT_LE(p.vertices.capacity(), 16u);
  }
  Reader reader;
  // Relies on the first case staying first: it is the one with the layer, the flags and the
  // elevation compared below.
  ASSERT_TRUE(ReadDxf(reader, dxfwriter::EntitiesDrawing(cases[0].pairs)));
  const Polyline& contour = As<Polyline>(*reader.entities.at(0));
  EXPECT_EQ(contour.flags, 1);
  EXPECT_EQ(contour.layerName, "Kontur");
  // The elevation is stated once, under 38, and must be copied to every vertex.
  for (const Vertex& v : contour.vertices) EXPECT_EQ(v.z, 12.5);
}

}  // namespace

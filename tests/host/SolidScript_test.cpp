// The 3D pictures' reading of a script of solids, and the provider's tree parts drawn by it.
#include <algorithm>
#include <cmath>

#include "sim/Elements.hpp"
#include "sim/LibraryParts.hpp"
#include "support/AddOnTest.hpp"
#include "view/SolidScript.hpp"

namespace {

struct Extent {
  double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY, minZ = INFINITY, maxZ = -INFINITY;
};

Extent ExtentOf(const view::Shape& shape) {
  Extent e;
  for (const view::Point3& p : shape.vertices) {
    e.minX = std::min(e.minX, p.x), e.maxX = std::max(e.maxX, p.x), e.minY = std::min(e.minY, p.y);
    e.maxY = std::max(e.maxY, p.y), e.minZ = std::min(e.minZ, p.z), e.maxZ = std::max(e.maxZ, p.z);
  }
  return e;
}

// The volume the triangles enclose: positive when every face looks outward.
double Volume(const view::Shape& shape) {
  double volume = 0;
  for (const auto& [a, b, c] : shape.triangles) {
    const view::Point3 &p = shape.vertices[a], &q = shape.vertices[b], &r = shape.vertices[c];
    volume += (p.x * (q.y * r.z - q.z * r.y) - p.y * (q.x * r.z - q.z * r.x) + p.z * (q.x * r.y - q.y * r.x)) / 6;
  }
  return volume;
}

// Every edge of a closed surface is the side of two triangles, once each way.
bool Closed(const view::Shape& shape) {
  std::vector<std::pair<UInt32, UInt32>> sides;
  for (const auto& [a, b, c] : shape.triangles)
    for (const auto& side : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) sides.push_back(side);
  std::sort(sides.begin(), sides.end());
  for (const auto& [from, to] : sides)
    if (!std::binary_search(sides.begin(), sides.end(), std::pair{to, from})) return false;
  return true;
}

class SolidScriptTest : public AddOnTest {
protected:
  // An object at (10, 20) on level 2 with its own A, B and parameters, of no library part.
  sim::StoredElement Object(double a, double b, std::vector<sim::Parameter> params) {
    sim::StoredElement object;
    BNZeroMemory(&object.element, sizeof(object.element));
    object.element.header.typeID = API_ObjectID;
    object.element.object.libInd = -1;
    object.element.object.pos = {10, 20};
    object.element.object.level = 2;
    object.element.object.xRatio = a;
    object.element.object.yRatio = b;
    object.params = std::move(params);
    return object;
  }
};

TEST_F(SolidScriptTest, SolidsStandWhereTheScriptMovesThem) {
  struct Case {
    const char* name;
    const char* script;
    Extent expected;  // with the object at (10, 20, 2), A = 4, B = 8, ZZYZX = 6
    double volume;    // of the solids as drawn, 8 sides about their axis
  };
  // An octagon of circumradius r has the area 2 sqrt(2) r^2.
  const double octagon = 2 * std::sqrt(2.0);
  const Case cases[] = {
      {"a cylinder", "CYLIND 3, 1\n", {9, 11, 19, 21, 2, 5}, octagon * 3},
      {"a cone to a point, moved up", "ADDZ 1\nCONE 2, 1, 0, 90, 90\nDEL 1\n", {9, 11, 19, 21, 3, 5}, octagon * 2 / 3},
      {"a cut cone, moved on every axis", "ADD 1, -1, 0.5\nCONE 2, 2, 1, 90, 90\n", {9, 13, 17, 21, 2.5, 4.5},
       octagon * 2 * (4 + 2 + 1) / 3},
      {"a sphere about its centre", "ADDX -2\nADDY 3\nSPHERE 1\n", {7, 9, 22, 24, 1, 3}, NAN},
      {"a half ellipsoid of parameters", "r = B / 4\nELLIPS ZZYZX, r\n", {8, 12, 18, 22, 2, 8}, NAN},
      {"names in any case, comments, a statement over two lines",
       "! the trunk\ncylind zzyzx / 2,\n  a / 4 ! a quarter of A\n", {9, 11, 19, 21, 2, 5}, octagon * 3},
      {"arithmetic in order", "CYLIND 2 + 2 * 2 - (1 + 1) ^ 2 / 4, -(-1)\n", {9, 11, 19, 21, 2, 7}, octagon * 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const sim::StoredElement object = Object(4, 8, {sim::ScalarParameter("ZZYZX", APIParT_Length, 6)});
    view::Shape shape;
    ASSERT_TRUE(view::AddSolids(view::ReadSolidScript(c.script), object, &shape));
    const Extent e = ExtentOf(shape);
    EXPECT_NEAR(e.minX, c.expected.minX, 1e-9);
    EXPECT_NEAR(e.maxX, c.expected.maxX, 1e-9);
    EXPECT_NEAR(e.minY, c.expected.minY, 1e-9);
    EXPECT_NEAR(e.maxY, c.expected.maxY, 1e-9);
    EXPECT_NEAR(e.minZ, c.expected.minZ, 1e-9);
    EXPECT_NEAR(e.maxZ, c.expected.maxZ, 1e-9);
    EXPECT_TRUE(Closed(shape));
    if (std::isnan(c.volume)) {
      EXPECT_GT(Volume(shape), 0);
    } else {
      EXPECT_NEAR(Volume(shape), c.volume, 1e-9);
    }
  }
}

TEST_F(SolidScriptTest, WhatItCannotDrawLeavesTheShapeAsItWas) {
  const char* const scripts[] = {
      "BLOCK A, B, ZZYZX\n",            // not a solid it reads
      "CONE 1, 1, 0, 45, 90\n",         // a slanted end
      "SPHERE crown\n",                 // a name the object does not have
      "CYLIND 1, 1 / (A - 4)\n",        // a division by zero
      "CYLIND 1, -1\n",                 // a negative radius
      "CYLIND 1, 1e308 * 10\n",         // past the largest number
      "DEL 1\nSPHERE 1\n",              // nothing to take back
      "CYLIND 1\n",                     // too few values
      "CYLIND 1, 2, 3\n",               // too many
      "CYLIND 1,\n",                    // a value missing at the end
      "TEXT2 0, 0, \"x\"\n",            // a string
      "PEN 1\nADDZ 2\nDEL 1\n",         // nothing made
      "",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    const sim::StoredElement object = Object(4, 4, {sim::ScalarParameter("ZZYZX", APIParT_Length, 6)});
    view::Shape shape;
    shape.vertices.push_back({1, 2, 3});
    EXPECT_FALSE(view::AddSolids(view::ReadSolidScript(script), object, &shape));
    EXPECT_EQ(shape.vertices.size(), 1u);
    EXPECT_TRUE(shape.triangles.empty());
  }
}

// The tree parts as the import places them: A and B the trunk's diameter, ZZYZX the height and
// hTrunk a third of it.
class TreePartTest : public SolidScriptTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TreePartTest, DrawsATrunkOfItsDiameterUnderACrownInProportionToItsHeight) {
  sim::LibPart part;
  part.name = GS::UniString(GetParam(), GS::CC_UTF8);
  part.folder = std::string(TUNDREL_SOURCE_DIR "/resources/TundrelLib/") + GetParam();
  const Int32 libInd = sim::TheLibraryParts().Add(std::move(part));
  const double diameter = 0.4;
  double crownRadius[2] = {};
  for (int i = 0; i < 2; ++i) {
    const double height = 9.0 * (i + 1);
    sim::StoredElement& tree = sim::TheElements().Add(
        Object(diameter, diameter,
               {sim::ScalarParameter("ZZYZX", APIParT_Length, height), sim::ScalarParameter("hTrunk", APIParT_Length, height / 3),
                sim::ScalarParameter("pen3D", APIParT_PenCol, 3)}));
    tree.element.object.libInd = libInd;
  }
  const std::vector<view::Shape> scene = view::SceneShapes();
  ASSERT_EQ(scene.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "9 m" : "18 m");
    const double height = 9.0 * (i + 1);
    const view::Shape& tree = scene[size_t(i)];
    EXPECT_EQ(tree.category, "vegetation");
    const Extent e = ExtentOf(tree);
    EXPECT_NEAR(e.minZ, 2, 1e-9) << "on the object's level";
    EXPECT_NEAR(e.maxZ, 2 + height, 1e-9) << "up to the tree's height";
    // The trunk: the corners near the ground stand on the circle of the tree's diameter.
    for (const view::Point3& p : tree.vertices) {
      if (p.z < 2 + height / 4) {
        EXPECT_NEAR(std::hypot(p.x - 10, p.y - 20), diameter / 2, 1e-9);
      }
    }
    crownRadius[i] = std::max(e.maxX - 10, e.maxY - 20);
    EXPECT_GT(crownRadius[i], height / 10) << "a crown, not a pole";
    EXPECT_GT(Volume(tree), 0);
  }
  EXPECT_NEAR(crownRadius[1], 2 * crownRadius[0], 1e-9) << "the crown grows with the height";
}

INSTANTIATE_TEST_SUITE_P(Species, TreePartTest,
                         ::testing::Values("Tundrel_Spruce_Tree", "Tundrel_Pine_Tree", "Tundrel_Birch_Tree", "Tundrel_Oak_Tree"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace

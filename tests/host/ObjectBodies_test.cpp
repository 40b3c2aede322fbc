// A building's body read straight from its arrays gives what its part's script gives: the script
// written from the same arrays and read back through the host's check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sim/NumberText.hpp"
#include "sim/ObjectBodies.hpp"
#include "support/AddOnTest.hpp"

namespace {

using Rows = std::vector<std::vector<double>>;

// A building's arrays; one left out is a parameter the object does not have.
struct ArraySet {
  std::optional<Rows> vert, vect, edge, pgon;
};

// The script the part runs over its arrays, as the host program wrote it for its checker.
bool AddStatements(const char* keyword, const std::optional<Rows>& rows, size_t count, std::string* script) {
  char number[sim::kNumberRoom];
  for (const std::vector<double>& row : rows.value_or(Rows{})) {
    if (row.size() < count) return false;
    *script += keyword;
    for (size_t c = 0; c < count; ++c) {
      char* end = sim::ShortestText(number, row[c]);
      if (end == nullptr) return false;
      *script += c == 0 ? " " : ", ";
      script->append(number, end);
    }
    *script += '\n';
  }
  return true;
}

std::vector<sim::GdlTriangle> TextPathBody(const ArraySet& set) {
  const auto none = [](const std::optional<Rows>& rows) { return !rows || rows->empty(); };
  if (none(set.vert) || none(set.edge) || none(set.pgon)) return {};
  std::string script;
  if (!AddStatements("VERT", set.vert, 3, &script) || !AddStatements("VECT", set.vect, 3, &script) ||
      !AddStatements("EDGE", set.edge, 5, &script) || !AddStatements("PGON", set.pgon, 6, &script))
    return {};
  return sim::ReadCheckedGdlTriangles(script + "BODY 1\n");
}

sim::StoredElement Building(const ArraySet& set) {
  std::vector<sim::Parameter> params;
  const auto add = [&](const char* name, const std::optional<Rows>& rows) {
    // An empty array cannot be made, and reads as none.
    if (rows && !rows->empty()) params.push_back(sim::NumArrayParameter(name, APIParT_RealNum, *rows));
  };
  add("vertArray", set.vert);
  add("vectArray", set.vect);
  add("edgeArray", set.edge);
  add("pgonArray", set.pgon);
  sim::StoredElement object;
  object.params = params;
  return object;
}

// The same triangles, bit for bit (a zero's sign included).
void ExpectSameBody(const std::vector<sim::GdlTriangle>& direct, const std::vector<sim::GdlTriangle>& text) {
  ASSERT_EQ(direct.size(), text.size());
  for (size_t i = 0; i < direct.size(); ++i) {
    EXPECT_EQ(direct[i].material, text[i].material);
    EXPECT_EQ(std::memcmp(&direct[i].corners, &text[i].corners, sizeof(direct[i].corners)), 0) << "triangle " << i;
  }
}

// A box of two triangles a side; its corners in many digits, as a map's buildings have them.
ArraySet Box(std::mt19937_64& random) {
  std::uniform_real_distribution<double> place(-5e5, 5e5), size(0.3, 80);
  const double x = place(random), y = place(random), z = place(random) / 1e3;
  const double w = size(random), d = size(random), h = size(random);
  ArraySet set;
  set.vert = Rows{};
  for (int top = 0; top < 2; ++top)
    for (const auto& [u, v] : {std::pair{0., 0.}, {w, 0.}, {w, d}, {0., d}})
      set.vert->push_back({x + u, y + v, z + top * h});
  set.vect = Rows{{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
  // Each quad a, b, c, d is the triangles a-b-c and a-c-d, its diagonal an edge of its own.
  const int quads[6][4] = {{1, 4, 3, 2}, {5, 6, 7, 8}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};
  set.edge = Rows{};
  set.pgon = Rows{};
  for (int q = 0; q < 6; ++q) {
    const int* c = quads[q];
    const double e = double(set.edge->size());
    for (const auto& [from, to] : {std::pair{c[0], c[1]}, {c[1], c[2]}, {c[2], c[0]}, {c[2], c[3]}, {c[3], c[0]}})
      set.edge->push_back({double(from), double(to), -1, 0, 0});
    set.pgon->push_back({3, double(q + 1), 0, e + 1, e + 2, e + 3});
    set.pgon->push_back({3, double(q + 1), 0, -(e + 3), e + 4, e + 5});
  }
  return set;
}

struct SetCase {
  const char* name;
  void (*change)(ArraySet&);
  bool body;  // whether the text path gives one
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

const SetCase setCases[] = {
    {"ValidBuilding", [](ArraySet&) {}, true},
    {"NoNormals", [](ArraySet& s) { s.vect.reset(); for (auto& p : *s.pgon) p[1] = 0; }, true},
    {"VerticesCountedBack", [](ArraySet& s) { (*s.edge)[0][0] = -8; }, true},
    {"FractionalReferences", [](ArraySet& s) { (*s.edge)[0][1] += 0.75; (*s.pgon)[0][3] += 0.5; (*s.pgon)[0][0] = 3.9; }, true},
    {"ZeroOfEitherSignAndTinyValues",
     [](ArraySet& s) { (*s.vert)[0] = {-0.0, 0.0, 5e-324}; (*s.vert)[1][2] = -2.2250738585072014e-308; }, true},
    {"HugeCorners", [](ArraySet& s) { (*s.vert)[2] = {1e300, -1.7976931348623157e308, 123456789012345678.0}; }, true},
    {"ExtraColumns", [](ArraySet& s) { for (auto& r : *s.pgon) r.push_back(99); for (auto& r : *s.vert) r.push_back(kNaN); }, true},
    {"EdgeToAVertexNotThere", [](ArraySet& s) { (*s.edge)[3][1] = 9; }, false},
    {"EdgeToVertexZero", [](ArraySet& s) { (*s.edge)[3][0] = 0.5; }, false},
    {"EdgeCountedBackTooFar", [](ArraySet& s) { (*s.edge)[3][0] = -9; }, false},
    {"HugeVertexNumber", [](ArraySet& s) { (*s.edge)[3][0] = 1e300; }, false},
    {"PolygonEdgeZero", [](ArraySet& s) { (*s.pgon)[1][4] = 0.9; }, false},
    {"PolygonEdgeNotThere", [](ArraySet& s) { (*s.pgon)[1][4] = 31; }, false},
    {"PolygonNotClosed", [](ArraySet& s) { (*s.pgon)[1][3] = 3; }, false},
    {"PolygonOfFourEdges", [](ArraySet& s) { (*s.pgon)[0][0] = 4; }, false},
    {"PolygonOfNoEdges", [](ArraySet& s) { (*s.pgon)[0][0] = 0.5; }, false},
    {"PolygonNumberHuge", [](ArraySet& s) { (*s.pgon)[0][0] = 1e300; }, false},
    {"NormalNotThere", [](ArraySet& s) { (*s.pgon)[2][1] = -7; }, false},
    {"NormalWithoutNormals", [](ArraySet& s) { s.vect.reset(); }, false},
    {"NaNCorner", [](ArraySet& s) { (*s.vert)[4][1] = kNaN; }, false},
    {"InfiniteNormal", [](ArraySet& s) { (*s.vect)[5][2] = -kInf; }, false},
    {"NaNEdgeStatus", [](ArraySet& s) { (*s.edge)[7][4] = kNaN; }, false},
    {"InfinitePolygonStatus", [](ArraySet& s) { (*s.pgon)[7][2] = kInf; }, false},
    {"ShortVertexRows", [](ArraySet& s) { for (auto& r : *s.vert) r.pop_back(); }, false},
    {"ShortNormalRows", [](ArraySet& s) { for (auto& r : *s.vect) r.pop_back(); }, false},
    {"ShortNormalRowsNoPolygonNames",
     [](ArraySet& s) { for (auto& r : *s.vect) r.pop_back(); for (auto& p : *s.pgon) p[1] = 0; }, false},
    {"ShortEdgeRows", [](ArraySet& s) { for (auto& r : *s.edge) r.pop_back(); }, false},
    {"ShortPolygonRows", [](ArraySet& s) { for (auto& r : *s.pgon) r.pop_back(); }, false},
    {"NoVertices", [](ArraySet& s) { s.vert.reset(); }, false},
    {"NoEdges", [](ArraySet& s) { s.edge.reset(); }, false},
    {"NoPolygons", [](ArraySet& s) { s.pgon.reset(); }, false},
};

class ArrayBodyTest : public AddOnTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(ArrayBodyTest, GivesWhatTheScriptOfItsArraysGives) {
  std::mt19937_64 random(7);
  for (int building = 0; building < 20; ++building) {
    ArraySet set = Box(random);
    GetParam().change(set);
    const std::vector<sim::GdlTriangle> text = TextPathBody(set);
    EXPECT_EQ(!text.empty(), GetParam().body);
    ExpectSameBody(sim::ArrayBody(Building(set)), text);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrayBodyTest, ::testing::ValuesIn(setCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Any mix of the changes above, and single numbers anywhere set to what may go wrong.
TEST_F(AddOnTest, ArrayBodyOfMixedFaultsGivesWhatTheScriptGives) {
  const double odd[] = {0, -0.0, 1, -1, 2.5, -3.5, 8, 9, -9, 30, 31, 1e300, -1e300, 5e-324, kNaN, kInf};
  std::mt19937_64 random(11);
  int bodies = 0;
  for (int building = 0; building < 400; ++building) {
    ArraySet set = Box(random);
    // A change reads the arrays the one before may have taken away.
    for (int n = int(random() % 3); n > 0 && set.vert && set.vect && set.edge && set.pgon; --n)
      setCases[random() % std::size(setCases)].change(set);
    std::optional<Rows>* arrays[] = {&set.vert, &set.vect, &set.edge, &set.pgon};
    for (int n = int(random() % 3); n > 0; --n) {
      std::optional<Rows>& rows = *arrays[random() % 4];
      if (!rows || rows->empty()) continue;
      std::vector<double>& row = (*rows)[random() % rows->size()];
      row[random() % row.size()] = odd[random() % std::size(odd)];
    }
    const std::vector<sim::GdlTriangle> text = TextPathBody(set);
    bodies += !text.empty();
    ExpectSameBody(sim::ArrayBody(Building(set)), text);
  }
  // Both outcomes are well represented, so the comparison means something.
  EXPECT_GT(bodies, 40);
  EXPECT_LT(bodies, 360);
}

// An array whose bytes hold fewer rows than it claims is no array: a body without normals here.
TEST_F(AddOnTest, ArrayBodyOfAnArrayShortOfBytesReadsItAsNone) {
  std::mt19937_64 random(3);
  ArraySet set = Box(random);
  for (auto& p : *set.pgon) p[1] = 0;
  sim::StoredElement object = Building(set);
  for (sim::Parameter& p : object.params)
    if (std::string(p.name) == "vectArray") ++p.dim1;
  ArraySet withoutNormals = set;
  withoutNormals.vect.reset();
  const std::vector<sim::GdlTriangle> text = TextPathBody(withoutNormals);
  ASSERT_FALSE(text.empty());
  ExpectSameBody(sim::ArrayBody(object), text);
}

}  // namespace

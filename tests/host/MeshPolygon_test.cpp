// Mesh outlines as the stand-in takes them: valid simple polygons only, level data anywhere,
// and the regularisation of a refused outline into valid pieces with their vertex ancestry.
#include "ACAPI/ACAPinc.hpp"
#include "ACAPI/Polygons.hpp"
#include "sim/PlanSvg.hpp"
#include "support/AddOnTest.hpp"
#include "support/ProjectFixtures.hpp"

namespace {

// A bow tie: (0, 0) (10, 10) (10, 0) (0, 10) crosses itself at (5, 5).
const std::initializer_list<API_Coord> kBowTie = {{0, 0}, {0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}};
const std::initializer_list<API_Coord> kSquare = {{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};

class MeshPolygonTest : public AddOnTest {
protected:
  GSErrCode CreateMesh(std::initializer_list<API_Coord> coords, std::initializer_list<API_MeshLevelCoord> levels = {},
                       std::initializer_list<Int32> levelEnds = {}) {
    API_Element mesh = DefaultElement(API_MeshID);
    mesh.mesh.poly = {Int32(coords.size()) - 1, 1, 0};
    mesh.mesh.levelLines = {Int32(levels.size()), Int32(levelEnds.size())};
    API_ElementMemo memo = {};
    memo.coords = MemoHandle<API_Coord>(coords);
    memo.pends = MemoHandle<Int32>({0, Int32(coords.size()) - 1});
    memo.meshPolyZ = MemoHandle<double>({0, 1, 2, 3, 4, 1});
    memo.meshLevelCoords = MemoHandle<API_MeshLevelCoord>(levels);
    memo.meshLevelEnds = MemoHandle<Int32>(levelEnds);
    GSErrCode err = ACAPI_CallUndoableCommand("test", [&] { return ACAPI_Element_Create(&mesh, &memo); });
    ACAPI_DisposeElemMemoHdls(&memo);
    return err;
  }
};

TEST_F(MeshPolygonTest, ASelfCrossingOutlineIsRefusedAsIrregular) {
  EXPECT_EQ(CreateMesh(kBowTie), APIERR_IRREGULARPOLY);
  EXPECT_TRUE(sim::ProjectJson()["elements"].empty());
}

TEST_F(MeshPolygonTest, LevelDataOutsideTheOutlineIsTakenAsItIs) {
  ASSERT_EQ(CreateMesh(kSquare, {{{-5, -5, 1}, 1}, {{20, 20, 2}, 2}, {{30, 5, 3}, 3}}, {2, 3}), NoError);
  const nlohmann::json mesh = sim::ProjectJson()["elements"][0];
  EXPECT_EQ(mesh["level_lines"], nlohmann::json({{{-5, -5, 1}, {20, 20, 2}}, {{30, 5, 3}}}));
  EXPECT_EQ(mesh["level_points"], nlohmann::json({{30, 5, 3}}));
  const std::string svg = sim::PlanSvg();
  EXPECT_NE(svg.find("<polygon"), std::string::npos);
  EXPECT_EQ(svg.find("class=\"level-line\""), svg.rfind("class=\"level-line\"")) << "one line, the point is none";
  EXPECT_NE(svg.find("class=\"level-line\""), std::string::npos);
}

TEST_F(MeshPolygonTest, ARefusedOutlineSplitsIntoValidPiecesWithAncestry) {
  API_RegularizedPoly given = {};
  given.coords = MemoHandle<API_Coord>(kBowTie);
  given.pends = MemoHandle<Int32>({0, 5});
  given.parcs = MemoHandle<API_PolyArc>({});
  given.needVertexAncestry = true;
  Int32 count = 0;
  API_RegularizedPoly** pieces = nullptr;
  ASSERT_EQ(ACAPI_RegularizePolygon(&given, &count, &pieces), NoError);
  ASSERT_EQ(count, 2);
  for (Int32 i = 0; i < count; ++i) {
    API_RegularizedPoly& piece = (*pieces)[i];
    const GSSize n = BMGetHandleSize(reinterpret_cast<GSConstPtr const*>(piece.coords)) / GSSize(sizeof(API_Coord));
    ASSERT_EQ(n, 5) << "a triangle, closed, entry 0 unused";
    EXPECT_EQ(BMGetHandleSize(reinterpret_cast<GSConstPtr const*>(piece.pends)), GSSize(2 * sizeof(Int32)));
    EXPECT_EQ(BMGetHandleSize(reinterpret_cast<GSConstPtr const*>(piece.parcs)), 0);
    int added = 0;
    for (GSSize k = 1; k < n; ++k) {
      const Int32 a = (*piece.vertexAncestry)[k];
      const API_Coord c = (*piece.coords)[k];
      if (a == 0) {
        EXPECT_EQ(c.x, 5);
        EXPECT_EQ(c.y, 5);
        ++added;
      } else {
        EXPECT_EQ(c.x, (*given.coords)[a].x);
        EXPECT_EQ(c.y, (*given.coords)[a].y);
      }
    }
    EXPECT_GE(added, 1) << "the crossing is the host's own vertex";
    // Counter-clockwise: a positive area.
    double area = 0;
    for (GSSize k = 1; k + 1 < n; ++k)
      area += (*piece.coords)[k].x * (*piece.coords)[k + 1].y - (*piece.coords)[k + 1].x * (*piece.coords)[k].y;
    EXPECT_GT(area, 0);
    ASSERT_EQ(ACAPI_DisposeRegularizedPoly(&piece), NoError);
    EXPECT_EQ(piece.coords, nullptr);
  }
  BMKillHandle(reinterpret_cast<GSHandle*>(&pieces));
  BMKillHandle(reinterpret_cast<GSHandle*>(&given.coords));
  BMKillHandle(reinterpret_cast<GSHandle*>(&given.pends));
  BMKillHandle(reinterpret_cast<GSHandle*>(&given.parcs));
}

TEST_F(MeshPolygonTest, PolygonsTheRegularisationCannotTake) {
  API_RegularizedPoly given = {};
  Int32 count = 7;
  API_RegularizedPoly** pieces = nullptr;
  EXPECT_EQ(ACAPI_RegularizePolygon(&given, &count, &pieces), APIERR_BADPARS) << "no coordinates";
  given.coords = MemoHandle<API_Coord>(kSquare);
  given.pends = MemoHandle<Int32>({0, 5});
  given.parcs = MemoHandle<API_PolyArc>({{1, 2, 0.5}});
  EXPECT_EQ(ACAPI_RegularizePolygon(&given, &count, &pieces), APIERR_BADPARS) << "arcs";
  EXPECT_EQ(count, 7);
  EXPECT_EQ(pieces, nullptr);
  API_RegularizedPoly none = {};
  none.coords = given.coords;
  none.pends = given.pends;
  none.parcs = given.parcs;
  ASSERT_EQ(ACAPI_DisposeRegularizedPoly(&none), NoError);
}

}  // namespace

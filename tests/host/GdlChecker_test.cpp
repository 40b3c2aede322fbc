// The stand-in's check of the GDL scripts it is given, and its reading of bodies back into
// triangles.
#include <gtest/gtest-spi.h>

#include <string>
#include <utility>
#include <vector>

#include "sim/GdlChecker.hpp"
#include "support/AddOnTest.hpp"

namespace {

struct ScriptCase {
  const char* name;
  const char* script;
  const char* problem;  // part of the one problem found; null when the script passes
};

// Four vertices, the edges of the triangle 1-2-3, one normal.
#define TRIANGLE_BODY "base\nVERT 0,0,0\nVERT 1,0,0\nVERT 0,1,0\nVECT 0,0,1\nEDGE 1,2,1,0,0\nEDGE 2,3,1,0,0\nEDGE 1,3,1,0,0\n"

const ScriptCase scriptCases[] = {
    // What the add-on's own scripts hold.
    {"OneLineIfWithEnd", "if not(bShow3D) then end\nif not(gs_shadow) then shadow off\n", nullptr},
    {"TrailingCommentsAndStrings", "TEVE 0,0,0,0,0!#1\n\tstTextRot[1]\t= ``\nqq = REQUEST (\"View_Rotangle\", \"\", a) ! x\n",
     nullptr},
    {"EndWithValues", "Tundrel_X = 1.000000\nVertical_Datum=\"NN2000\"\nend Tundrel_X, Vertical_Datum\n", nullptr},
    {"EmptyBodyAndMaterialOfNoName", "material M_\nbase\nBODY -1\n", nullptr},
    {"BaseRestartsTheNumbering", "TEVE 0,0,0,0,0\nTEVE 1,0,0,0,0\nTEVE 0,1,0,0,0\nTEVE 0,0,1,0,0\nCOOR 1024,-1,-2,-3,-4\n"
     TRIANGLE_BODY "PGON 3,1,0,1,2,-3\nBODY -1\n", nullptr},
    {"StatementsOverLinesAndSeparated",
     "DEFINE MATERIAL \"a b0\" 20,\n\t1, 1, 1,\n\t1, 1, 1, 0,\n\t0, 0,\n\t1, 1, 1,\n\t0, 0, 0,\n\t0,\n\t0, 1,\n\t0\n"
     "hotspot\t0,\t0, 0,\tunID\t: unID = unID + 1\n",
     nullptr},
    {"StatementOverLinesWithAComment", TRIANGLE_BODY "PGON 3, 1, 0, ! the loop\n\t1, 2, -3\nBODY -1\n", nullptr},
    {"SignedNumbers", TRIANGLE_BODY "PGON +3,1,0,1,+2,-3\n", nullptr},
    {"BlocksNested", "if a then\n\tfor i = 1 to 3\n\t\tif b then\n\t\telse\n\t\tendif\n\tnext i\nendif\n", nullptr},
    // What a host refuses.
    {"StringNotClosed", "text2 0, 0, \"open\n", "is not closed"},
    {"BackquoteNotClosed", "\tstTextRot[1]\t= `x\n", "is not closed"},
    {"IfWithoutEndif", "if a then\nb = 1\n", "if without its end"},
    {"EndifWithoutIf", "endif\n", "endif without its if"},
    {"ForWithoutNext", "for i = 1 to 2\n", "for without its end"},
    {"NotANumber", "VERT nan,0,0\n", "not a number"},
    {"NumberBadlyFormed", "VERT 1.2.3,0,0\n", "not well formed"},
    {"UnknownStatement", "BLOB 1, 2\n", "unknown statement"},
    {"TooFewValues", "TEVE 0,0,0,0\n", "teve takes 5 values, not 4"},
    {"MaterialOfTheWrongCount", "DEFINE MATERIAL \"m\" 20, 1, 2\n", "define takes 20 values"},
    {"EdgeBeyondTheVertices", "base\nVERT 0,0,0\nVERT 1,0,0\nEDGE 1,3,1,0,0\n", "edge names a vertex"},
    {"PolygonBeyondTheEdges", TRIANGLE_BODY "PGON 3,1,0,1,2,-4\n", "pgon names an edge"},
    {"PolygonNotALoop", TRIANGLE_BODY "PGON 3,1,0,1,2,3\n", "closed loop"},
    {"PolygonBeyondTheNormals", TRIANGLE_BODY "PGON 3,2,0,1,2,-3\n", "pgon names a vect"},
    {"PolygonOfTheWrongCount", TRIANGLE_BODY "PGON 3,1,0,1,2\n", "pgon takes 6 values"},
    {"StatementAfterThenCounted", TRIANGLE_BODY "if a then PGON 3,1,0,1,2,-4\n", "pgon names an edge"},
    {"StatementOverLinesCounted", TRIANGLE_BODY "PGON 3, 1, 0, ! the loop\n\t1, 2\n", "pgon takes 6 values, not 5"},
    {"SlabOfTheWrongCount", "SLAB_ 3, -0.1, 0,0,0,15, 1,0,0,15\n", "slab_ takes 14 values"},
};

class GdlScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(GdlScriptTest, CheckedAsTheHostCompilesIt) {
  const std::vector<sim::GdlProblem> problems = sim::CheckGdlScript(GetParam().script);
  if (GetParam().problem == nullptr) {
    EXPECT_TRUE(problems.empty()) << problems[0].line << ": " << problems[0].message;
    return;
  }
  ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0].message + " / " + problems.back().message);
  EXPECT_NE(problems[0].message.find(GetParam().problem), std::string::npos) << problems[0].message;
}

void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }
INSTANTIATE_TEST_SUITE_P(Cases, GdlScriptTest, ::testing::ValuesIn(scriptCases),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

// Scripts at the edges of how a statement is read, with every problem the check finds in them.
struct OddScript {
  const char* name;
  const char* script;
  std::vector<std::pair<int, std::string>> problems;  // line and text, in order
};

const OddScript oddScripts[] = {
    {"VersionInBraces", "PROJECT2{3} 3, 270, 2\n", {}},
    {"BracketInsideTheVersion", "PROJECT2{(} 3, 270, 2\n", {}},
    {"QuoteInsideTheVersion", "PROJECT2{\"} 3, 270, 2\n", {{1, "a string opened with \" is not closed"}}},
    {"VersionNotClosed", "PROJECT2{3 3, 270, 2\n", {{1, "project2 takes 3 to 6 values, not 1"}}},
    {"SeparatorsInsideBrackets", "add2 (1, 2), 3 : add2 [4, 5] , 6\nadd2 (1 : 2), 3\n", {}},
    {"SeparatorsAndCommentInsideStrings", "text2 0, 0, \"a: b, c\" : pen 1\ntext2 0, 0, \"a, b ! not a comment\"\n", {}},
    {"StringOverTwoLines", "text2 0, 0, \"one,\n two\"\n",
     {{1, "a string opened with \" is not closed"}, {2, "a string opened with \" is not closed"}}},
    {"CommentHidesAnOpenString", "VERT 1,2,3 ! \"open\n", {}},
    // The statement after "then" is checked again on its own.
    {"NumbersAfterThen", "if a then VERT nan,1.2.3,0\n",
     {{1, "not a number: nan"},
      {1, "a number is not well formed: 1.2."},
      {1, "not a number: nan"},
      {1, "a number is not well formed: 1.2."}}},
    {"StatementsAfterThenAndColon", "if a then add2 1 : b\n", {{1, "add2 takes 2 values, not 1"}, {1, "unknown statement: b"}}},
    {"ColonInsideTheIfsBracket", "if (a then b : c\n", {{1, "unknown statement: b"}}},
    {"Exponents", "VERT 1e5, 1E-3, 2.5e+2\nVERT 1e, 1e+, 3e2x\n",
     {{2, "a number is not well formed: 1e"},
      {2, "a number is not well formed: 1e"},
      {2, "a number is not well formed: 3e2x"}}},
    {"NumbersWithoutDigitsOnOneSide", "VERT .5, 5., 00012\n", {}},
    {"MissingValuesRunOn", "VERT ,,\nTEVE 1,,2,,\nEDGE 1,2\n", {{1, "vert takes 3 values, not 8"}}},
    {"BracketNotClosed", "VERT (1, 2, 3\nVECT [1, 2), 3\n", {{1, "vert takes 3 values, not 1"}}},
    {"SlabOverLines", "SLAB_ 3, -0.1,\n 0,0,0,15,\n 1,0,0,15,\n 0,1,0,15\n", {}},
    {"LastLineEndsInAComma", "PGON 3, 1, 0,\n", {{1, "pgon takes 6 values, not 4"}}},
    {"Definitions",
     "DEFINE MATERIAL \"a b\"\t20, 1\nDEFINE MATERIAL \"a b\" 20 , 1\nDEFINE texture x 1, 2\nDEFINE STYLE s 1, 2, 3, 4\n"
     "DEFINE blob x\n",
     {{2, "define takes 20 values, not 2"}, {3, "define takes 5 values, not 2"}, {5, "unknown definition: blob"}}},
    {"NotStatements", "3abc 1\n: , :\n= 2\nx = 1 : y[2] = 3\n",
     {{1, "a number is not well formed: 3a"},
      {1, "unknown statement: 3abc"},
      {2, "not a statement: ,"},
      {3, "not a statement: = 2"}}},
    {"BlocksOnOneLine", "for i = 1 to 2 : next i : next i\nelse\n", {{1, "next without its for"}, {2, "else without its if"}}},
    // Numbers that name vertices and edges go by their whole part: below 1 there is no edge, and
    // far past a long there is no vertex.
    {"EdgeNumberBelowOne", TRIANGLE_BODY "PGON 3,1,0,0.5,2,-3\n", {{9, "pgon names an edge the body does not have"}}},
    {"VertexNumbersPastALong", "base\nVERT 0,0,0\nEDGE 1e300,-1e300,1,0,0\nCOOR 1024,1,1e19,-1e19,1\n",
     {{3, "edge names a vertex the body does not have"},
      {4, "coor names a vertex the body does not have"},
      {4, "coor names a vertex the body does not have"}}},
};

class GdlOddScriptTest : public ::testing::TestWithParam<OddScript> {};

TEST_P(GdlOddScriptTest, EveryProblemIsFoundWithItsLineAndText) {
  std::vector<std::pair<int, std::string>> found;
  for (const sim::GdlProblem& problem : sim::CheckGdlScript(GetParam().script)) found.emplace_back(problem.line, problem.message);
  EXPECT_EQ(found, GetParam().problems);
}

void PrintTo(const OddScript& c, std::ostream* out) { *out << c.name; }
INSTANTIATE_TEST_SUITE_P(Cases, GdlOddScriptTest, ::testing::ValuesIn(oddScripts),
                         [](const ::testing::TestParamInfo<OddScript>& info) { return info.param.name; });

TEST(GdlTrianglesTest, NumbersReadBackAsTheNearestDouble) {
  // Plain decimals short and long (up to the largest whole number a double holds exactly, and past
  // it), with exponents and without digits on one side.
  const std::vector<sim::GdlTriangle> triangles = sim::ReadGdlTriangles(
      "SLAB_ 4, 0, 0.1,0.2,0.3,15, -0.329953,12345.6789012345,1234567890.12345678,15, 1e-3,.5,2.5E+2,15,"
      " 9007199.254740992,9007199.254740993,0.30000000000000004,15\n");
  ASSERT_EQ(triangles.size(), 2u);
  EXPECT_EQ(triangles[0].corners, (std::array<std::array<double, 3>, 3>{
                                      {{0.1, 0.2, 0.3}, {-0.329953, 12345.6789012345, 1234567890.12345678}, {1e-3, 0.5, 250}}}));
  EXPECT_EQ(triangles[1].corners[2], (std::array<double, 3>{9007199.254740992, 9007199.254740993, 0.30000000000000004}));
}

TEST(GdlTrianglesTest, PolygonsAndSlabsComeBackAsTrianglesOfTheirMaterial) {
  const std::vector<sim::GdlTriangle> triangles = sim::ReadGdlTriangles(
      "material uMat[1]\n" TRIANGLE_BODY "PGON 3,1,0,-3,1,2\nBODY -1\nmaterial 7\nSLAB_ 3, -0.1, 0,0,1,15, 2,0,1,15, 0,2,1,10\n");
  ASSERT_EQ(triangles.size(), 2u);
  EXPECT_EQ(triangles[0].material, "uMat[1]");
  // Along -3, 1 and 2 the polygon starts at vertex 3.
  EXPECT_EQ(triangles[0].corners, (std::array<std::array<double, 3>, 3>{{{0, 1, 0}, {0, 0, 0}, {1, 0, 0}}}));
  EXPECT_EQ(triangles[1].material, "7");
  EXPECT_EQ(triangles[1].corners, (std::array<std::array<double, 3>, 3>{{{0, 0, 1}, {2, 0, 1}, {0, 2, 1}}}));
}

using GdlErrorsTest = AddOnTest;

TEST_F(GdlErrorsTest, ARefusedScriptIsReportedListedAndFailsTheTestThatLeavesIt) {
  sim::CheckPartScript("P_Veg", "3DSC", "if a then\n");
  ASSERT_EQ(sim::TheGdlErrors().size(), 1u);
  EXPECT_EQ(Report().back(), "GDL error in P_Veg 3DSC line 1: if without its end");
  EXPECT_EQ(sim::ProjectJson()["gdl_errors"],
            nlohmann::json::array({{{"part", "P_Veg"}, {"section", "3DSC"}, {"line", 1}, {"message", "if without its end"}}}));
  EXPECT_NONFATAL_FAILURE(FailForWhatIsLeftBehind(), "GDL error left behind: P_Veg 3DSC line 1");
  EXPECT_EQ(TakeGdlErrors().size(), 1u);
}

}  // namespace

// The plan picture of the project: shapes in their layer's colour, a legend, y pointing down.
#include "sim/PlanSvg.hpp"

#include <filesystem>

#include "sim/Attributes.hpp"
#include "sim/Elements.hpp"
#include "support/AddOnTest.hpp"
#include "support/Files.hpp"
#include "support/ProjectFixtures.hpp"

namespace {

class PlanSvgTest : public AddOnTest {
protected:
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
    const size_t begin = svg.rfind("<g class=\"part\">", text) + 16;
    const std::string mark = svg.substr(begin, svg.find("<text", begin) - begin);
    // The same shape and colour as drawn in the plan, without its place.
    const std::string kind = mark.substr(0, mark.find(' ')), colour = mark.substr(mark.rfind(" fill=") + 1);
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
  for (const Case& c : {Case{10, "2 m", "M 20.00,1044.00 V 1050.00 H 220.00"}, Case{200, "50 m", "H 270.00"},
                        Case{0.3, "0.05 m", "H 186.67"}, Case{1000, "200 m", "H 220.00"}}) {
    SCOPED_TRACE(c.label);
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

}  // namespace

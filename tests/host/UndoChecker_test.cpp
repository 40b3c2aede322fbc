// The stand-in as a checker of undoable steps: changes outside one are refused and recorded,
// steps do not nest, a step that throws is contained, and every step is kept with what it made.
#include <stdexcept>

#include "ACAPI/ACAPinc.hpp"
#include "sim/Elements.hpp"
#include "support/AddOnTest.hpp"
#include "support/ProjectFixtures.hpp"

namespace {

class UndoCheckerTest : public AddOnTest {
protected:
  // Builds the line in memory and adds nothing to the project; x moves its end, so that several
  // lines differ.
  API_Element Line(double x) {
    API_Element line = DefaultElement(API_LineID);
    line.line.endC = {x, 1};
    return line;
  }
};

TEST_F(UndoCheckerTest, ChangesOutsideAStepAreRefusedAndRecorded) {
  API_Element line = Line(1);
  EXPECT_EQ(ACAPI_Element_Create(&line, nullptr), APIERR_NEEDSUNDOSCOPE);
  // The refused call has not given the line a guid, so the same variable can be created properly
  // below.
  EXPECT_EQ(line.header.guid, APINULLGuid);
  EXPECT_TRUE(sim::TheElements().All().empty());

  // The line now exists and carries its guid, so the refusals that follow are due to the absent
  // step and not to an unknown element.
  ASSERT_EQ(ACAPI_CallUndoableCommand("make", [&] { return ACAPI_Element_Create(&line, nullptr); }), NoError);
  API_Element mask;
  // The mask starts uninitialised and must be cleared before a field is set, or stray bits would
  // select other fields.
  ACAPI_ELEMENT_MASK_CLEAR(mask);
  ACAPI_ELEMENT_MASK_SET(mask, line, pen);
  line.line.pen = 7;
  EXPECT_EQ(ACAPI_Element_Change(&line, &mask, nullptr, 0, true), APIERR_NEEDSUNDOSCOPE);
  // The line is both target and operator here, yet the error is still the one for the absent step.
  EXPECT_EQ(ACAPI_Element_SolidLink_Create(line.header.guid, line.header.guid, APISolid_Substract, 0),
            APIERR_NEEDSUNDOSCOPE);
  EXPECT_EQ(ACAPI_RunParameterScript(&line), APIERR_NEEDSUNDOSCOPE);
  // The 7 was put in the local copy; the stored line keeps pen 1, so the refused change did not
  // reach it.
  EXPECT_EQ(sim::TheElements().All()[0].element.line.pen, 1);

  std::vector<sim::ContractViolation> violations = TakeViolations();
  // Four calls were refused, and the create inside the step adds no record. The assertion also
  // guards the loop below, which reads four entries in the order of the calls.
  ASSERT_EQ(violations.size(), 4u);
  const char* operations[] = {"ACAPI_Element_Create", "ACAPI_Element_Change", "ACAPI_Element_SolidLink_Create",
                              "ACAPI_RunParameterScript"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(violations[i].operation, operations[i]);
    EXPECT_EQ(violations[i].code, APIERR_NEEDSUNDOSCOPE);
  }
}

TEST_F(UndoCheckerTest, StepsDoNotNest) {
  // Starts as NoError, so that the error found later must have come from the inner call.
  GSErrCode inner = NoError;
  bool innerRan = false;
  EXPECT_EQ(ACAPI_CallUndoableCommand("outer", [&] {
              inner = ACAPI_CallUndoableCommand("inner", [&] {
                innerRan = true;
                return NoError;
              });
              // The outer step returns its own result, so it succeeds although the inner call was
              // refused.
              return NoError;
            }),
            NoError);
  EXPECT_EQ(inner, APIERR_NESTING);
  EXPECT_FALSE(innerRan);
  // The refused inner step leaves no entry of its own among the steps; it shows up as a violation
  // instead.
  ASSERT_EQ(sim::TheUndo().steps.size(), 1u);
  EXPECT_EQ(sim::TheUndo().steps[0].title, "outer");
  std::vector<sim::ContractViolation> violations = TakeViolations();
  ASSERT_EQ(violations.size(), 1u);
  EXPECT_EQ(violations[0].code, APIERR_NESTING);
  EXPECT_EQ(violations[0].detail, "\"inner\" called inside \"outer\"");
}

TEST_F(UndoCheckerTest, AThrowingStepFailsAndIsRecorded) {
  API_Element line = Line(1);
  // The return type has to be written out: the body has no return statement, so it would be
  // deduced as void.
  EXPECT_EQ(ACAPI_CallUndoableCommand("throws", [&]() -> GSErrCode {
              ACAPI_Element_Create(&line, nullptr);
              throw std::runtime_error("boom");
            }),
            APIERR_COMMANDFAILED);
  std::vector<sim::ContractViolation> violations = TakeViolations();
  ASSERT_EQ(violations.size(), 1u);
  EXPECT_EQ(violations[0].code, APIERR_COMMANDFAILED);
  EXPECT_EQ(violations[0].detail, "\"throws\" threw boom");
  // The host is usable again afterwards.
  EXPECT_EQ(ACAPI_CallUndoableCommand("next", [] { return NoError; }), NoError);
  // The step that threw is kept as well, at index 0 with its error as the result, and "next"
  // follows it at index 1.
  ASSERT_EQ(sim::TheUndo().steps.size(), 2u);
  EXPECT_EQ(sim::TheUndo().steps[0].result, APIERR_COMMANDFAILED);
}

TEST_F(UndoCheckerTest, StepsKeepTheirTitleResultAndElementsInProjectJson) {
  API_Element first = Line(1);
  API_Element second = Line(2);
  ASSERT_EQ(ACAPI_CallUndoableCommand("Placing TUNDREL elements", [&] {
              EXPECT_EQ(ACAPI_Element_Create(&first, nullptr), NoError);
              EXPECT_EQ(ACAPI_Element_Create(&second, nullptr), NoError);
              return NoError;
            }),
            NoError);
  API_Element mask;
  ACAPI_ELEMENT_MASK_CLEAR(mask);
  ACAPI_ELEMENT_MASK_SET(mask, line, pen);
  // Sets the new pen in the local copy, which already carries the guid from its creation; the mask
  // limits the change to that field.
  first.line.pen = 3;
  EXPECT_EQ(ACAPI_CallUndoableCommand("Change", [&] {
              // Changed twice, listed once.
              ACAPI_Element_Change(&first, &mask, nullptr, 0, true);
              ACAPI_Element_Change(&first, &mask, nullptr, 0, true);
              // The step's own error comes back to the caller, and the step is still kept with the
              // element it changed.
              return APIERR_CANCEL;
            }),
            APIERR_CANCEL);
  // Both steps are expected in the order they ran, the first with its two lines in the order of
  // creation and with NoError written as 0.
  nlohmann::json steps = sim::ProjectJson()["undo_steps"];
  nlohmann::json expected = nlohmann::json::array(
      {{{"title", "Placing TUNDREL elements"},
        {"elements", {sim::GuidText(first.header.guid), sim::GuidText(second.header.guid)}},
        {"result", 0}},
       {{"title", "Change"}, {"elements", {sim::GuidText(first.header.guid)}}, {"result", APIERR_CANCEL}}});
  EXPECT_EQ(steps, expected);
  // A step that returns an error by itself breaks no rule of the host, so the cancel is not
  // recorded as a violation.
  EXPECT_TRUE(sim::ProjectJson()["contract_violations"].empty());
}

// Elements changed out of the order they were made in are listed as first changed, each once.
TEST_F(UndoCheckerTest, AStepListsItsElementsAsTheyWereFirstNoted) {
  std::vector<API_Element> lines;
  for (double x : {1.0, 2.0, 3.0}) lines.push_back(Line(x));
  ASSERT_EQ(ACAPI_CallUndoableCommand("Placing TUNDREL elements", [&] {
              // The loop variable must be a reference: creation writes the guid into the line, and
              // the changes and the expected list below read it from the vector.
              for (API_Element& line : lines) EXPECT_EQ(ACAPI_Element_Create(&line, nullptr), NoError);
              return NoError;
            }),
            NoError);
  API_Element mask;
  ACAPI_ELEMENT_MASK_CLEAR(mask);
  ACAPI_ELEMENT_MASK_SET(mask, line, pen);
  ASSERT_EQ(ACAPI_CallUndoableCommand("Change",
                                      [&] {
                                        for (size_t n : {2, 0, 2, 0, 2})
                                          EXPECT_EQ(ACAPI_Element_Change(&lines[n], &mask, nullptr, 0, true), NoError);
                                        return NoError;
                                      }),
            NoError);
  const nlohmann::json steps = sim::ProjectJson()["undo_steps"];
  ASSERT_EQ(steps.size(), 2u);
  // Index 1 is the "Change" step, as the placing step before it is kept at index 0.
  EXPECT_EQ(steps[1]["elements"],
            nlohmann::json::array({sim::GuidText(lines[2].header.guid), sim::GuidText(lines[0].header.guid)}));
}

}  // namespace

namespace {

// Each field in upper-case hex at its full width, its leading zeros kept, in the usual groups.
TEST(GuidTextTest, EachFieldIsWrittenAtItsWidthInUpperCaseHex) {
  struct Case {
    API_Guid guid;
    const char* text;
  };
  // The second case gives each field and byte a different small value, so a swapped field or a
  // lost zero would show: 0xB becomes 000B, and the single bytes 0xD and 0xE join to 0D0E as the
  // fourth group. The last case mixes the case of its hex literals, which has no effect on their
  // values; the text is upper case throughout.
  const Case cases[] = {
      {API_Guid{}, "00000000-0000-0000-0000-000000000000"},
      {API_Guid{0xA, 0xB, 0xC, 0xD, 0xE, {0xF, 0x1, 0x2, 0x3, 0x4, 0x5}}, "0000000A-000B-000C-0D0E-0F0102030405"},
      {API_Guid{0xFFFFFFFF, 0xFFFF, 0xFFFF, 0xFF, 0xFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
       "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF"},
      {API_Guid{0x47732F64, 0xB27B, 0x9755, 0x1a, 0x2B, {0xc3, 0xD4, 0x05, 0x60, 0x7e, 0x8F}},
       "47732F64-B27B-9755-1A2B-C3D405607E8F"},
  };
  for (const Case& c : cases) EXPECT_EQ(sim::GuidText(c.guid), c.text);
}

}  // namespace

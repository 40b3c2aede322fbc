// The report window and the debug output as the add-on writes them.
#include "shell/ErrorTexts.hpp"
#include "shell/Report.hpp"
#include "support/AddOnTest.hpp"

namespace {

using ReportTest = AddOnTest;

// Arguments are formatted as with printf, each call becomes one line, and the non-ASCII letter
// must come through unchanged.
TEST_F(ReportTest, ReportMessageFormatsIntoTheReportWindow) {
  ReportMessage("Error point: %s / %d", "Høydekurve", -2130313215);
  ReportMessage("plain");
  EXPECT_EQ(Report(), (std::vector<std::string>{"Error point: Høydekurve / -2130313215", "plain"}));
}

// Pins the "*code:name:description*" form, which other tests also expect in failure messages.
TEST_F(ReportTest, TheFailureFormCarriesCodeNameAndDescription) {
  GSErrCode code = APIERR_GENERAL;
  ReportMessage("ACAPI_Element_SolidLink_Create *%d:%s:%s*", code, ErrorName(code), ErrorDescription(code));
  EXPECT_EQ(Report(), std::vector<std::string>{
                          "ACAPI_Element_SolidLink_Create *-2130313215:APIERR_GENERAL:General error code.*"});
}

// This output gives the error's name without its number and must stay out of the report window.
TEST_F(ReportTest, DebugPrintApiErrorWritesTheDebugOutputAndBeepsOnce) {
  DebugPrintApiError("ACAPI_Element_Create (mesh)", APIERR_BADPARS);
  EXPECT_EQ(sim::TheOutput().debug, std::vector<std::string>{"ACAPI_Element_Create (mesh): APIERR_BADPARS"});
  EXPECT_EQ(sim::TheOutput().beeps, 1);
  EXPECT_TRUE(Report().empty());
}

}  // namespace

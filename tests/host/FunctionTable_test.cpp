// The stand-in's function table and fault plans, which every failure-path test relies on.
#include "ACAPI/ACAPinc.hpp"
#include "sim/Slots.hpp"
#include "support/AddOnTest.hpp"

namespace {

using FunctionTableTest = AddOnTest;

TEST_F(FunctionTableTest, FaultPlansCountCallsFromNow) {
  ACAPI_WriteReport("before", true);
  Faults().FailAt("ACAPI_WriteReport", 2, APIERR_MEMFULL);
  EXPECT_EQ(ACAPI_WriteReport("first", true), NoError);
  EXPECT_EQ(ACAPI_WriteReport("second", true), APIERR_MEMFULL);
  EXPECT_EQ(ACAPI_WriteReport("third", true), NoError);
  EXPECT_EQ(Report(), (std::vector<std::string>{"before", "first", "third"}));
  EXPECT_EQ(Faults().Calls("ACAPI_WriteReport"), 4);
}

TEST_F(FunctionTableTest, PersistentFaultsFailEveryLaterCall) {
  Faults().FailAt("ACAPI_GetApplicationInfo", 1, APIERR_BADPARS, true);
  API_ApplicationInfo info;
  EXPECT_EQ(ACAPI_GetApplicationInfo(&info), APIERR_BADPARS);
  EXPECT_EQ(ACAPI_GetApplicationInfo(&info), APIERR_BADPARS);
}

TEST_F(FunctionTableTest, SelectorsAreFourLettersFirstInTheHighestByte) {
  EXPECT_EQ(API_FourCC("APPL"), 0x4150504Cu);
  EXPECT_EQ(API_FourCC("APPL"), static_cast<GSType>('APPL'));
  EXPECT_EQ(ACAPI_Environment('XXXX'), APIERR_BADID);
}

TEST_F(FunctionTableTest, AnEmptiedSlotReturnsOnceRestored) {
  EmptySlot("ACAPI_GetOwnLocation");
  IO::Location location;
  EXPECT_EQ(ACAPI_GetOwnLocation(&location), APIERR_NOTSUPPORTED);
  sim::RestoreSlots();
  ASSERT_EQ(sim::HandTable(), NoError);
  ASSERT_EQ(ACAPI_GetOwnLocation(&location), NoError);
  EXPECT_EQ(location.ToDisplayText().ToUtf8(), AddOnFolder() + "/Tundrel.so");
}

}  // namespace

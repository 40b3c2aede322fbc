// The active story's level, and what the placement run does when the host cannot give it.
#include "import/StoryLevel.hpp"

#include "ACAPI/ACAPinc.hpp"
#include "sim/Memory.hpp"
#include "sim/Stories.hpp"
#include "support/AddOnTest.hpp"

namespace {

// Three stories numbered from -1, so a story's record sits at its index plus one. The handle count
// from before each test must be reached again after it, also when a query fails.
class StoryLevelTest : public AddOnTest {
protected:
  void SetUp() override {
    AddOnTest::SetUp();
    sim::TheStories().first = -1;
    sim::TheStories().stories = {{"Cellar", -3}, {"Ground", 0}, {"Upper", 3.5}};
    handles = sim::TheMemory().liveHandles;
  }
  void TearDown() override {
    EXPECT_EQ(sim::TheMemory().liveHandles, handles) << "the story handle was not released";
    AddOnTest::TearDown();
  }
  long handles = 0;
};

TEST_F(StoryLevelTest, TheActiveStorysLevel) {
  for (Int16 active : {-1, 0, 1}) {
    sim::TheStories().active = active;
    // Story -1 reads record 0 and story 1 reads record 2, whose level is 3.5.
    EXPECT_EQ(PlacementStoryLevel(), sim::TheStories().stories[size_t(active + 1)].level);
  }
  EXPECT_TRUE(Report().empty());
}

TEST_F(StoryLevelTest, AFailedQueryIsReportedAndLevelZeroUsed) {
  sim::TheStories().active = 1;
  // The level falls back to 0, although the active story's own is 3.5.
  Faults().FailAt("ACAPI_GetStorySettings", 1, APIERR_GENERAL);
  EXPECT_EQ(PlacementStoryLevel(), 0);
  EXPECT_EQ(Report(), std::vector<std::string>{"Error point: TUNDREL / Importer::MapInsert() / "
                                               "ACAPI_GetStorySettings() / *-2130313215:APIERR_GENERAL:General "
                                               "error code.*"});
}

TEST_F(StoryLevelTest, AnActiveIndexOutsideTheRecordsIsAFailure) {
  // Story 2 would need a fourth record.
  sim::TheStories().active = 2;
  // A value no story has, to show that the failing query leaves the caller's variable untouched.
  double level = 99;
  EXPECT_EQ(GetActiveStoryLevel(&level), APIERR_BADINDEX);
  EXPECT_EQ(level, 99);
  EXPECT_EQ(PlacementStoryLevel(), 0);
  EXPECT_EQ(Report().size(), 1u);
}

}  // namespace

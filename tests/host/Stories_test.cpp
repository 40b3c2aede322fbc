// The story query: records in a handle the caller kills, first and active index as set.
#include "ACAPI/ACAPinc.hpp"
#include "sim/Memory.hpp"
#include "sim/Stories.hpp"
#include "support/AddOnTest.hpp"

namespace {

using StoriesTest = AddOnTest;

TEST_F(StoriesTest, RecordsFromTheFirstStoryWithTheActiveIndex) {
  sim::TheStories().first = -1;
  sim::TheStories().active = 1;
  sim::TheStories().stories = {{"Cellar", -3}, {"Ground", 0}, {"Upper", 3.25}};
  // Counted before the query, so that the handle the query allocates shows up as a difference
  // unless it is killed below.
  long handles = sim::TheMemory().liveHandles;
  API_StoryInfo info = {};
  ASSERT_EQ(ACAPI_GetStorySettings(&info), NoError);
  EXPECT_EQ(info.firstStory, -1);
  EXPECT_EQ(info.lastStory, 1);
  EXPECT_EQ(info.actStory, 1);
  // Stories -1 to 1 make 1 - (-1) + 1 = 3 records, and the handle holds exactly these.
  ASSERT_EQ(BMGetHandleSize(reinterpret_cast<GSConstPtr const*>(info.data)), GSSize(3 * sizeof(API_StoryType)));
  // Records count from 0 but stories from firstStory, so the index has to be shifted: 1 - (-1) =
  // 2, the upper story at 3.25.
  EXPECT_EQ((*info.data)[info.actStory - info.firstStory].level, 3.25);
  EXPECT_EQ((*info.data)[0].index, -1);
  EXPECT_EQ(std::u16string((*info.data)[0].uName), u"Cellar");
  BMKillHandle(reinterpret_cast<GSHandle*>(&info.data));
  EXPECT_EQ(sim::TheMemory().liveHandles, handles);
  EXPECT_EQ(sim::ProjectJson()["stories"][2], (nlohmann::json{{"index", 1}, {"name", "Upper"}, {"level", 3.25},
                                                              {"active", true}}));
}

TEST_F(StoriesTest, AFreshProjectHasOneStoryAtZero) {
  API_StoryInfo info = {};
  ASSERT_EQ(ACAPI_GetStorySettings(&info), NoError);
  EXPECT_EQ(info.firstStory, 0);
  EXPECT_EQ(info.lastStory, 0);
  EXPECT_EQ(info.actStory, 0);
  EXPECT_EQ((*info.data)[0].level, 0);
  BMKillHandle(reinterpret_cast<GSHandle*>(&info.data));
}

TEST_F(StoriesTest, FailsByNameAndWhenTheHandleCannotBeHad) {
  API_StoryInfo info = {};
  // This fault is spent by the next call. The second query therefore gets past it and fails in its
  // allocation, with that error passed on.
  Faults().FailAt("ACAPI_GetStorySettings", 1, APIERR_GENERAL);
  EXPECT_EQ(ACAPI_GetStorySettings(&info), APIERR_GENERAL);
  Faults().FailAt("BMAllocateHandle", 1, APIERR_MEMFULL);
  EXPECT_EQ(ACAPI_GetStorySettings(&info), APIERR_MEMFULL);
  // After a failure there is no handle, so the caller has nothing to kill.
  EXPECT_EQ(info.data, nullptr);
}

}  // namespace

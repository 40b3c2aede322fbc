// The project's stories.
#pragma once
#include "ACAPI/APIdefs.hpp"

struct API_StoryType {
  Int16 index;
  double level;  // of the story's floor
  GS::uchar_t uName[64];
};

// Story records firstStory..lastStory in data[0..]; the caller kills the handle.
struct API_StoryInfo {
  Int16 firstStory;
  Int16 lastStory;
  Int16 actStory;
  API_StoryType** data;
};

// 'GSTO'
GSErrCode ACAPI_GetStorySettings(API_StoryInfo* storyInfo, UInt32 mask = 0);

#include "ACAPI/Stories.hpp"

#include "ACAPI/Environment.hpp"

GSErrCode ACAPI_GetStorySettings(API_StoryInfo* storyInfo, UInt32 mask) {
  return ACAPI_Environment('GSTO', storyInfo, &mask);
}

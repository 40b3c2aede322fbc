// 'GSTO': the story records, in a handle that the caller kills.
#include "ACAPI/Stories.hpp"

#include <algorithm>

#include "GSRoot/MemoryManager.hpp"
#include "sim/Selectors.hpp"
#include "sim/Stories.hpp"

namespace sim {
namespace {

GSErrCode GetStorySettings(void* par1, void*, void*) {
  auto* info = static_cast<API_StoryInfo*>(par1);
  if (info == nullptr) return APIERR_BADPARS;
  const Stories& s = TheStories();
  GSSize count = GSSize(s.stories.size());
  auto data = reinterpret_cast<API_StoryType**>(BMAllocateHandle(count * GSSize(sizeof(API_StoryType)), ALLCLEAR, 0));
  if (data == nullptr) return APIERR_MEMFULL;
  for (GSSize i = 0; i < count; ++i) {
    API_StoryType& story = (*data)[i];
    // Stories are numbered upwards from the first one, which need not be 0: with first = -1 and
    // three stories the indexes are -1, 0 and 1, and lastStory below becomes 1.
    story.index = Int16(s.first + i);
    story.level = s.stories[i].level;
    std::u16string name = GS::UniString(s.stories[i].name.c_str(), GS::CC_UTF8).Units();
    // At most 63 units are copied and no terminator is written; the zero after the name comes from
    // the ALLCLEAR allocation.
    std::copy_n(name.begin(), std::min<size_t>(name.size(), 63), story.uName);
  }
  info->firstStory = s.first;
  info->lastStory = Int16(s.first + count - 1);
  info->actStory = s.active;
  info->data = data;
  return NoError;
}

}  // namespace

SIM_SELECTOR(Environment, 'GSTO', ACAPI_GetStorySettings, GetStorySettings)

}  // namespace sim

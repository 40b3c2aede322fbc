/*
 * Holds the project's stories in one shared object, puts back a lone ground floor on reset, and
 * supplies them as JSON for the "stories" section of the project.
 */
#include "sim/Stories.hpp"

#include "sim/Host.hpp"

namespace sim {

Stories& TheStories() {
  static Stories stories;
  return stories;
}

namespace {

Stories FreshStories() {
  Stories stories;
  stories.stories.push_back(Story{"Ground Floor", 0});
  return stories;
}

nlohmann::json StoriesJson() {
  nlohmann::json stories = nlohmann::json::array();
  const Stories& s = TheStories();
  for (size_t i = 0; i < s.stories.size(); ++i) {
    // Positions count from 0 but indices from first: with first = -1, three stories get -1, 0 and
    // 1.
    Int32 index = s.first + Int32(i);
    stories.push_back({{"index", index},
                       {"name", s.stories[i].name},
                       {"level", s.stories[i].level},
                       {"active", index == s.active}});
  }
  return stories;
}

}  // namespace

static ResetHook freshStories([] { TheStories() = FreshStories(); });
static ProjectSection storiesSection("stories", StoriesJson);

}  // namespace sim

// The project's stories.
#pragma once
#include <string>
#include <vector>

#include "GSRoot/Definitions.hpp"

namespace sim {

struct Story {
  std::string name;
  double level = 0;
};
struct Stories {
  Int16 first = 0;  // index of stories[0]
  Int16 active = 0;
  std::vector<Story> stories;  // a fresh project has one story, index 0 at level 0
  bool Exists(Int16 index) const { return index >= first && index - first < Int32(stories.size()); }
};
Stories& TheStories();

}  // namespace sim

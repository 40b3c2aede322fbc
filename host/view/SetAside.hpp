// What a picture is done with but costs time to free (a large mesh's triangulation), kept to the
// end rather than freed on the way to the picture or beside it: the host program ends without
// freeing it, and the system takes all it holds back at once.
#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace view {

class SetAside {
public:
  SetAside() = default;
  SetAside(const SetAside&) = delete;
  SetAside& operator=(const SetAside&) = delete;
  // Runs every free kept, in turn.
  ~SetAside();

  // free() when this ends; here and now when it cannot be kept.
  void FreeAtEnd(std::function<void()> free);

private:
  std::mutex lock;
  std::vector<std::function<void()>> frees;
};

}  // namespace view

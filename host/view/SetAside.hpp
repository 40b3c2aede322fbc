// What a picture is done with but costs time to free (a large mesh's triangulation), freed on a
// thread of its own while the picture goes on, rather than on the way to it.
#pragma once
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace view {

class SetAside {
public:
  SetAside() = default;
  SetAside(const SetAside&) = delete;
  SetAside& operator=(const SetAside&) = delete;
  // Waits for every free begun.
  ~SetAside();

  // free() on a thread of its own; here and now when no thread can be had.
  void Free(std::function<void()> free);

private:
  std::mutex lock;
  std::vector<std::thread> threads;
};

}  // namespace view

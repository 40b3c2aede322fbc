#include "view/SetAside.hpp"

#include <new>
#include <system_error>

namespace view {

SetAside::~SetAside() {
  for (std::thread& thread : threads) thread.join();
}

void SetAside::Free(std::function<void()> free) {
  try {
    std::lock_guard<std::mutex> guard(lock);
    threads.emplace_back(free);
    return;
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
  free();
}

}  // namespace view

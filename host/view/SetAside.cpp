#include "view/SetAside.hpp"

#include <malloc.h>

#include <new>
#include <system_error>

namespace view {

SetAside::~SetAside() {
  for (std::thread& thread : threads) thread.join();
}

void SetAside::Free(std::function<void()> free) {
  try {
    std::lock_guard<std::mutex> guard(lock);
    // What is freed goes back to the system on the same thread, so that the process's end, which
    // takes back all it still holds, has that much less to do.
    threads.emplace_back([free] {
      free();
      malloc_trim(0);
    });
    return;
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
  free();
}

}  // namespace view

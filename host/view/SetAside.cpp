#include "view/SetAside.hpp"

#include <new>

namespace view {

SetAside::~SetAside() {
  for (const std::function<void()>& free : frees) free();
}

void SetAside::FreeAtEnd(std::function<void()> free) {
  try {
    std::lock_guard<std::mutex> guard(lock);
    frees.push_back(free);
    return;
  } catch (const std::bad_alloc&) {
  }
  free();  // no room to keep it: freed here and now
}

}  // namespace view

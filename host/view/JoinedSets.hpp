// Sets of the numbers below a count, joined from several threads at once without a lock.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace view {

// Each set is a tree whose root is its least number: a root is hung only under a smaller one, and
// only while it is still a root (compare and swap), so no thread undoes another's join; a number
// looked up is hung under its grandparent on the way, which keeps the trees low.
class JoinedSets {
public:
  explicit JoinedSets(size_t count) : parents(count) {
    for (size_t i = 0; i < count; ++i) parents[i].store(uint32_t(i), std::memory_order_relaxed);
  }

  // The least number of x's set, once every join has ended.
  uint32_t Find(uint32_t x) {
    for (;;) {
      uint32_t parent = parents[x].load(std::memory_order_relaxed);
      if (parent == x) return x;
      const uint32_t grandparent = parents[parent].load(std::memory_order_relaxed);
      if (grandparent != parent) parents[x].compare_exchange_weak(parent, grandparent, std::memory_order_relaxed);
      x = grandparent;
    }
  }

  void Join(uint32_t a, uint32_t b) {
    for (;;) {
      a = Find(a), b = Find(b);
      if (a == b) return;
      if (a < b) std::swap(a, b);
      uint32_t root = a;
      if (parents[a].compare_exchange_strong(root, b)) return;
    }
  }

private:
  std::vector<std::atomic<uint32_t>> parents;
};

}  // namespace view

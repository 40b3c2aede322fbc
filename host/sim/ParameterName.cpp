/*
 * Keeps one stored copy of each distinct 32-byte name and hands out pointers into it, which stay
 * valid because the pool lives in a function's static and drops nothing.
 */
#include "sim/ParameterName.hpp"

#include <algorithm>
#include <array>
#include <deque>
#include <mutex>
#include <unordered_set>

namespace sim {
namespace {

using Slot = std::array<char, ParameterName::kBytes + 1>;

// The names seen in this run, each once; a slot never moves, so its bytes stay where they were handed out.
class NamePool {
public:
  const char* Intern(const char* bytes) {
    // The key spans all kBytes, so names that differ only after their first zero get separate
    // slots.
    const std::string_view key(bytes, ParameterName::kBytes);
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = known_.find(key); it != known_.end()) return it->data();
    Slot& slot = slots_.emplace_back();
    std::copy(key.begin(), key.end(), slot.begin());
    slot.back() = '\0';
    // The set must view the slot, not the caller's bytes, which may be gone after this call.
    known_.insert(std::string_view(slot.data(), ParameterName::kBytes));
    return slot.data();
  }

private:
  std::mutex mutex_;
  std::deque<Slot> slots_;
  std::unordered_set<std::string_view> known_;
};

NamePool& ThePool() {
  static NamePool pool;
  return pool;
}

}  // namespace

ParameterName::ParameterName() {
  static const Slot none = {};
  bytes_ = none.data();
}

ParameterName ParameterName::FromBytes(const char* bytes) { return ParameterName(ThePool().Intern(bytes)); }

ParameterName ParameterName::FromText(std::string_view text) {
  char bytes[kBytes] = {};
  std::copy_n(text.begin(), std::min(text.size(), kBytes - 1), bytes);
  return FromBytes(bytes);
}

}  // namespace sim

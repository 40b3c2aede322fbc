// The fault hook runs at every host operation, most often at every memory block the add-on asks
// for: once an operation is known, a call allocates nothing, whatever is armed.
#include <functional>

#include <gtest/gtest.h>

#include "ACAPI/APIErrors.hpp"
#include "allocations/CountingNew.hpp"
#include "sim/Faults.hpp"

namespace {

constexpr const char* Operation = "BMAllocatePtr";
constexpr int Calls = 10000;

TEST(FaultHook, AFirstCallKeepsTheOperationsName) {
  sim::Faults faults;
  const std::size_t before = CountedAllocations();
  faults.Hit(Operation);
  EXPECT_GT(CountedAllocations(), before) << "the count sees the hook's own allocations";
}

TEST(FaultHook, CallsOfAKnownOperationAllocateNothing) {
  int watched = 0;
  const struct {
    const char* armed;
    std::function<void(sim::Faults&)> arm;
    int failures;  // of the counted calls
    int watchedCalls;
  } cases[] = {
      {"nothing", [](sim::Faults&) {}, 0, 0},
      {"a fault of another operation", [](sim::Faults& f) { f.FailAt("BMAllocateHandle", 1, APIERR_MEMFULL, true); }, 0, 0},
      {"a fault of a later call", [](sim::Faults& f) { f.FailAt(Operation, 2 * Calls, APIERR_MEMFULL); }, 0, 0},
      {"a fault of every call", [](sim::Faults& f) { f.FailAt(Operation, 2, APIERR_MEMFULL, true); }, Calls, 0},
      {"a watch of another operation", [&](sim::Faults& f) { f.Watch("BMAllocateHandle", [&](int) { ++watched; }); }, 0, 0},
      {"a watch of the operation", [&](sim::Faults& f) { f.Watch(Operation, [&](int) { ++watched; }); }, 0, Calls},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.armed);
    sim::Faults faults;
    c.arm(faults);
    faults.Hit(Operation);  // now known
    watched = 0;
    int failures = 0;
    const std::size_t before = CountedAllocations();
    for (int n = 0; n < Calls; ++n) failures += faults.Hit(Operation) != NoError;
    const std::size_t allocated = CountedAllocations() - before;
    EXPECT_EQ(allocated, 0u);
    EXPECT_EQ(failures, c.failures);
    EXPECT_EQ(watched, c.watchedCalls);
    EXPECT_EQ(faults.Calls(Operation), Calls + 1);
  }
}

}  // namespace

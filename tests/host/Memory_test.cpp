// The host's memory handles as the parameter records use them: counted, clearable, possibly
// empty, and failing on demand.
#include <cstring>

#include "ACAPI/APIErrors.hpp"
#include "GSRoot/MemoryManager.hpp"
#include "sim/Memory.hpp"
#include "support/AddOnTest.hpp"

namespace {

using MemoryTest = AddOnTest;

TEST_F(MemoryTest, HandlesAreCountedUntilKilled) {
  long before = sim::TheMemory().liveHandles;
  GSHandle cleared = BMAllocateHandle(16, ALLCLEAR, 0);
  GSHandle empty = BMAllocateHandle(0, ALLCLEAR, 0);
  ASSERT_NE(cleared, nullptr);
  ASSERT_NE(empty, nullptr) << "a zero-size handle is valid";
  EXPECT_EQ(BMError(), NoError);
  EXPECT_EQ(BMGetHandleSize(cleared), 16);
  EXPECT_EQ(BMGetHandleSize(empty), 0);
  const char zeros[16] = {};
  EXPECT_EQ(std::memcmp(*cleared, zeros, 16), 0);
  EXPECT_EQ(sim::TheMemory().liveHandles, before + 2);

  std::memcpy(*cleared, "0123456789abcdef", 16);
  GSHandle copy = nullptr;
  ASSERT_EQ(BMHandleToHandle(cleared, &copy), NoError);
  EXPECT_EQ(std::memcmp(*copy, "0123456789abcdef", 16), 0);

  BMKillHandle(&cleared);
  BMKillHandle(&empty);
  BMKillHandle(&copy);
  EXPECT_EQ(cleared, nullptr);
  BMKillHandle(&cleared);  // killing none is harmless
  EXPECT_EQ(sim::TheMemory().liveHandles, before);
}

TEST_F(MemoryTest, InjectedAllocationFailures) {
  long before = sim::TheMemory().liveHandles;
  Faults().FailAt("BMAllocateHandle", 2, APIERR_MEMFULL);
  GSHandle first = BMAllocateHandle(8, 0, 0);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(BMAllocateHandle(8, 0, 0), nullptr);
  EXPECT_EQ(BMError(), APIERR_MEMFULL);
  GSHandle copy = first;
  EXPECT_EQ(BMHandleToHandle(first, &copy), NoError) << "only the second allocation fails";
  EXPECT_EQ(BMError(), NoError);
  EXPECT_EQ(BMAllocateHandle(-1, 0, 0), nullptr);
  EXPECT_EQ(BMError(), APIERR_MEMFULL);
  BMKillHandle(&first);
  BMKillHandle(&copy);
  EXPECT_EQ(sim::TheMemory().liveHandles, before);
}

}  // namespace

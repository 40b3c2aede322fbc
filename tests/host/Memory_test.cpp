// The host's memory handles as the parameter records use them: counted, clearable, possibly
// empty, and failing on demand; and what a command, the add-on or a test leaves behind.
#include <cstring>
#include <functional>

#include "ACAPI/APIErrors.hpp"
#include "GSRoot/MemoryManager.hpp"
#include "sim/Memory.hpp"
#include "sim/Menus.hpp"
#include "support/AddOnTest.hpp"
#include "support/LeaksOnPurpose.hpp"

namespace {

using MemoryTest = AddOnTest;

TEST_F(MemoryTest, HandlesAreCountedUntilKilled) {
  // The counts are compared with this starting value, so handles that were live before the test do
  // not matter.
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
  // The zero-size handle counts as live too, so it has to be killed like the other.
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
  // The fault hits the second BMAllocateHandle call: the one for first succeeds, the next returns
  // null and sets BMError.
  Faults().FailAt("BMAllocateHandle", 2, APIERR_MEMFULL);
  GSHandle first = BMAllocateHandle(8, 0, 0);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(BMAllocateHandle(8, 0, 0), nullptr);
  EXPECT_EQ(BMError(), APIERR_MEMFULL);
  // The copy starts out as the same handle as first, so the call must replace it with a new one;
  // otherwise the two kills below would meet one handle twice.
  GSHandle copy = first;
  EXPECT_EQ(BMHandleToHandle(first, &copy), NoError) << "only the second allocation fails";
  EXPECT_EQ(BMError(), NoError);
  // The fault is used up by now; the negative size by itself gives null and APIERR_MEMFULL.
  EXPECT_EQ(BMAllocateHandle(-1, 0, 0), nullptr);
  EXPECT_EQ(BMError(), APIERR_MEMFULL);
  BMKillHandle(&first);
  BMKillHandle(&copy);
  EXPECT_EQ(sim::TheMemory().liveHandles, before);
}

// The host memory a command took, for the test to give back once the host has listed it.
struct Taken {
  GSHandle handle = nullptr;
  GSPtr pointer = nullptr;
  void* block = nullptr;
  // Runs twice where a body has already called it, so it has to work on an emptied record.
  // BMKillHandle sets its handle to null; the block is set to null by hand, or a second call would
  // free it again.
  void Release() {
    BMKillHandle(&handle);
    BMKillPtr(&pointer);
    GS::MemoryManager::Free(block);
    block = nullptr;
  }
};

// A menu handler is a plain function and can capture nothing, so a test passes its body through
// this variable. Set it before calling TestCommand: the bodies refer to locals of the test that
// set them.
std::function<void()> commandBody;
GSErrCode TestCommand(const API_MenuParams*) {
  commandBody();
  return NoError;
}

TEST_F(MemoryTest, WhatACommandLeavesBehindIsAViolationOfTheCommand) {
  const struct {
    const char* name;
    std::function<void(Taken&)> body;
    // The text names handles, then pointers, then blocks, whatever order they were taken in. A
    // resized handle shows its current size: 24 bytes grown to 480 are listed as 480.
    const char* left;  // null: nothing
  } cases[] = {
      {"gives all back",
       [](Taken& t) {
         t.handle = BMAllocateHandle(24, 0, 0);
         t.pointer = BMAllocatePtr(8, 0, 0);
         t.block = GS::MemoryManager::Allocate(4);
         t.Release();
       },
       nullptr},
      {"keeps a handle", [](Taken& t) { t.handle = BMAllocateHandle(24, 0, 0); }, "1 handle (24 bytes)"},
      {"keeps a resized handle", [](Taken& t) { t.handle = BMReallocHandle(BMAllocateHandle(24, 0, 0), 480, 0, 0); },
       "1 handle (480 bytes)"},
      {"keeps a copy", [](Taken& t) {
         GSHandle original = BMAllocateHandle(3, 0, 0);
         BMHandleToHandle(original, &t.handle);
         BMKillHandle(&original);
       },
       "1 handle (3 bytes)"},
      {"keeps one of each",
       [](Taken& t) {
         t.block = GS::MemoryManager::Allocate(4);
         t.pointer = BMAllocatePtr(16, 0, 0);
         t.handle = BMAllocateHandle(0, 0, 0);
       },
       "1 handle (0 bytes), 1 pointer (16 bytes), 1 block (4 bytes)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Taken taken;
    commandBody = [&] { c.body(taken); };
    EXPECT_EQ(sim::CallMenuHandler(TestCommand, 32502, 1), NoError);
    const std::vector<sim::ContractViolation> violations = TakeViolations();
    if (c.left == nullptr) {
      EXPECT_TRUE(violations.empty());
    } else {
      // However many kinds of memory are left, one command gives one violation.
      ASSERT_EQ(violations.size(), 1u);
      EXPECT_EQ(violations[0].operation, "menu command 32502/1");
      EXPECT_EQ(violations[0].detail, std::string("host memory not released: ") + c.left);
    }
    taken.Release();
  }
}

// A count that only compared the totals would take a leak for the release of older memory.
TEST_F(MemoryTest, ACommandThatReleasesOlderMemoryStillAnswersForItsOwn) {
  GSHandle older = BMAllocateHandle(8, 0, 0);
  Taken taken;
  // The command kills one handle and takes another, so the live count is the same before and after
  // it, although 40 bytes stay behind.
  commandBody = [&] {
    BMKillHandle(&older);
    taken.handle = BMAllocateHandle(40, 0, 0);
  };
  sim::CallMenuHandler(TestCommand, 32503, 1);
  const std::vector<sim::ContractViolation> violations = TakeViolations();
  ASSERT_EQ(violations.size(), 1u);
  EXPECT_EQ(violations[0].detail, "host memory not released: 1 handle (40 bytes)");
  taken.Release();
}

// What the add-on holds from its start until FreeData is its own to keep; what it holds after
// FreeData is listed at the unload, and a leak already listed by its command is not listed again.
TEST_F(MemoryTest, TheUnloadListsWhatTheAddOnStillHoldsOnce) {
  StartAddOn();
  // Taken outside a command, so no command answers for it and the unload has to.
  GSPtr kept = BMAllocatePtr(12, 0, 0);
  Taken leaked;
  commandBody = [&] { leaked.handle = BMAllocateHandle(5, 0, 0); };
  sim::CallMenuHandler(TestCommand, 32502, 1);
  ASSERT_EQ(TakeViolations().size(), 1u);

  EXPECT_EQ(sim::StopAddOn(), NoError);
  const std::vector<sim::ContractViolation> violations = TakeViolations();
  // The 5-byte handle is still live here, but its command has already answered for it.
  ASSERT_EQ(violations.size(), 1u);
  EXPECT_EQ(violations[0].operation, "the add-on's unload");
  EXPECT_EQ(violations[0].detail, "host memory not released: 1 pointer (12 bytes)");
  BMKillPtr(&kept);
  leaked.Release();

  // The second run starts from a reset host with both leftovers released, and shows that a start
  // and stop alone leave nothing to list.
  ResetHost();
  StartAddOn();
  EXPECT_EQ(sim::StopAddOn(), NoError);
  EXPECT_TRUE(TakeViolations().empty()) << "nothing held";
}

TEST_F(MemoryTest, MemoryLeftOnPurposeOrBeforeTheMarkIsNotListed) {
  GSHandle before = BMAllocateHandle(8, 0, 0);
  const sim::MemoryMark mark = sim::MarkMemory();
  Taken forgiven;
  {
    // Covers the allocations up to the end of this block, so the 9-byte handle taken below counts
    // again.
    const LeaksOnPurpose refused;
    forgiven.handle = BMAllocateHandle(8, 0, 0);
  }
  GSHandle after = BMAllocateHandle(9, 0, 0);
  EXPECT_FALSE(sim::CheckMemoryLeftSince("the check", mark));
  const std::vector<sim::ContractViolation> violations = TakeViolations();
  ASSERT_EQ(violations.size(), 1u);
  // The sizes tell the handles apart: the two that must stay unlisted have 8 bytes, this one has
  // 9.
  EXPECT_EQ(violations[0].detail, "host memory not released: 1 handle (9 bytes)");
  EXPECT_TRUE(sim::CheckMemoryLeftSince("the check", mark)) << "listed once";
  BMKillHandle(&before);
  BMKillHandle(&after);
  forgiven.Release();
}

TEST_F(MemoryTest, ALongListShowsItsFirstSizes) {
  std::vector<GSHandle> handles;
  commandBody = [&] {
    // Ten sizes are two more than the list shows: it stops after 8 and puts dots, while its count
    // still says 10.
    for (GSSize size = 1; size <= 10; ++size) handles.push_back(BMAllocateHandle(size, 0, 0));
  };
  sim::CallMenuHandler(TestCommand, 32502, 1);
  const std::vector<sim::ContractViolation> violations = TakeViolations();
  ASSERT_EQ(violations.size(), 1u);
  EXPECT_EQ(violations[0].detail, "host memory not released: 10 handles (1, 2, 3, 4, 5, 6, 7, 8, ... bytes)");
  for (GSHandle& handle : handles) BMKillHandle(&handle);
}

}  // namespace

// What the host's memory manager has handed out and not yet taken back.
#pragma once
#include <string>
#include <vector>

#include "GSRoot/Definitions.hpp"

namespace sim {

struct MemoryCounts {
  long liveBlocks = 0;   // GS::MemoryManager
  long livePtrs = 0;     // BMAllocatePtr
  long liveHandles = 0;  // BMAllocateHandle
  GSErrCode lastError = NoError;
};
MemoryCounts& TheMemory();

// Each block, pointer and handle alive is numbered by when it was handed out, so that what a
// command or a test leaves behind is found among the live ones without a look at the rest.
using MemoryMark = UInt64;
// What is handed out from now on comes after this mark.
MemoryMark MarkMemory();

struct LiveAllocation {
  const char* kind;  // "block", "pointer" or "handle"
  GSSize size;
  MemoryMark serial;
};
// What was handed out after `mark`, is still alive and was not listed before, oldest first; it
// counts as listed from now on, so that a leak is told once. What was handed out while forgiven
// is never listed.
std::vector<LiveAllocation> ListLeftSince(MemoryMark mark);
// "2 handles (24, 480 bytes), 1 pointer (16 bytes)": what the list holds, kind by kind.
std::string AllocationsText(const std::vector<LiveAllocation>& allocations);

// While one lives, what is handed out is not counted as left behind: a host that refuses to take
// memory back leaks it, and a test that makes it refuse means that leak.
class ForgivenAllocations {
public:
  ForgivenAllocations();
  ~ForgivenAllocations();
  ForgivenAllocations(const ForgivenAllocations&) = delete;
  ForgivenAllocations& operator=(const ForgivenAllocations&) = delete;
};

}  // namespace sim

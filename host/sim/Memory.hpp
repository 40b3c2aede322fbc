// What the host's memory manager has handed out and not yet taken back.
#pragma once
#include "GSRoot/Definitions.hpp"

namespace sim {

struct MemoryCounts {
  long liveBlocks = 0;   // GS::MemoryManager
  long livePtrs = 0;     // BMAllocatePtr
  long liveHandles = 0;  // BMAllocateHandle
  GSErrCode lastError = NoError;
};
MemoryCounts& TheMemory();

}  // namespace sim

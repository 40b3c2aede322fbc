// The host's memory manager: blocks and handles, counted by the host.
#pragma once
#include <cstring>

#include "GSRoot/Definitions.hpp"

GSROOT_DLL_EXPORT GSPtr BMAllocatePtr(GSSize size, GSFlags flags, GSSize reqSize);
GSROOT_DLL_EXPORT void BMKillPtr(GSPtr* ptr);
GSROOT_DLL_EXPORT GSHandle BMAllocateHandle(GSSize size, GSFlags flags, GSSize reqSize);
GSROOT_DLL_EXPORT GSHandle BMReallocHandle(GSHandle handle, GSSize size, GSFlags flags, GSSize reqSize);
GSROOT_DLL_EXPORT void BMKillHandle(GSHandle* handle);
GSROOT_DLL_EXPORT GSSize BMGetHandleSize(GSConstPtr const* handle);
GSROOT_DLL_EXPORT GSErrCode BMHandleToHandle(GSConstPtr const* source, GSHandle* target);
GSROOT_DLL_EXPORT GSErrCode BMError();

constexpr GSFlags ALLCLEAR = 1;

// Sets every byte of the block to `value`.
inline void BNFillMemory(void* block, GSSize size, UInt8 value) { std::memset(block, value, size_t(size)); }
// Clears a record of the host's, padding included (change masks rely on it).
inline void BNZeroMemory(void* block, GSSize size) { BNFillMemory(block, size, 0); }

namespace GS {
class GSROOT_DLL_EXPORT MemoryManager {
public:
  static void* Allocate(std::size_t size);
  static void Free(void* block);
};
}  // namespace GS

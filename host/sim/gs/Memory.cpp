// The host's memory manager; live blocks and handles are counted so tests can find leaks.
#include <cstdlib>
#include <cstring>
#include <new>

#include "GSRoot/Exceptions.hpp"
#include "GSRoot/MemoryManager.hpp"
#include "ACAPI/APIErrors.hpp"
#include "sim/Faults.hpp"
#include "sim/Host.hpp"
#include "sim/Memory.hpp"

namespace sim {

MemoryCounts& TheMemory() {
  static MemoryCounts counts;
  return counts;
}

static ResetHook clearMemoryErrors([] { TheMemory().lastError = NoError; });

}  // namespace sim

namespace {

// A handle is a master pointer to a block that starts with its size.
struct HandleBlock {
  char* data;
  GSSize size;
};

bool Refused(const char* operation, GSSize size) {
  if (size < 0 || sim::TheFaults().Hit(operation) != NoError) {
    sim::TheMemory().lastError = APIERR_MEMFULL;
    return true;
  }
  sim::TheMemory().lastError = NoError;
  return false;
}

char* NewData(GSSize size, bool clear) {
  // A zero-size block is valid; it still gets an address of its own.
  char* data = static_cast<char*>(std::malloc(size > 0 ? size : 1));
  if (data != nullptr && clear) std::memset(data, 0, size > 0 ? size : 1);
  return data;
}

}  // namespace

GSPtr BMAllocatePtr(GSSize size, GSFlags flags, GSSize) {
  if (Refused("BMAllocatePtr", size)) return nullptr;
  char* data = NewData(size, (flags & ALLCLEAR) != 0);
  if (data != nullptr) ++sim::TheMemory().livePtrs;
  return data;
}

void BMKillPtr(GSPtr* ptr) {
  if (ptr == nullptr || *ptr == nullptr) return;
  std::free(*ptr);
  *ptr = nullptr;
  --sim::TheMemory().livePtrs;
}

GSHandle BMAllocateHandle(GSSize size, GSFlags flags, GSSize) {
  if (Refused("BMAllocateHandle", size)) return nullptr;
  auto* block = new (std::nothrow) HandleBlock{NewData(size, (flags & ALLCLEAR) != 0), size};
  if (block == nullptr || block->data == nullptr) {
    delete block;
    sim::TheMemory().lastError = APIERR_MEMFULL;
    return nullptr;
  }
  ++sim::TheMemory().liveHandles;
  return &block->data;
}

GSHandle BMReallocHandle(GSHandle handle, GSSize size, GSFlags flags, GSSize reqSize) {
  if (handle == nullptr) return BMAllocateHandle(size, flags, reqSize);
  if (Refused("BMReallocHandle", size)) return nullptr;
  auto* block = reinterpret_cast<HandleBlock*>(handle);
  char* data = static_cast<char*>(std::realloc(block->data, size > 0 ? size : 1));
  if (data == nullptr) {
    sim::TheMemory().lastError = APIERR_MEMFULL;
    return nullptr;
  }
  if ((flags & ALLCLEAR) != 0 && size > block->size) std::memset(data + block->size, 0, size - block->size);
  block->data = data;
  block->size = size;
  return handle;
}

void BMKillHandle(GSHandle* handle) {
  if (handle == nullptr || *handle == nullptr) return;
  auto* block = reinterpret_cast<HandleBlock*>(*handle);
  std::free(block->data);
  delete block;
  *handle = nullptr;
  --sim::TheMemory().liveHandles;
}

GSSize BMGetHandleSize(GSConstPtr const* handle) {
  if (handle == nullptr) return 0;
  return reinterpret_cast<const HandleBlock*>(handle)->size;
}

GSErrCode BMHandleToHandle(GSConstPtr const* source, GSHandle* target) {
  if (target == nullptr) return APIERR_BADPARS;
  *target = nullptr;
  if (source == nullptr) return APIERR_BADPARS;
  GSSize size = BMGetHandleSize(source);
  GSHandle copy = BMAllocateHandle(size, 0, 0);
  if (copy == nullptr) return APIERR_MEMFULL;
  if (size > 0) std::memcpy(*copy, *source, size);
  *target = copy;
  return NoError;
}

GSErrCode BMError() { return sim::TheMemory().lastError; }

namespace GS {

void* MemoryManager::Allocate(std::size_t size) {
  if (sim::TheFaults().Hit("GS::MemoryManager::Allocate") != NoError) throw OutOfMemoryException();
  void* block = std::malloc(size > 0 ? size : 1);
  if (block == nullptr) throw OutOfMemoryException();
  ++sim::TheMemory().liveBlocks;
  return block;
}

void MemoryManager::Free(void* block) {
  if (block == nullptr) return;
  std::free(block);
  --sim::TheMemory().liveBlocks;
}

}  // namespace GS

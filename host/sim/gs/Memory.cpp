// The host's memory manager; live blocks and handles are counted and kept in a ledger so that
// what a command or a test leaves behind can be listed.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>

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

namespace {

enum class Kind { Block, Pointer, Handle };
const char* KindName(Kind kind) {
  return kind == Kind::Block ? "block" : kind == Kind::Pointer ? "pointer" : "handle";
}

struct Entry {
  Kind kind;
  GSSize size;
  MemoryMark serial;
  bool listed;  // told already, or forgiven
};

// The live allocations by address (a handle by its master pointer, which a resize keeps).
struct Ledger {
  std::unordered_map<const void*, Entry> live;
  MemoryMark serial = 0;
  int forgivers = 0;
};
Ledger& TheLedger() {
  static Ledger ledger;
  return ledger;
}

void NoteAllocated(const void* address, Kind kind, GSSize size) {
  Ledger& ledger = TheLedger();
  ledger.live[address] = Entry{kind, size, ++ledger.serial, ledger.forgivers > 0};
}

void NoteResized(const void* address, GSSize size) {
  auto it = TheLedger().live.find(address);
  if (it != TheLedger().live.end()) it->second.size = size;
}

void NoteReleased(const void* address) { TheLedger().live.erase(address); }

}  // namespace

MemoryMark MarkMemory() { return TheLedger().serial; }

std::vector<LiveAllocation> ListLeftSince(MemoryMark mark) {
  std::vector<LiveAllocation> alive;
  for (auto& [address, entry] : TheLedger().live) {
    if (entry.serial <= mark || entry.listed) continue;
    entry.listed = true;
    alive.push_back({KindName(entry.kind), entry.size, entry.serial});
  }
  std::sort(alive.begin(), alive.end(),
            [](const LiveAllocation& a, const LiveAllocation& b) { return a.serial < b.serial; });
  return alive;
}

std::string AllocationsText(const std::vector<LiveAllocation>& allocations) {
  std::string text;
  for (Kind kind : {Kind::Handle, Kind::Pointer, Kind::Block}) {
    const char* name = KindName(kind);
    std::string sizes;
    size_t count = 0;
    for (const LiveAllocation& a : allocations) {
      if (std::strcmp(a.kind, name) != 0) continue;
      // A long list shows its first sizes; the count says the rest.
      if (count < 8) sizes += (count == 0 ? "" : ", ") + std::to_string(a.size);
      if (count == 8) sizes += ", ...";
      ++count;
    }
    if (count == 0) continue;
    if (!text.empty()) text += ", ";
    text += std::to_string(count) + " " + name + (count == 1 ? "" : "s") + " (" + sizes + " bytes)";
  }
  return text;
}

ForgivenAllocations::ForgivenAllocations() { ++TheLedger().forgivers; }
ForgivenAllocations::~ForgivenAllocations() { --TheLedger().forgivers; }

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
  const size_t bytes = size > 0 ? size_t(size) : 1;
  return static_cast<char*>(clear ? std::calloc(bytes, 1) : std::malloc(bytes));
}

}  // namespace

GSPtr BMAllocatePtr(GSSize size, GSFlags flags, GSSize) {
  if (Refused("BMAllocatePtr", size)) return nullptr;
  char* data = NewData(size, (flags & ALLCLEAR) != 0);
  if (data != nullptr) {
    ++sim::TheMemory().livePtrs;
    sim::NoteAllocated(data, sim::Kind::Pointer, size);
  }
  return data;
}

void BMKillPtr(GSPtr* ptr) {
  if (ptr == nullptr || *ptr == nullptr) return;
  sim::NoteReleased(*ptr);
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
  sim::NoteAllocated(&block->data, sim::Kind::Handle, size);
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
  sim::NoteResized(handle, size);
  return handle;
}

void BMKillHandle(GSHandle* handle) {
  if (handle == nullptr || *handle == nullptr) return;
  auto* block = reinterpret_cast<HandleBlock*>(*handle);
  sim::NoteReleased(*handle);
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
  sim::NoteAllocated(block, sim::Kind::Block, GSSize(size));
  return block;
}

void MemoryManager::Free(void* block) {
  if (block == nullptr) return;
  sim::NoteReleased(block);
  std::free(block);
  --sim::TheMemory().liveBlocks;
}

}  // namespace GS

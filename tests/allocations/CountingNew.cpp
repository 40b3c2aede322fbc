// Every form of the global operator new and delete, so that none of the library's own is left to
// pair with ours: the blocks come from malloc, which a sanitizer's runtime still watches.
#include "allocations/CountingNew.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Counts heap requests made through the global operator new while malloc and its aligned form
// supply the blocks. Two helpers raise one shared counter and ask the C library for memory; the
// throwing forms turn their null into std::bad_alloc, and the nothrow forms hand it on. The
// throwing array forms go through the single-object ones, so a request raises the counter once.
// The deletes all end in free, which takes back blocks of either origin.
std::atomic<std::size_t> counted{0};

// The count goes up before malloc is tried, so a failed request counts too. malloc may answer null
// for zero bytes, which the throwing forms would take for a lack of memory, so one byte is asked
// for instead.
void* Allocate(std::size_t size) {
  counted.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  counted.fetch_add(1, std::memory_order_relaxed);
  // Rounded up to whole alignments: 20 bytes at alignment 16 give (20 + 15) / 16 * 16 = 32.
  const std::size_t align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a multiple of the alignment.
  return std::aligned_alloc(align, (size + align - 1) / align * align);
}

}  // namespace

// Relaxed order keeps the count exact but orders no other memory; allocations of threads running
// meanwhile are in the difference too.
std::size_t CountedAllocations() { return counted.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) {
  if (void* block = Allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* block = AllocateAligned(size, alignment)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }

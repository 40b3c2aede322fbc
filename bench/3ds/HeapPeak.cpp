/*
 * Replaces the process's C allocation functions with wrappers that pass the work to glibc and keep
 * two atomic totals, the bytes in use and their highest value. Blocks are added and taken off by
 * their usable size, not the size asked for, so both sides agree. The three functions at the end
 * read or restart these totals.
 */
#include "HeapPeak.hpp"

#include <malloc.h>

#include <atomic>

// Every allocation of the process passes here, so the peak covers all three readers alike.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {

std::atomic<size_t> current{0};
std::atomic<size_t> peak{0};

void* Counted(void* block) {
  if (block != nullptr) {
    const size_t now = current.fetch_add(malloc_usable_size(block), std::memory_order_relaxed) + malloc_usable_size(block);
    size_t seen = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads `seen`, so the loop ends once another thread has stored a peak at
    // least as high as `now`.
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
  }
  return block;
}

void Uncount(void* block) {
  if (block != nullptr) current.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
}

}  // namespace

extern "C" {
void* malloc(size_t size) { return Counted(__libc_malloc(size)); }
void* calloc(size_t n, size_t size) { return Counted(__libc_calloc(n, size)); }
void* realloc(void* block, size_t size) {
  Uncount(block);
  return Counted(__libc_realloc(block, size));
}
void* memalign(size_t alignment, size_t size) { return Counted(__libc_memalign(alignment, size)); }
void* aligned_alloc(size_t alignment, size_t size) { return Counted(__libc_memalign(alignment, size)); }
int posix_memalign(void** out, size_t alignment, size_t size) {
  *out = Counted(__libc_memalign(alignment, size));
  return *out != nullptr ? 0 : 12;
}
void free(void* block) {
  // Comes before the release, since the size can be asked of a live block only.
  Uncount(block);
  __libc_free(block);
}
}

void HeapPeakReset() { peak.store(current.load()); }
size_t HeapPeakSinceReset(size_t base) { return peak.load() - base; }
size_t HeapInUse() { return current.load(); }

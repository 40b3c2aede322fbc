// A host that refuses to free leaks what it kept, and a test that makes it refuse means that leak:
// what is allocated while this lives is not reported, by LeakSanitizer nor as host memory left behind.
#pragma once
#include "sim/Memory.hpp"
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

class [[maybe_unused]] LeaksOnPurpose {
public:
#if defined(__SANITIZE_ADDRESS__)
  LeaksOnPurpose() { __lsan_disable(); }
  ~LeaksOnPurpose() { __lsan_enable(); }
#else
  LeaksOnPurpose() = default;
#endif
  LeaksOnPurpose(const LeaksOnPurpose&) = delete;
  LeaksOnPurpose& operator=(const LeaksOnPurpose&) = delete;

private:
  sim::ForgivenAllocations forgiven;
};

/*
 * Asks glibc to return free heap memory; elsewhere it does nothing.
 */
#include "shell/FreedMemory.hpp"

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace OS {

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace OS

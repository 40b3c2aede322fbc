// The process's heap in use and its peak, counted at every allocation.
#pragma once
#include <cstddef>

size_t HeapInUse();
// The peak restarts from what is in use now.
void HeapPeakReset();
// The peak since the last reset, above `base`.
size_t HeapPeakSinceReset(size_t base);

// The program's global operator new, replaced by one that counts: what a piece of code allocates
// is the count after it less the count before.
#pragma once
#include <cstddef>

// Every operator new and new[] of the program so far, of any form.
std::size_t CountedAllocations();

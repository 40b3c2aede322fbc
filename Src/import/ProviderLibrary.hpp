// The provider's GDL library beside the add-on, and the folder of the embedded library that
// receives the parts an import writes.
#pragma once
#include "InputOutput/Location.hpp"
#include "shell/HostHeap.hpp"

// 0 when "TundrelLib" beside the add-on is an active library afterwards, else the host's failure.
int LoadProviderLibrary();
// Adds the folder to the active libraries unless it is one already; a refused addition is reported.
int LoadLibraryIfMissing(const IO::Location& folder);
// "TUNDREL Library" inside the embedded library, made when missing; `out` stays null when the
// host gives no library list, and APIERR_MEMFULL is answered when no memory is left for it.
int GetGeneratedLibraryFolder(HostHeapPtr<IO::Location>& out);

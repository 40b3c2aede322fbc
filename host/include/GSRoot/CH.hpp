// The host's conversion of 8-bit text into UTF-16 buffers.
#pragma once
#include "GSRoot/Definitions.hpp"

// Converts `sourceBytes` bytes of `source` in character code `code` into at most `targetUnits`
// units of `target`, and answers the units the whole conversion yields; with a null target it
// only counts. The last conversion is kept in the host's conversion cache, so that counting and
// then converting the same text converts it once. Throws GS::OutOfMemoryException when the
// cache cannot grow.
GSROOT_DLL_EXPORT Int32 CHANSI2Unicode(const char* source, Int32 sourceBytes, GS::UniChar* target, Int32 targetUnits,
                                       GS::CharacterCode code = GS::CC_Default);
// Frees the conversion cache.
GSROOT_DLL_EXPORT void CHReleaseConversionCache();
// Copies `source` into `dest` of `destSize` bytes, cut at a character boundary of `code` so that
// the copy and its terminating zero fit; answers the bytes copied, the terminator not counted.
GSROOT_DLL_EXPORT Int32 CHTruncate(const char* source, char* dest, Int32 destSize,
                                   GS::CharacterCode code = GS::CC_Default);

#include "GSRoot/CH.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "GSRoot/Exceptions.hpp"
#include "GSRoot/UniString.hpp"
#include "sim/Faults.hpp"
#include "sim/Host.hpp"
#include "sim/TextCodes.hpp"

namespace sim {

ConversionCache& TheConversionCache() {
  static ConversionCache cache;
  return cache;
}

static ResetHook clearCache([] { TheConversionCache() = ConversionCache{}; });

}  // namespace sim

Int32 CHANSI2Unicode(const char* source, Int32 sourceBytes, GS::UniChar* target, Int32 targetUnits,
                     GS::CharacterCode code) {
  if (source == nullptr || sourceBytes < 0) return 0;
  sim::ConversionCache& cache = sim::TheConversionCache();
  std::string bytes(source, static_cast<size_t>(sourceBytes));
  if (sim::TheFaults().Hit("CHANSI2Unicode") != NoError) throw GS::OutOfMemoryException();
  if (!cache.held || cache.code != code || cache.source != bytes) {
    cache.units = GS::DecodeText(bytes, code);
    cache.source = std::move(bytes);
    cache.code = code;
    cache.held = true;
    ++cache.conversions;
  }
  if (target != nullptr && targetUnits > 0) {
    size_t n = std::min(cache.units.size(), static_cast<size_t>(targetUnits));
    std::copy_n(cache.units.begin(), n, target);
  }
  return static_cast<Int32>(cache.units.size());
}

void CHReleaseConversionCache() { sim::TheConversionCache() = sim::ConversionCache{}; }

Int32 CHTruncate(const char* source, char* dest, Int32 destSize, GS::CharacterCode code) {
  if (dest == nullptr || destSize <= 0) return 0;
  if (source == nullptr) {
    dest[0] = '\0';
    return 0;
  }
  size_t length = std::strlen(source);
  if (length > size_t(destSize - 1)) {
    length = size_t(destSize - 1);
    // In UTF-8 a cut never leaves the lead bytes of a character without its continuation bytes.
    const bool utf8 = code == GS::CC_Default || code == GS::CC_UTF8;
    while (utf8 && length > 0 && (static_cast<unsigned char>(source[length]) & 0xC0) == 0x80) --length;
  }
  std::memcpy(dest, source, length);
  dest[length] = '\0';
  return Int32(length);
}

// Little-endian values from raw bytes.
#pragma once
#include <bit>
#include <cstring>

#include "GSRoot/Definitions.hpp"

inline UInt16 LoadU16(const char* bytes) {
  UInt16 value;
  // Copied with memcpy because a value inside a file buffer may start at an odd address; bytes 34
  // 12 give 0x1234 on either kind of host.
  std::memcpy(&value, bytes, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap16(value);
  return value;
}

inline UInt32 LoadU32(const char* bytes) {
  UInt32 value;
  std::memcpy(&value, bytes, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap32(value);
  return value;
}

// Reinterprets the bits without converting.
inline float LoadFloat(const char* bytes) { return std::bit_cast<float>(LoadU32(bytes)); }

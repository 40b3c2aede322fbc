// One 3DS chunk header and its extent, as absolute positions in the file bytes.
#pragma once
#include <string>

#include "GSRoot/Definitions.hpp"

struct Chunk3ds {
  static constexpr UInt64 HeaderSize = 6;

  bool valid = false;
  UInt16 id = 0;
  UInt32 size = 0;  // as stored, header included
  // 64-bit, so that start + size never wraps: a walk only goes forward.
  UInt64 start = 0;
  UInt64 dataStart = 0;
  UInt64 end = 0;
  UInt64 next = 0;

  // The chunk id's mnemonic, or "***UNKNOWN***".
  std::string GetName() const;
};

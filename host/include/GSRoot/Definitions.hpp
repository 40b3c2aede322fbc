// Basic types of the host's libraries.
#pragma once
#include <cstddef>
#include <cstdint>

#define GSROOT_DLL_EXPORT __attribute__((visibility("default")))

using Int8 = int8_t;
using UInt8 = uint8_t;
using Int16 = int16_t;
using UInt16 = uint16_t;
using Int32 = int32_t;
using UInt32 = uint32_t;
using Int64 = int64_t;
using UInt64 = uint64_t;
using GSErrCode = Int32;
using GSFlags = Int32;
using GSType = UInt32;
using GSSize = Int64;
using GSHandle = char**;
using GSPtr = char*;
using GSConstPtr = const char*;
using GSConstHandle = const char* const*;
using USize = UInt32;
using UIndex = UInt32;
using ULong = UInt32;

constexpr GSErrCode NoError = 0;

namespace GS {
using UniChar = char16_t;
using uchar_t = char16_t;
constexpr USize MaxUSize = 0xFFFFFFFFu;
constexpr UIndex MaxUIndex = 0xFFFFFFFFu;

// Character codes of the host's conversions. CC_Default is the system code, UTF-8 here.
enum CharacterCode : Int32 {
  CC_Default = 0,
  CC_System = 0,
  CC_UTF8 = 1,
  CC_WindowsLatin1 = 2,  // Windows code page 1252
  CC_Latin1 = 3,         // ISO 8859-1
  CC_UTF16 = 4
};
}  // namespace GS

// The host's file-layer result codes (families of 256 codes).
namespace IO {
constexpr GSErrCode LocationErrors = static_cast<GSErrCode>(0x81010000u);
constexpr GSErrCode FileErrors = static_cast<GSErrCode>(0x81010100u);
constexpr GSErrCode FolderErrors = static_cast<GSErrCode>(0x81010200u);
constexpr GSErrCode FileSystemErrors = static_cast<GSErrCode>(0x81010300u);
constexpr GSErrCode TreeEnumeratorErrors = static_cast<GSErrCode>(0x81010400u);
}  // namespace IO

// Records and types of the host's application interface that the add-on uses.
#pragma once
#include <cstring>
#include <functional>

#include "ACAPI/APIErrors.hpp"
#include "GSRoot/UniString.hpp"

using API_Context = void*;
using GSResModule = const void*;
using GSResID = Int32;

// Four-character selectors and section names, first letter in the highest byte.
constexpr GSType API_FourCC(const char (&code)[5]) {
  return (static_cast<GSType>(static_cast<unsigned char>(code[0])) << 24) |
         (static_cast<GSType>(static_cast<unsigned char>(code[1])) << 16) |
         (static_cast<GSType>(static_cast<unsigned char>(code[2])) << 8) |
         static_cast<GSType>(static_cast<unsigned char>(code[3]));
}

struct API_Guid {
  UInt32 time_low = 0;
  UInt16 time_mid = 0;
  UInt16 time_hi_and_version = 0;
  UInt8 clock_seq_hi_and_reserved = 0;
  UInt8 clock_seq_low = 0;
  UInt8 node[6] = {};
  bool operator==(const API_Guid& other) const { return std::memcmp(this, &other, sizeof(API_Guid)) == 0; }
  bool operator!=(const API_Guid& other) const { return !(*this == other); }
};
constexpr API_Guid APINULLGuid{};

enum API_AddonType : Int32 { APIAddon_DontRegister = 0, APIAddon_Normal = 1, APIAddon_Preload = 2 };

struct API_AddOnInfo {
  GS::UniString name;
  GS::UniString description;
};

struct API_EnvirParams {
  API_AddOnInfo addOnInfo;
};

struct API_MenuParams {
  Int16 menuResID = 0;  // the menu string list of the chosen item
  Int16 itemIndex = 0;
};

struct API_ApplicationInfo {
  Int32 serverApplication = 0;
  Int32 mainVersion = 0;
  Int32 releaseVersion = 0;
  Int32 buildNum = 0;
  GS::UniString language;  // the host's language code, such as "ENG" or "NOR"
  GS::UniString platform;
};

using APIMenuCommandProc = GSErrCode(const API_MenuParams* menuParams);

enum APIMenuCodeID : Int32 { MenuCode_UserDef = 0 };

// Plain data: element records hold coordinates in unions.
struct API_Coord {
  double x;
  double y;
};

// Guids as keys of the host's hash tables and sets.
template <>
struct std::hash<API_Guid> {
  size_t operator()(const API_Guid& guid) const noexcept {
    size_t value = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&guid);
    for (size_t i = 0; i < sizeof(API_Guid); ++i) value = value * 131 + bytes[i];
    return value;
  }
};

// The host's UTF-16 text.
#pragma once
#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

#include "GSRoot/Definitions.hpp"

namespace GS {

class GSROOT_DLL_EXPORT UniString {
public:
  // A converted narrow copy; lives as long as the object.
  class CStr {
  public:
    explicit CStr(std::string text) : text(std::move(text)) {}
    const char* Get() const { return text.c_str(); }
    USize GetLength() const { return static_cast<USize>(text.size()); }

  private:
    std::string text;
  };

  UniString() = default;
  UniString(const char* cStr, CharacterCode code = CC_Default);
  UniString(const char* cStr, USize byteCount, CharacterCode code);
  UniString(const UniChar* uStr);
  UniString(const UniChar* uStr, USize length);
  explicit UniString(std::u16string units) : units(std::move(units)) {}

  static UniString Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static UniString VPrintf(const char* format, va_list args);

  USize GetLength() const { return static_cast<USize>(units.size()); }
  bool IsEmpty() const { return units.empty(); }
  void Clear() { units.clear(); }
  UniChar operator[](UIndex index) const;
  UniChar GetLast() const;

  CStr ToCStr(UIndex from = 0, USize count = MaxUSize, CharacterCode code = CC_Default) const;
  const UniChar* ToUStr() const { return units.c_str(); }
  std::string ToUtf8() const { return ToCStr(0, MaxUSize, CC_UTF8).Get(); }
  const std::u16string& Units() const { return units; }

  UniString GetSubstring(UIndex from, USize length) const;
  UniString GetPrefix(USize length) const { return GetSubstring(0, length); }
  UniString GetSuffix(USize length) const;
  UIndex FindFirst(const UniString& what, UIndex from = 0) const;
  UIndex FindFirst(UniChar what, UIndex from = 0) const;
  UIndex FindLast(const UniString& what) const;
  UIndex FindLast(UniChar what) const;
  bool Contains(const UniString& what) const { return FindFirst(what) != MaxUIndex; }
  bool Contains(UniChar what) const { return FindFirst(what) != MaxUIndex; }
  bool BeginsWith(const UniString& prefix) const;
  bool EndsWith(const UniString& suffix) const;
  bool IsEqual(const UniString& other, bool caseInsensitive) const;

  UniString ToUpperCase() const;
  UniString ToLowerCase() const;
  void SetToUpperCase();
  void SetToLowerCase();
  USize ReplaceAll(const UniString& what, const UniString& with);
  void Trim();
  void Delete(UIndex from, USize count);
  void Insert(UIndex at, const UniString& text);

  UniString& Append(const UniString& text);
  UniString& operator+=(const UniString& text) { return Append(text); }
  UniString& operator+=(UniChar c);
  friend UniString operator+(UniString left, const UniString& right) { return left.Append(right); }

  bool operator==(const UniString& other) const { return units == other.units; }
  bool operator!=(const UniString& other) const { return units != other.units; }
  bool operator<(const UniString& other) const { return units < other.units; }

private:
  std::u16string units;
};

// Character conversions of the host, used by the strings and by callers that convert buffers.
GSROOT_DLL_EXPORT std::u16string DecodeText(std::string_view bytes, CharacterCode code);
GSROOT_DLL_EXPORT std::string EncodeText(std::u16string_view units, CharacterCode code);
GSROOT_DLL_EXPORT UniChar ToUpperChar(UniChar c);
GSROOT_DLL_EXPORT UniChar ToLowerChar(UniChar c);

extern GSROOT_DLL_EXPORT const UniString EOL;

}  // namespace GS

template <>
struct std::hash<GS::UniString> {
  size_t operator()(const GS::UniString& s) const noexcept { return std::hash<std::u16string>()(s.Units()); }
};

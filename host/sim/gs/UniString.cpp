#include "GSRoot/UniString.hpp"

#include <cstdio>
#include <cstring>
#include <vector>

#include "GSRoot/Exceptions.hpp"

namespace GS {

const UniString EOL("\n");

UniString::UniString(const char* cStr, CharacterCode code) {
  if (cStr != nullptr) units = DecodeText(cStr, code);
}

UniString::UniString(const char* cStr, USize byteCount, CharacterCode code) {
  if (cStr != nullptr) units = DecodeText(std::string_view(cStr, byteCount), code);
}

UniString::UniString(const UniChar* uStr) {
  if (uStr != nullptr) units = uStr;
}

UniString::UniString(const UniChar* uStr, USize length) {
  if (uStr != nullptr) units.assign(uStr, length);
}

UniString UniString::VPrintf(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (size < 0) return UniString(format);
  std::vector<char> buffer(static_cast<size_t>(size) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  return UniString(buffer.data(), CC_UTF8);
}

UniString UniString::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  UniString result = VPrintf(format, args);
  va_end(args);
  return result;
}

UniChar UniString::operator[](UIndex index) const {
  if (index >= units.size()) throw IndexOutOfRangeException();
  return units[index];
}

UniChar UniString::GetLast() const {
  if (units.empty()) throw IndexOutOfRangeException();
  return units.back();
}

UniString::CStr UniString::ToCStr(UIndex from, USize count, CharacterCode code) const {
  if (from > units.size()) throw IndexOutOfRangeException();
  std::u16string_view view(units);
  return CStr(EncodeText(view.substr(from, count), code));
}

UniString UniString::GetSubstring(UIndex from, USize length) const {
  if (from > units.size()) throw IndexOutOfRangeException();
  return UniString(units.substr(from, length));
}

UniString UniString::GetSuffix(USize length) const {
  if (length > units.size()) throw IndexOutOfRangeException();
  return UniString(units.substr(units.size() - length));
}

UIndex UniString::FindFirst(const UniString& what, UIndex from) const {
  size_t at = units.find(what.units, from);
  return at == std::u16string::npos ? MaxUIndex : static_cast<UIndex>(at);
}

UIndex UniString::FindFirst(UniChar what, UIndex from) const {
  size_t at = units.find(what, from);
  return at == std::u16string::npos ? MaxUIndex : static_cast<UIndex>(at);
}

UIndex UniString::FindLast(const UniString& what) const {
  size_t at = units.rfind(what.units);
  return at == std::u16string::npos ? MaxUIndex : static_cast<UIndex>(at);
}

UIndex UniString::FindLast(UniChar what) const {
  size_t at = units.rfind(what);
  return at == std::u16string::npos ? MaxUIndex : static_cast<UIndex>(at);
}

bool UniString::BeginsWith(const UniString& prefix) const {
  return units.size() >= prefix.units.size() && units.compare(0, prefix.units.size(), prefix.units) == 0;
}

bool UniString::EndsWith(const UniString& suffix) const {
  return units.size() >= suffix.units.size() &&
         units.compare(units.size() - suffix.units.size(), suffix.units.size(), suffix.units) == 0;
}

bool UniString::IsEqual(const UniString& other, bool caseInsensitive) const {
  if (!caseInsensitive) return units == other.units;
  return ToUpperCase().units == other.ToUpperCase().units;
}

UniString UniString::ToUpperCase() const {
  UniString copy(*this);
  copy.SetToUpperCase();
  return copy;
}

UniString UniString::ToLowerCase() const {
  UniString copy(*this);
  copy.SetToLowerCase();
  return copy;
}

void UniString::SetToUpperCase() {
  for (auto& c : units) c = ToUpperChar(c);
}

void UniString::SetToLowerCase() {
  for (auto& c : units) c = ToLowerChar(c);
}

USize UniString::ReplaceAll(const UniString& what, const UniString& with) {
  if (what.units.empty()) return 0;
  USize count = 0;
  std::u16string result;
  size_t at = 0;
  for (size_t found; (found = units.find(what.units, at)) != std::u16string::npos; at = found + what.units.size()) {
    result.append(units, at, found - at);
    result.append(with.units);
    ++count;
  }
  result.append(units, at, std::u16string::npos);
  units = std::move(result);
  return count;
}

void UniString::Trim() {
  auto isSpace = [](UniChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0; };
  size_t first = 0;
  while (first < units.size() && isSpace(units[first])) ++first;
  size_t last = units.size();
  while (last > first && isSpace(units[last - 1])) --last;
  units = units.substr(first, last - first);
}

void UniString::Delete(UIndex from, USize count) {
  if (from > units.size()) throw IndexOutOfRangeException();
  units.erase(from, count);
}

void UniString::Insert(UIndex at, const UniString& text) {
  if (at > units.size()) throw IndexOutOfRangeException();
  units.insert(at, text.units);
}

UniString& UniString::Append(const UniString& text) {
  units += text.units;
  return *this;
}

UniString& UniString::operator+=(UniChar c) {
  units.push_back(c);
  return *this;
}

}  // namespace GS

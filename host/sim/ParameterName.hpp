// A parameter's name as its record holds it: 32 bytes, zero after the name. Every placed object
// repeats its part's few names, so each distinct name is kept once for the run and a parameter
// holds a pointer to it rather than the 32 bytes.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace sim {

class ParameterName {
public:
  static constexpr size_t kBytes = 32;

  ParameterName();  // all zero
  // The record's bytes as they stand, all kBytes of them.
  static ParameterName FromBytes(const char* bytes);
  // The text's first kBytes - 1 bytes, the rest zero.
  static ParameterName FromText(std::string_view text);

  // kBytes bytes and a zero after them, so the name reads as a C string even when it fills them.
  const char* Bytes() const { return bytes_; }
  operator const char*() const { return bytes_; }
  operator std::string() const { return bytes_; }

  // By the name, the bytes up to its first zero.
  friend bool operator==(const ParameterName& a, const char* b) { return std::string_view(a.bytes_) == b; }
  friend bool operator==(const ParameterName& a, const std::string& b) { return std::string_view(a.bytes_) == b; }

private:
  explicit ParameterName(const char* interned) : bytes_(interned) {}
  const char* bytes_;
};

}  // namespace sim

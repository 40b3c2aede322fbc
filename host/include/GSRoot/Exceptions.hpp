// Exceptions thrown by the host's containers and conversions.
#pragma once
#include <stdexcept>
#include <string>

namespace GS {
class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& what) : std::runtime_error(what) {}
};
class OutOfMemoryException : public Exception {
public:
  OutOfMemoryException() : Exception("out of memory") {}
};
class IndexOutOfRangeException : public Exception {
public:
  IndexOutOfRangeException() : Exception("index out of range") {}
};
class ItemNotFoundException : public Exception {
public:
  ItemNotFoundException() : Exception("item not found") {}
};
class IllegalArgumentException : public Exception {
public:
  explicit IllegalArgumentException(const std::string& what) : Exception(what) {}
};
}  // namespace GS

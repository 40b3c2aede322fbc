// The process's console code pages, switched to UTF-8 while the add-on works.
// Linux consoles have no code pages: the layer keeps the two values itself, so the calls
// keep their order and their effect, and tests can see both.
#pragma once
#include <string>
#include <vector>

#include "GSRoot/Definitions.hpp"

namespace OS {

constexpr UInt32 CodePageUtf8 = 65001;

UInt32 GetConsoleCP();
UInt32 GetConsoleOutputCP();
bool IsValidCodePage(UInt32 codePage);
bool SetConsoleCP(UInt32 codePage);
bool SetConsoleOutputCP(UInt32 codePage);

struct ConsoleState {
  UInt32 input = 437;
  UInt32 output = 437;
  bool utf8Valid = true;
  std::vector<std::string> calls;  // "SetConsoleCP 65001", ... in order
};
ConsoleState& Console();

}  // namespace OS

// Remembers both code pages, sets them to UTF-8 when that code page is valid, and puts
// the remembered ones back when it goes out of scope.
class Utf8ConsoleScope {
public:
  Utf8ConsoleScope();
  ~Utf8ConsoleScope();
  Utf8ConsoleScope(const Utf8ConsoleScope&) = delete;
  Utf8ConsoleScope& operator=(const Utf8ConsoleScope&) = delete;

private:
  UInt32 input;
  UInt32 output;
};

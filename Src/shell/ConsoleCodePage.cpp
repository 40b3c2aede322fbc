/*
 * Keeps two code page numbers in one process-wide state, and a scope object that switches them and
 * restores them.
 */
#include "shell/ConsoleCodePage.hpp"

namespace OS {

ConsoleState& Console() {
  static ConsoleState state;
  return state;
}

UInt32 GetConsoleCP() { return Console().input; }
UInt32 GetConsoleOutputCP() { return Console().output; }

// Only UTF-8 can be invalid, by the utf8Valid switch.
bool IsValidCodePage(UInt32 codePage) { return codePage != CodePageUtf8 || Console().utf8Valid; }

bool SetConsoleCP(UInt32 codePage) {
  Console().calls.push_back("SetConsoleCP " + std::to_string(codePage));
  Console().input = codePage;
  return true;
}

bool SetConsoleOutputCP(UInt32 codePage) {
  Console().calls.push_back("SetConsoleOutputCP " + std::to_string(codePage));
  Console().output = codePage;
  return true;
}

}  // namespace OS

Utf8ConsoleScope::Utf8ConsoleScope() : input(OS::GetConsoleCP()), output(OS::GetConsoleOutputCP()) {
  if (OS::IsValidCodePage(OS::CodePageUtf8)) {
    OS::SetConsoleCP(OS::CodePageUtf8);
    OS::SetConsoleOutputCP(OS::CodePageUtf8);
  }
}

Utf8ConsoleScope::~Utf8ConsoleScope() {
  // Restores even when the constructor changed nothing, so these two calls are logged for every
  // scope.
  OS::SetConsoleCP(input);
  OS::SetConsoleOutputCP(output);
}

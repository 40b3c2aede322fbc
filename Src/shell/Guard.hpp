// Nothing thrown may cross into the host: callbacks run their bodies through this guard,
// which reports what was thrown and answers `onThrow`.
#pragma once
#include <exception>

#include "shell/Report.hpp"

template <class Result, class Body>
Result GuardHostCallback(const char* where, Result onThrow, Body&& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    ReportMessage("Tundrel / %s# exception: %s", where, e.what());
  } catch (...) {
    ReportMessage("Tundrel / %s# unknown exception", where);
  }
  return onThrow;
}

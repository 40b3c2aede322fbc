// Fault injection: any host operation can fail with a chosen code at its Nth call from now.
#pragma once
#include <functional>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "GSRoot/Definitions.hpp"

namespace sim {

class Faults {
public:
  // Call `nth` (1 = the next one) of `operation` fails with `code`; a persistent fault fails every call from then on.
  void FailAt(std::string_view operation, int nth, GSErrCode code, bool persistent = false);
  // Call `nth` of `operation` throws a GS::Exception, as the host's own code can.
  void ThrowAt(std::string_view operation, int nth);
  // Counts one call of `operation` and answers the code it must fail with, or NoError;
  // throws when the plan says so. Once an operation is known, a call allocates nothing.
  GSErrCode Hit(std::string_view operation);
  int Calls(std::string_view operation) const;
  // `watch` runs at every call of `operation` from now, with the call's number, before the call
  // is answered: a test sees the host as each call finds it, and can change it there.
  void Watch(std::string_view operation, std::function<void(int nth)> watch);
  // From now every operation counted is also listed, in the order called (a long run lists many).
  void RecordOrder() { recording = true; }
  const std::vector<std::string>& Order() const { return order; }
  // Every operation called or planned since the last Clear, with its count: what a fault sweep goes through.
  std::map<std::string, int> Counted() const;
  void Clear();

private:
  struct Plan {
    int failAt = 0;  // absolute call number of the first failing call
    GSErrCode code = NoError;
    bool persistent = false;
    bool throws = false;
  };
  struct Operation {
    int calls = 0;
    bool planned = false;
    Plan plan;
    // A list: a watch that adds another leaves the running one where it is.
    std::list<std::function<void(int)>> watches;
  };
  Operation& Known(std::string_view operation);
  // Found by a view of the name: no string is made per call.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, Operation, NameHash, std::equal_to<>> operations;
  std::vector<std::string> order;
  bool recording = false;
};

Faults& TheFaults();

}  // namespace sim

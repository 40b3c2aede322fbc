#include "sim/Faults.hpp"

#include "GSRoot/Exceptions.hpp"

#include "sim/Host.hpp"

namespace sim {

void Faults::FailAt(const std::string& operation, int nth, GSErrCode code, bool persistent) {
  plans[operation] = Plan{calls[operation] + nth, code, persistent};
}

void Faults::ThrowAt(const std::string& operation, int nth) {
  plans[operation] = Plan{calls[operation] + nth, NoError, false, true};
}

GSErrCode Faults::Hit(const std::string& operation) {
  int call = ++calls[operation];
  if (recording) order.push_back(operation);
  if (auto watched = watches.find(operation); watched != watches.end()) {
    // A watch may add another; the copy keeps this round to the ones there now.
    std::vector<std::function<void(int)>> now = watched->second;
    for (const auto& watch : now) watch(call);
  }
  auto it = plans.find(operation);
  if (it == plans.end()) return NoError;
  const Plan& plan = it->second;
  if (call != plan.failAt && !(plan.persistent && call > plan.failAt)) return NoError;
  if (plan.throws) throw GS::Exception("injected failure of " + operation);
  return plan.code;
}

int Faults::Calls(const std::string& operation) const {
  auto it = calls.find(operation);
  return it == calls.end() ? 0 : it->second;
}

void Faults::Watch(const std::string& operation, std::function<void(int nth)> watch) {
  watches[operation].push_back(std::move(watch));
}

void Faults::Clear() {
  calls.clear();
  plans.clear();
  watches.clear();
  order.clear();
  recording = false;
}

Faults& TheFaults() {
  static Faults faults;
  return faults;
}

static ResetHook clearFaults([] { TheFaults().Clear(); });

}  // namespace sim

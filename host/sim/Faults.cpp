/*
 * Counts the calls of each named operation and decides whether a call is to fail. FailAt and
 * ThrowAt store a plan in the operation's entry; Hit counts the call, runs the watches and then
 * answers from the plan. A reset drops plans, watches and counts alike.
 */
#include "sim/Faults.hpp"

#include "GSRoot/Exceptions.hpp"

#include "sim/Host.hpp"

namespace sim {

Faults::Operation& Faults::Known(std::string_view operation) {
  auto it = operations.find(operation);
  if (it == operations.end()) it = operations.emplace(std::string(operation), Operation()).first;
  return it->second;
}

void Faults::FailAt(std::string_view operation, int nth, GSErrCode code, bool persistent) {
  Operation& known = Known(operation);
  known.planned = true;
  // Stored as an absolute number: after 4 calls, nth 2 plans call 6. A later plan replaces this
  // one.
  known.plan = Plan{known.calls + nth, code, persistent};
}

void Faults::ThrowAt(std::string_view operation, int nth) {
  Operation& known = Known(operation);
  known.planned = true;
  known.plan = Plan{known.calls + nth, NoError, false, true};
}

GSErrCode Faults::Hit(std::string_view operation) {
  Operation& known = Known(operation);
  const int call = ++known.calls;
  if (recording) order.emplace_back(operation);
  // A watch may add another; this round runs the ones there now.
  auto watch = known.watches.begin();
  for (size_t now = known.watches.size(); now > 0; --now, ++watch) (*watch)(call);
  if (!known.planned) return NoError;
  const Plan& plan = known.plan;
  // Planned at 6, a one-time plan fails call 6 alone, a persistent one also 7, 8 and on.
  if (call != plan.failAt && !(plan.persistent && call > plan.failAt)) return NoError;
  if (plan.throws) throw GS::Exception("injected failure of " + std::string(operation));
  return plan.code;
}

int Faults::Calls(std::string_view operation) const {
  // An unknown name gives 0 and gets no entry, so asking does not add it to Counted.
  auto it = operations.find(operation);
  return it == operations.end() ? 0 : it->second.calls;
}

void Faults::Watch(std::string_view operation, std::function<void(int nth)> watch) {
  Known(operation).watches.push_back(std::move(watch));
}

std::map<std::string, int> Faults::Counted() const {
  std::map<std::string, int> counted;
  for (const auto& [name, known] : operations) counted.emplace(name, known.calls);
  return counted;
}

void Faults::Clear() {
  operations.clear();
  order.clear();
  recording = false;
}

Faults& TheFaults() {
  static Faults faults;
  return faults;
}

static ResetHook clearFaults([] { TheFaults().Clear(); });

}  // namespace sim

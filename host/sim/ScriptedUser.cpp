/*
 * Plays the session's user from a queue of JSON steps. Load appends to the queue and Take consumes
 * it from the front as the host opens things. The first mismatch is kept as the error, after which
 * Take refuses until Clear. Callers share the one user from TheUser, which a reset hook clears.
 */
#include "sim/ScriptedUser.hpp"

#include "sim/Host.hpp"

namespace sim {

std::string StepKind(const nlohmann::json& step) {
  // With several keys the alphabetically first one counts, since nlohmann::json sorts object keys.
  return step.is_object() && !step.empty() ? step.begin().key() : std::string();
}

void ScriptedUser::Load(const nlohmann::json& list) {
  for (const auto& step : list) steps.push_back(step);
}

std::string ScriptedUser::NextKind() const { return steps.empty() ? std::string() : StepKind(steps.front()); }

bool IsOptionalStep(const nlohmann::json& step) {
  if (!step.is_object() || step.empty()) return false;
  const nlohmann::json& body = step.begin().value();
  return body.is_object() && body.value("optional", false);
}

bool ScriptedUser::Take(const std::string& kind, const std::string& what, nlohmann::json* step) {
  if (Failed()) return false;
  // An optional answer is for something that may not open: passed over when something else does.
  while (!steps.empty() && NextKind() != kind && IsOptionalStep(steps.front())) steps.pop_front();
  // Tested after the loop above, which may itself have emptied the queue; steps it passed over
  // stay dropped even when Take then fails.
  if (steps.empty()) {
    Fail(what + " opened, but the script has no step left for it");
    return false;
  }
  if (NextKind() != kind) {
    Fail(what + " opened, but the script's next step is " + steps.front().dump());
    return false;
  }
  *step = steps.front();
  steps.pop_front();
  return true;
}

void ScriptedUser::Fail(const std::string& message) {
  if (error.empty()) error = message;
}

void ScriptedUser::Clear() {
  steps.clear();
  error.clear();
}

ScriptedUser& TheUser() {
  static ScriptedUser user;
  return user;
}

static ResetHook clearUser([] { TheUser().Clear(); });

}  // namespace sim

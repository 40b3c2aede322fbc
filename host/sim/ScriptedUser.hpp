// The user of a session: what happens at each menu command, dialog, alert and file chooser, in order.
// A step is a JSON object whose one key names its kind ("menu", "dialog", "alert", "file", ...).
#pragma once
#include <deque>
#include <string>

#include <nlohmann/json.hpp>

namespace sim {

class ScriptedUser {
public:
  void Load(const nlohmann::json& steps);
  void Push(const nlohmann::json& step) { steps.push_back(step); }
  bool IsEmpty() const { return steps.empty(); }
  // The kind of the next step, empty when none is left.
  std::string NextKind() const;
  // Takes the next step when it is of `kind`; otherwise the session fails, naming what opened.
  bool Take(const std::string& kind, const std::string& what, nlohmann::json* step);
  // A failed session: the first error is kept; the host stops at the next command.
  void Fail(const std::string& message);
  bool Failed() const { return !error.empty(); }
  const std::string& Error() const { return error; }
  void Clear();

private:
  std::deque<nlohmann::json> steps;
  std::string error;
};
ScriptedUser& TheUser();

std::string StepKind(const nlohmann::json& step);
// A step whose body says "optional": true answers something that may not open.
bool IsOptionalStep(const nlohmann::json& step);

}  // namespace sim

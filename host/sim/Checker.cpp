/*
 * Keeps two shared records, the contract violations and the undo history, and writes both into the
 * project. RequireUndoStep files a violation when no step is open, while NoteInUndoStep lists an
 * element in the latest step, which must exist by then. A reset empties both records.
 */
#include "sim/Checker.hpp"

#include <algorithm>
#include <string>

#include "sim/Elements.hpp"
#include "sim/Host.hpp"

namespace sim {

std::vector<ContractViolation>& TheViolations() {
  static std::vector<ContractViolation> violations;
  return violations;
}

std::vector<ContractViolation> TakeViolations() {
  std::vector<ContractViolation> taken;
  // The swap leaves the shared list empty, so each violation is taken once.
  taken.swap(TheViolations());
  return taken;
}

void RecordViolation(const std::string& operation, GSErrCode code, const std::string& detail) {
  TheViolations().push_back({operation, code, detail});
}

UndoHistory& TheUndo() {
  static UndoHistory history;
  return history;
}

GSErrCode RequireUndoStep(const char* operation) {
  if (TheUndo().open) return NoError;
  RecordViolation(operation, APIERR_NEEDSUNDOSCOPE, "called outside an undoable step");
  return APIERR_NEEDSUNDOSCOPE;
}

void NoteInUndoStep(const API_Guid& guid) {
  const size_t place = TheElements().PlaceOf(guid);
  if (place == ElementStore::None) return;
  UndoStep& step = TheUndo().steps.back();
  // Growth at least doubles the size, so noting many elements in turn seldom copies the bits: with
  // 8 places held, place 8 makes it 16 and place 100 makes it 101.
  if (place >= step.noted.size()) step.noted.resize(std::max(place + 1, 2 * step.noted.size()));
  if (step.noted[place]) return;
  step.noted[place] = true;
  step.elements.push_back(guid);
}

// Every element's guid is written into the project, so its text is made by hand rather than formatted.
std::string GuidText(const API_Guid& g) {
  static const char* const hex = "0123456789ABCDEF";
  // The four dashes are in place from the start, so each ++at below steps over one: 8+4+4+4+12
  // digits and 4 dashes make 36. The store's first element reads
  // 00000001-7E1D-4000-8000-000000000000.
  std::string text(36, '-');
  size_t at = 0;
  const auto put = [&](unsigned value, int digits) {
    for (int d = digits - 1; d >= 0; --d) text[at++] = hex[(value >> (4 * d)) & 15];
  };
  put(g.time_low, 8);
  ++at;
  put(g.time_mid, 4);
  ++at;
  put(g.time_hi_and_version, 4);
  ++at;
  put(g.clock_seq_hi_and_reserved, 2);
  put(g.clock_seq_low, 2);
  ++at;
  for (UInt8 byte : g.node) put(byte, 2);
  return text;
}

bool CheckMemoryLeftSince(const std::string& operation, MemoryMark mark) {
  const std::vector<LiveAllocation> left = ListLeftSince(mark);
  if (left.empty()) return true;
  // No host call was refused here, so the code is NoError and the detail tells what is left.
  RecordViolation(operation, NoError, "host memory not released: " + AllocationsText(left));
  return false;
}

namespace {

// Written as it is walked: a large import's step names every element it made.
void WriteUndoSteps(JsonOut& out) {
  out.BeginArray();
  for (const UndoStep& step : TheUndo().steps) {
    out.BeginObject();
    out.Key("elements").Items(step.elements.size(),
                              [&step](JsonOut& guid, size_t i) { guid.Put(GuidText(step.elements[i])); });
    out.Field("result", step.result);
    out.Field("title", step.title);
    out.EndObject();
  }
  out.EndArray();
}

nlohmann::json ViolationsJson() {
  nlohmann::json violations = nlohmann::json::array();
  for (const ContractViolation& v : TheViolations())
    violations.push_back({{"operation", v.operation}, {"code", v.code}, {"detail", v.detail}});
  return violations;
}

}  // namespace

static ResetHook clearChecker([] {
  TheViolations().clear();
  // A fresh history also closes a step left open, so RequireUndoStep refuses again until another
  // one opens.
  TheUndo() = UndoHistory{};
});
static ProjectSection undoSection("undo_steps", WriteUndoSteps);
static ProjectSection violationsSection("contract_violations", ViolationsJson);

}  // namespace sim

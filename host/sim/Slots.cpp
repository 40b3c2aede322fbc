/*
 * Keeps the registered functions by name and, separately, the names that are emptied, so emptying
 * a slot hides its function without forgetting it. FunctionTable and HandedSlot apply the same
 * rule, one for the whole table and one for a single name.
 */
#include "sim/Slots.hpp"

#include <map>
#include <set>
#include <vector>

#include "sim/Host.hpp"

namespace sim {
namespace {

struct SlotTable {
  std::map<std::string, void*> registered;
  std::set<std::string> emptied;
  std::vector<API_FunctionSlot> handed;
  API_FunctionTable table{0, nullptr};
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

void RegisterSlot(const char* name, void* function) { Table().registered[name] = function; }

const API_FunctionTable* FunctionTable() {
  SlotTable& t = Table();
  t.handed.clear();
  for (const auto& [name, function] : t.registered) {
    if (t.emptied.count(name) == 0) t.handed.push_back({name.c_str(), function});
  }
  // Set after the last push_back, which may move the entries; the next FunctionTable call rebuilds
  // this same table.
  t.table = {static_cast<UInt32>(t.handed.size()), t.handed.data()};
  return &t.table;
}

void EmptySlot(const std::string& name) { Table().emptied.insert(name); }
void RestoreSlots() { Table().emptied.clear(); }

void* HandedSlot(const std::string& name) {
  SlotTable& t = Table();
  auto it = t.registered.find(name);
  return it == t.registered.end() || t.emptied.count(name) != 0 ? nullptr : it->second;
}

static ResetHook restoreSlots([] { RestoreSlots(); });

}  // namespace sim

// The two exports of the add-on and the callbacks' guard until the host's table has arrived.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ACAPI/AddOnEntry.hpp"
#include "Kit.hpp"

namespace {

// Every call through the table looks its slot up by name: by a view of it, so that no string is made.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct KitState {
  bool ready = false;
  API_Context context = nullptr;
  std::unordered_map<std::string, void*, NameHash, std::equal_to<>> slots;
};

KitState& State() {
  static KitState state;
  return state;
}

API_AddonType CheckEnvironmentEntry(API_EnvirParams* envir) {
  if (!State().ready) return APIAddon_DontRegister;
  return CheckEnvironment(envir);
}

GSErrCode RegisterInterfaceEntry() {
  if (!State().ready) return APIERR_GENERAL;
  return RegisterInterface();
}

GSErrCode InitializeEntry(API_Context context) {
  if (!State().ready) return APIERR_GENERAL;
  State().context = context;
  return Initialize();
}

GSErrCode FreeDataEntry() {
  if (!State().ready) return APIERR_GENERAL;
  GSErrCode result = FreeData();
  State().context = nullptr;
  return result;
}

}  // namespace

namespace ACAPIKit {

bool IsReady() { return State().ready; }
API_Context Context() { return State().context; }

void* FindSlot(const char* name) {
  auto it = State().slots.find(std::string_view(name));
  return it == State().slots.end() ? nullptr : it->second;
}

}  // namespace ACAPIKit

extern "C" {

__attribute__((visibility("default"))) GSErrCode GetExportedFuncAddrs(API_ExportedFuncs* exported) {
  if (exported == nullptr) return APIERR_BADPARS;
  exported->interfaceVersion = API_InterfaceVersion;
  exported->checkEnvironment = CheckEnvironmentEntry;
  exported->registerInterface = RegisterInterfaceEntry;
  exported->initialize = InitializeEntry;
  exported->freeData = FreeDataEntry;
  exported->hostVersion = API_HostVersion;
  return NoError;
}

__attribute__((visibility("default"))) GSErrCode SetImportedFuncAddrs(const API_FunctionTable* table) {
  if (table == nullptr) return APIERR_BADPARS;
  KitState& state = State();
  state.slots.clear();
  for (UInt32 i = 0; i < table->count; ++i) {
    const API_FunctionSlot& slot = table->slots[i];
    if (slot.name != nullptr && slot.function != nullptr) state.slots[slot.name] = slot.function;
  }
  state.ready = true;
  return NoError;
}
}

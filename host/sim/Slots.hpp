// The host's side of the function table: every implemented operation registers its slot here.
#pragma once
#include <string>
#include <type_traits>

#include "ACAPI/Exports.hpp"
#include "ACAPI/Slots.hpp"
#include "sim/Faults.hpp"

namespace sim {

void RegisterSlot(const char* name, void* function);
// The table as the host hands it to an add-on; emptied slots are left out.
const API_FunctionTable* FunctionTable();
void EmptySlot(const std::string& name);
void RestoreSlots();
// A slot's function as the table hands it, null when emptied or never registered.
void* HandedSlot(const std::string& name);

template <class Slot, auto Impl, class Fn = typename Slot::Fn>
struct SlotRegistrar;

// Each slot checks the fault plan of its operation before doing anything.
template <class Slot, auto Impl, class R, class... Args>
struct SlotRegistrar<Slot, Impl, R(Args...)> {
  static R Entry(Args... args) {
    if constexpr (std::is_same_v<R, GSErrCode>) {
      if (GSErrCode injected = TheFaults().Hit(Slot::name); injected != NoError) return injected;
    }
    return Impl(args...);
  }
  SlotRegistrar() { RegisterSlot(Slot::name, reinterpret_cast<void*>(&Entry)); }
};

// Calls the host through its table, as the host's own add-ons do.
template <class Slot, class... Args>
GSErrCode CallHost(Args&&... args) {
  auto* fn = reinterpret_cast<typename Slot::Fn*>(HandedSlot(Slot::name));
  return fn ? fn(nullptr, std::forward<Args>(args)...) : APIERR_NOTSUPPORTED;
}

}  // namespace sim

#define SIM_SLOT(NAME, IMPL) static sim::SlotRegistrar<NAME##_Slot, IMPL> NAME##_registrar;

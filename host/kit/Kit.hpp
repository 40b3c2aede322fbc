// The add-on side of the function table: the copy taken at the handshake and the calls through it.
#pragma once
#include "ACAPI/Exports.hpp"
#include "ACAPI/Slots.hpp"

namespace ACAPIKit {

bool IsReady();
API_Context Context();
void* FindSlot(const char* name);

template <class Slot>
typename Slot::Fn* Find() {
  return reinterpret_cast<typename Slot::Fn*>(FindSlot(Slot::name));
}

// Calls a slot that answers a result code; an empty slot answers APIERR_NOTSUPPORTED.
template <class Slot, class... Args>
GSErrCode Call(Args&&... args) {
  auto* fn = Find<Slot>();
  return fn ? fn(Context(), std::forward<Args>(args)...) : APIERR_NOTSUPPORTED;
}

}  // namespace ACAPIKit

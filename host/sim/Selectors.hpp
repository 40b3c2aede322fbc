// Requests of the three selector slots, each registered under its selector and the
// operation's name (the name that fault plans use).
#pragma once
#include <string>

#include "GSRoot/Definitions.hpp"

namespace sim {

enum class SelectorSlot { Environment, Interface, Utility };
using SelectorHandler = GSErrCode (*)(void* par1, void* par2, void* par3);

struct SelectorRegistrar {
  SelectorRegistrar(SelectorSlot slot, GSType selector, const char* operation, SelectorHandler handler);
};
// An unknown selector answers APIERR_BADID.
GSErrCode DispatchSelector(SelectorSlot slot, GSType selector, void* par1, void* par2, void* par3);

}  // namespace sim

#define SIM_SELECTOR(SLOT, SELECTOR, OPERATION, HANDLER)                                       \
  static sim::SelectorRegistrar OPERATION##_selector(sim::SelectorSlot::SLOT, SELECTOR, #OPERATION, \
                                                     HANDLER);

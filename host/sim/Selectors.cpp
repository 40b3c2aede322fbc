/*
 * Maps a slot and selector to a named handler. SelectorRegistrar objects fill the map, and
 * DispatchSelector looks a request up, gives the fault plan a chance to answer under the
 * operation's name, and only then runs the handler.
 */
#include "sim/Selectors.hpp"

#include <map>
#include <tuple>

#include "ACAPI/APIErrors.hpp"
#include "sim/Faults.hpp"

namespace sim {
namespace {

struct Registered {
  std::string operation;
  SelectorHandler handler;
};

std::map<std::pair<SelectorSlot, GSType>, Registered>& Handlers() {
  // Built on first use, so registrars in other source files can fill it during static
  // initialization whatever their order.
  static std::map<std::pair<SelectorSlot, GSType>, Registered> handlers;
  return handlers;
}

}  // namespace

SelectorRegistrar::SelectorRegistrar(SelectorSlot slot, GSType selector, const char* operation,
                                     SelectorHandler handler) {
  Handlers()[{slot, selector}] = Registered{operation, handler};
}

GSErrCode DispatchSelector(SelectorSlot slot, GSType selector, void* par1, void* par2, void* par3) {
  auto it = Handlers().find({slot, selector});
  if (it == Handlers().end()) return APIERR_BADID;
  if (GSErrCode injected = TheFaults().Hit(it->second.operation); injected != NoError) return injected;
  return it->second.handler(par1, par2, par3);
}

}  // namespace sim

// Parameter lists for commands of other add-ons, and the call that runs such a command.
#include "ACAPI/AddOnCommands.hpp"

#include <cstring>

#include "sim/AddOnCommands.hpp"
#include "sim/Selectors.hpp"
#include "sim/Slots.hpp"

namespace sim {
namespace {

constexpr size_t MaxNameBytes = 64;

// Hands the new list's handle back through par1; a null handle is reported as lack of memory.
GSErrCode InitCommandParameters(void* par1, void*, void*) {
  auto* params = static_cast<GSHandle*>(par1);
  if (params == nullptr) return APIERR_BADPARS;
  *params = TheCommandParameterLists().New();
  return *params == nullptr ? APIERR_MEMFULL : NoError;
}

// The parameter is checked and copied into an item of its own first, so a refused one leaves the
// list as it was.
GSErrCode AddCommandParameter(void* par1, void* par2, void*) {
  CommandParameterList* list = TheCommandParameterLists().Find(static_cast<GSHandle>(par1));
  const auto* parameter = static_cast<const API_MDCLParameter*>(par2);
  if (list == nullptr || parameter == nullptr || parameter->name == nullptr) return APIERR_BADPARS;
  const size_t nameBytes = strnlen(parameter->name, MaxNameBytes);
  // strnlen stops at 64, so 64 means no terminator was found in that range: names of 1 to 63 bytes
  // pass.
  if (nameBytes == 0 || nameBytes == MaxNameBytes) return APIERR_BADNAME;
  CommandParameter item;
  item.name.assign(parameter->name, nameBytes);
  item.type = parameter->type;
  switch (parameter->type) {
    case MDCLPar_string:
      if (parameter->string_par == nullptr) return APIERR_BADPARS;
      item.text = parameter->string_par;
      break;
    case MDCLPar_int: item.intValue = parameter->int_par; break;
    case MDCLPar_bool: item.boolValue = parameter->bool_par; break;
    case MDCLPar_float: item.floatValue = parameter->float_par; break;
    default: return APIERR_BADPARS;
  }
  // A name already present has its item replaced in place, so the indices of the others do not
  // shift.
  if (CommandParameter* existing = list->Find(item.name)) {
    *existing = std::move(item);
  } else {
    list->items.push_back(std::move(item));
  }
  return NoError;
}

// Looks the parameter up by name when one is given, otherwise by its index, and fills in the
// caller's struct.
GSErrCode GetCommandParameter(void* par1, void* par2, void*) {
  CommandParameterList* list = TheCommandParameterLists().Find(static_cast<GSHandle>(par1));
  auto* parameter = static_cast<API_MDCLParameter*>(par2);
  if (list == nullptr || parameter == nullptr) return APIERR_BADPARS;
  CommandParameter* item = nullptr;
  if (parameter->name != nullptr) {
    item = list->Find(std::string(parameter->name, strnlen(parameter->name, MaxNameBytes)));
    if (item == nullptr) return APIERR_BADNAME;
  } else {
    // Indices count from 1: with three items, 3 reads items[2], while 0 and 4 are refused. The
    // lower bound is tested first, before the cast to an unsigned type.
    if (parameter->index < 1 || size_t(parameter->index) > list->items.size()) return APIERR_BADINDEX;
    item = &list->items[size_t(parameter->index) - 1];
    list->handedTexts.push_back(item->name);
    // The name is now set in the caller's struct, so a loop over indices must null it before each
    // call or the next lookup goes by name.
    parameter->name = list->handedTexts.back().c_str();
  }
  parameter->type = item->type;
  parameter->int_par = item->intValue;
  parameter->bool_par = item->boolValue;
  parameter->float_par = item->floatValue;
  parameter->string_par = nullptr;
  if (item->type == MDCLPar_string) {
    // The caller's pointer leads to a copy held by the list, not to the item, whose text a later
    // add may replace.
    list->handedTexts.push_back(item->text);
    parameter->string_par = list->handedTexts.back().c_str();
  }
  return NoError;
}

GSErrCode FreeCommandParameters(void* par1, void*, void*) {
  // Takes the address of the handle, so that the caller's variable can be nulled once the list is
  // freed.
  auto* params = static_cast<GSHandle*>(par1);
  if (params == nullptr || !TheCommandParameterLists().Free(*params)) return APIERR_BADPARS;
  *params = nullptr;
  return NoError;
}

GSErrCode CallAddOnCommand(API_Context, const API_ModulID* mdid, GSType cmdID, Int32 cmdVersion, GSHandle params,
                           GSPtr resultData, bool silentMode) {
  if (mdid == nullptr) return APIERR_BADPARS;
  CommandParameterList* list = params == nullptr ? nullptr : TheCommandParameterLists().Find(params);
  // A null handle means no parameters, but one that matches no list is refused, before anything is
  // recorded.
  if (params != nullptr && list == nullptr) return APIERR_BADPARS;
  AddOnCall call;
  call.target = *mdid;
  call.command = cmdID;
  call.version = cmdVersion;
  call.silent = silentMode;
  // Taken before the handler runs, because it may write results into the list, as LOAD does with
  // LibIndex; call.returned holds the list afterwards.
  call.parameters = list ? list->Json() : nlohmann::json(nullptr);
  const OtherAddOn* addOn = FindOtherAddOn(*mdid);
  if (addOn == nullptr) {
    // A call to an absent add-on is still recorded, with this result.
    call.result = APIERR_MODULNOTINSTALLED;
  } else {
    call.addOn = addOn->name;
    // The handler takes a reference, so an empty list stands in when the caller passed none, and
    // what is written there is dropped.
    CommandParameterList none;
    call.result = addOn->handler(cmdID, cmdVersion, list ? *list : none, resultData, silentMode);
  }
  call.returned = list ? list->Json() : nlohmann::json(nullptr);
  TheAddOnCalls().push_back(call);
  return call.result;
}

}  // namespace

// Each registrar runs at static initialization; the operation name given here is also the one
// DispatchSelector checks for faults.
SIM_SELECTOR(Utility, 'ICLP', ACAPI_InitCommandParameters, InitCommandParameters)
SIM_SELECTOR(Utility, 'ACLP', ACAPI_AddCommandParameter, AddCommandParameter)
SIM_SELECTOR(Utility, 'GCLP', ACAPI_GetCommandParameter, GetCommandParameter)
SIM_SELECTOR(Utility, 'FCLP', ACAPI_FreeCommandParameters, FreeCommandParameters)
SIM_SLOT(ACAPI_CallAddOnCommand, CallAddOnCommand)

}  // namespace sim

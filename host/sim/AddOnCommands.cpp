#include "sim/AddOnCommands.hpp"

#include <cstdio>

#include "GSRoot/MemoryManager.hpp"
#include "sim/Host.hpp"

namespace sim {
namespace {

UInt64 Key(const API_ModulID& id) { return (UInt64(id.developerID) << 32) | id.localID; }

std::map<UInt64, OtherAddOn>& Installed() {
  static std::map<UInt64, OtherAddOn> installed;
  return installed;
}

std::string Hex(UInt32 value) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%08X", unsigned(value));
  return text;
}

}  // namespace

CommandParameter* CommandParameterList::Find(const std::string& name) {
  for (CommandParameter& item : items) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

nlohmann::json CommandParameterList::Json() const {
  nlohmann::json json = nlohmann::json::object();
  for (const CommandParameter& item : items) {
    switch (item.type) {
      case MDCLPar_string: json[item.name] = item.text; break;
      case MDCLPar_int: json[item.name] = item.intValue; break;
      case MDCLPar_bool: json[item.name] = item.boolValue; break;
      case MDCLPar_float: json[item.name] = item.floatValue; break;
    }
  }
  return json;
}

GSHandle CommandParameterLists::New() {
  GSHandle handle = BMAllocateHandle(1, ALLCLEAR, 0);
  if (handle != nullptr) lists[handle];
  return handle;
}

CommandParameterList* CommandParameterLists::Find(GSHandle handle) {
  auto it = lists.find(handle);
  return it == lists.end() ? nullptr : &it->second;
}

bool CommandParameterLists::Free(GSHandle handle) {
  auto it = lists.find(handle);
  if (it == lists.end()) return false;
  lists.erase(it);
  BMKillHandle(&handle);
  return true;
}

CommandParameterLists& TheCommandParameterLists() {
  static CommandParameterLists lists;
  return lists;
}

OtherAddOnRegistrar::OtherAddOnRegistrar(API_ModulID id, const char* name, AddOnCommandHandler handler) {
  Installed()[Key(id)] = OtherAddOn{name, std::move(handler)};
}

const OtherAddOn* FindOtherAddOn(const API_ModulID& id) {
  auto it = Installed().find(Key(id));
  return it == Installed().end() ? nullptr : &it->second;
}

std::vector<AddOnCall>& TheAddOnCalls() {
  static std::vector<AddOnCall> calls;
  return calls;
}

std::string FourCCText(GSType code) {
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) text += char((code >> shift) & 0xFF);
  return text;
}

namespace {

nlohmann::json AddOnCallsJson() {
  nlohmann::json calls = nlohmann::json::array();
  for (const AddOnCall& call : TheAddOnCalls()) {
    calls.push_back({{"target", {Hex(call.target.developerID), Hex(call.target.localID)}},
                     {"add_on", call.addOn},
                     {"command", FourCCText(call.command)},
                     {"version", call.version},
                     {"silent", call.silent},
                     {"parameters", call.parameters},
                     {"returned", call.returned},
                     {"result", call.result}});
  }
  return calls;
}

}  // namespace

// A list the add-on never freed does not outlive its project.
static ResetHook clearCommandParameters([] {
  TheCommandParameterLists() = CommandParameterLists{};
  TheAddOnCalls().clear();
});
static ProjectSection addOnCallsSection("addon_commands", AddOnCallsJson);

}  // namespace sim

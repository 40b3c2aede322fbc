// Commands of the host's other add-ons: parameter lists, the add-ons that answer commands, and
// every call made to them.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ACAPI/AddOnCommands.hpp"

namespace sim {

struct CommandParameter {
  std::string name;
  API_MDCLParameterType type = MDCLPar_int;
  Int32 intValue = 0;
  bool boolValue = false;
  double floatValue = 0;
  std::string text;
};

struct CommandParameterList {
  std::vector<CommandParameter> items;
  std::deque<std::string> handedTexts;  // texts read back, valid until the list is freed

  CommandParameter* Find(const std::string& name);
  nlohmann::json Json() const;
};

// The lists handed out, each behind a host handle of its own.
class CommandParameterLists {
public:
  // Null when the host has no memory for the handle.
  GSHandle New();
  CommandParameterList* Find(GSHandle handle);
  bool Free(GSHandle handle);
  size_t Live() const { return lists.size(); }

private:
  std::map<GSHandle, CommandParameterList> lists;
};
CommandParameterLists& TheCommandParameterLists();

// An add-on of the host's own that answers commands of other add-ons.
using AddOnCommandHandler = std::function<GSErrCode(GSType command, Int32 version, CommandParameterList& params,
                                                    GSPtr resultData, bool silent)>;
struct OtherAddOnRegistrar {
  OtherAddOnRegistrar(API_ModulID id, const char* name, AddOnCommandHandler handler);
};
struct OtherAddOn {
  std::string name;
  AddOnCommandHandler handler;
};
// Null when no add-on of that id is installed.
const OtherAddOn* FindOtherAddOn(const API_ModulID& id);

struct AddOnCall {
  API_ModulID target;
  std::string addOn;  // empty when not installed
  GSType command = 0;
  Int32 version = 0;
  bool silent = false;
  nlohmann::json parameters;  // as handed in
  nlohmann::json returned;    // as the add-on left them
  GSErrCode result = NoError;
};
std::vector<AddOnCall>& TheAddOnCalls();

std::string FourCCText(GSType code);

}  // namespace sim

// The add-on as the host holds it: loaded, handed the function table, started and called.
#pragma once
#include <string>

#include "ACAPI/Exports.hpp"
#include "sim/Memory.hpp"
#include "sim/ResourceModule.hpp"

namespace sim {

struct AddOn {
  std::string path;  // the add-on's own file; its resource module lies beside it
  void* library = nullptr;
  GetExportedFuncAddrsProc getExported = nullptr;
  SetImportedFuncAddrsProc setImported = nullptr;
  API_ExportedFuncs exported;
  ResourceModule resources;
  API_EnvirParams envir;
  bool started = false;
  MemoryMark connected = 0;  // host memory handed out from here on is the add-on's
};
AddOn& TheAddOn();

// Opens the add-on's file with dlopen and takes its two exports.
bool LoadAddOn(const std::string& path, std::string* error);
// Runs the handshake with exports the caller already has (tests link the add-on in).
bool ConnectAddOn(GetExportedFuncAddrsProc getExported, SetImportedFuncAddrsProc setImported,
                  const std::string& path, std::string* error);
// Hands the current table again, after slots were emptied or restored.
GSErrCode HandTable();
// CheckEnvironment, RegisterInterface and Initialize, in the host's order; the first failure stops.
GSErrCode StartAddOn(std::string* error);
// FreeData; then what the add-on still holds of the host's memory (kept between commands, or
// handed out at start-up) is a contract violation.
GSErrCode StopAddOn();

// The API context the host gives its one add-on.
API_Context AddOnContext();

}  // namespace sim

// The load handshake: the two exports of every add-on and the records they exchange.
#pragma once
#include "ACAPI/APIdefs.hpp"

extern "C" {

using APICheckEnvironmentProc = API_AddonType (*)(API_EnvirParams* envir);
using APIRegisterInterfaceProc = GSErrCode (*)();
using APIInitializeProc = GSErrCode (*)(API_Context context);
using APIFreeDataProc = GSErrCode (*)();

struct API_ExportedFuncs {
  UInt32 interfaceVersion = 0;
  APICheckEnvironmentProc checkEnvironment = nullptr;
  APIRegisterInterfaceProc registerInterface = nullptr;
  APIInitializeProc initialize = nullptr;
  APIFreeDataProc freeData = nullptr;
  Int32 hostVersion = 0;
};

struct API_FunctionSlot {
  const char* name;
  void* function;
};

struct API_FunctionTable {
  UInt32 count;
  const API_FunctionSlot* slots;
};

using GetExportedFuncAddrsProc = GSErrCode (*)(API_ExportedFuncs* exported);
using SetImportedFuncAddrsProc = GSErrCode (*)(const API_FunctionTable* table);

GSErrCode GetExportedFuncAddrs(API_ExportedFuncs* exported);
GSErrCode SetImportedFuncAddrs(const API_FunctionTable* table);
}

constexpr UInt32 API_InterfaceVersion = 0x1D0001;
constexpr Int32 API_HostVersion = 29000;

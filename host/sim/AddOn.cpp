#include "sim/AddOn.hpp"

#include <dlfcn.h>

#include "sim/Checker.hpp"
#include "sim/Host.hpp"
#include "sim/Slots.hpp"

namespace sim {

AddOn& TheAddOn() {
  static AddOn addOn;
  return addOn;
}

API_Context AddOnContext() { return &TheAddOn(); }

static std::string ResourceModulePath(const std::string& addOnPath) {
  std::string base = addOnPath;
  size_t slash = base.rfind('/');
  size_t dot = base.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.resize(dot);
  return base + ".rsrc";
}

bool LoadAddOn(const std::string& path, std::string* error) {
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    *error = std::string("cannot load the add-on: ") + dlerror();
    return false;
  }
  auto getExported = reinterpret_cast<GetExportedFuncAddrsProc>(dlsym(library, "GetExportedFuncAddrs"));
  auto setImported = reinterpret_cast<SetImportedFuncAddrsProc>(dlsym(library, "SetImportedFuncAddrs"));
  if (getExported == nullptr || setImported == nullptr) {
    *error = "the add-on lacks GetExportedFuncAddrs or SetImportedFuncAddrs: " + path;
    dlclose(library);
    return false;
  }
  if (!ConnectAddOn(getExported, setImported, path, error)) return false;
  TheAddOn().library = library;
  return true;
}

bool ConnectAddOn(GetExportedFuncAddrsProc getExported, SetImportedFuncAddrsProc setImported,
                  const std::string& path, std::string* error) {
  AddOn& addOn = TheAddOn();
  addOn.path = path;
  addOn.getExported = getExported;
  addOn.setImported = setImported;
  addOn.started = false;
  addOn.connected = MarkMemory();
  if (!addOn.resources.Load(ResourceModulePath(path), error)) return false;
  addOn.exported = API_ExportedFuncs{};
  if (getExported(&addOn.exported) != NoError || addOn.exported.interfaceVersion != API_InterfaceVersion ||
      addOn.exported.hostVersion != API_HostVersion) {
    *error = "the add-on's exports do not match this host";
    return false;
  }
  if (HandTable() != NoError) {
    *error = "the add-on refused the function table";
    return false;
  }
  return true;
}

GSErrCode HandTable() {
  AddOn& addOn = TheAddOn();
  return addOn.setImported != nullptr ? addOn.setImported(FunctionTable()) : APIERR_GENERAL;
}

GSErrCode StartAddOn(std::string* error) {
  AddOn& addOn = TheAddOn();
  addOn.envir = API_EnvirParams{};
  if (addOn.exported.checkEnvironment(&addOn.envir) == APIAddon_DontRegister) {
    *error = "CheckEnvironment declined to register the add-on";
    return APIERR_GENERAL;
  }
  if (GSErrCode err = addOn.exported.registerInterface(); err != NoError) {
    *error = "RegisterInterface failed with " + std::to_string(err);
    return err;
  }
  if (GSErrCode err = addOn.exported.initialize(AddOnContext()); err != NoError) {
    *error = "Initialize failed with " + std::to_string(err);
    return err;
  }
  addOn.started = true;
  return NoError;
}

GSErrCode StopAddOn() {
  AddOn& addOn = TheAddOn();
  if (addOn.exported.freeData == nullptr) return NoError;
  addOn.started = false;
  const GSErrCode result = addOn.exported.freeData();
  CheckMemoryLeftSince("the add-on's unload", addOn.connected);
  return result;
}

}  // namespace sim

namespace sim {
static ProjectSection addOnSection("addon", [] {
  const AddOn& addOn = TheAddOn();
  return nlohmann::json{{"path", addOn.path},
                        {"name", addOn.envir.addOnInfo.name.ToUtf8()},
                        {"description", addOn.envir.addOnInfo.description.ToUtf8()},
                        {"started", addOn.started}};
});
}  // namespace sim

#include "ViewPngLibrary.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "view/ViewPng.hpp"

namespace {

using WriteFunction = decltype(&HostWriteViewPng);

// The library stays loaded to the process's end: its driver does not unload cleanly.
WriteFunction LoadWriter(std::string* error) {
  static WriteFunction writer = nullptr;
  if (writer != nullptr) return writer;
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    *error = "cannot find the host program's folder: " + ec.message();
    return nullptr;
  }
  const std::string path = (self.parent_path() / "libhostviewpng.so").string();
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    *error = "cannot load " + path + ": " + (reason != nullptr ? reason : "no reason given");
    return nullptr;
  }
  writer = reinterpret_cast<WriteFunction>(dlsym(library, "HostWriteViewPng"));
  if (writer == nullptr) *error = path + " has no HostWriteViewPng";
  return writer;
}

}  // namespace

bool WriteViewPngThroughLibrary(const std::string& path, const std::vector<view::Shape>& shapes, std::string* error) {
  const WriteFunction writer = LoadWriter(error);
  return writer != nullptr && writer(path.c_str(), &shapes, error);
}

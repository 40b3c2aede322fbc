/*
 * Finds the picture library beside the running program and calls its writer through a function
 * pointer. StartLoadingViewPngLibrary may run Load on another thread; Loaded then waits for that
 * result or, when none was started, loads on the caller's thread, and keeps the outcome. A failed
 * load is kept too, so later writes report the same reason without trying again.
 */
#include "ViewPngLibrary.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <future>
#include <system_error>

#include "view/ViewPng.hpp"

namespace {

using WriteFunction = decltype(&HostWriteViewPng);

// The library's writer, or why there is none.
struct Library {
  WriteFunction writer = nullptr;
  std::string error;
};

// The library stays loaded to the process's end: its driver does not unload cleanly.
Library Load() {
  Library library;
  std::error_code ec;
  // The link names the running program's file, so the library is found whatever the working
  // directory is.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    library.error = "cannot find the host program's folder: " + ec.message();
    return library;
  }
  const std::string path = (self.parent_path() / "libhostviewpng.so").string();
  void* loaded = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (loaded == nullptr) {
    const char* reason = dlerror();
    library.error = "cannot load " + path + ": " + (reason != nullptr ? reason : "no reason given");
    return library;
  }
  library.writer = reinterpret_cast<WriteFunction>(dlsym(loaded, "HostWriteViewPng"));
  if (library.writer == nullptr) library.error = path + " has no HostWriteViewPng";
  return library;
}

std::future<Library>& LoadingAhead() {
  static std::future<Library> loading;
  return loading;
}

const Library& Loaded() {
  // get() may be called only once on a future; the static's initialiser runs once, even with
  // several threads calling, and so keeps to that.
  static const Library library = LoadingAhead().valid() ? LoadingAhead().get() : Load();
  return library;
}

}  // namespace

void StartLoadingViewPngLibrary() {
  if (LoadingAhead().valid()) return;
  try {
    LoadingAhead() = std::async(std::launch::async, Load);
  } catch (const std::system_error&) {
    // No thread to be had: loaded when the picture is written.
  }
}

bool WriteViewPngThroughLibrary(const std::string& path, const std::vector<view::Shape>& shapes, std::string* error) {
  const Library& library = Loaded();
  if (library.writer == nullptr) {
    *error = library.error;
    return false;
  }
  return library.writer(path.c_str(), &shapes, error);
}

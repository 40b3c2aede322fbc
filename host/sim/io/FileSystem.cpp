#include "InputOutput/FileSystem.hpp"

#include <filesystem>

#include "sim/Faults.hpp"
#include "sim/FileLayer.hpp"
#include "sim/Host.hpp"

namespace sim {

FileLayer& TheFileLayer() {
  static FileLayer layer;
  return layer;
}

static ResetHook resetFileLayer([] { TheFileLayer() = FileLayer{}; });

}  // namespace sim

namespace IO {

FileSystem fileSystem;

namespace {

std::filesystem::path NativePath(const Location& location) { return location.ToNativePath(); }

const char* SpecialFolderName(FileSystem::SpecialFolderId id) {
  switch (id) {
    case FileSystem::UserDocuments: return "Documents";
    case FileSystem::UserLocalSettings: return "LocalSettings";
    case FileSystem::TemporaryFolder: return "Temp";
    case FileSystem::ApplicationFolder: return "Application";
    case FileSystem::CommonDocuments: return "CommonDocuments";
    case FileSystem::UserHome: return "";
    default: return nullptr;
  }
}

}  // namespace

GSErrCode FileSystem::GetSpecialLocation(SpecialFolderId id, Location* location) const {
  if (GSErrCode injected = sim::TheFaults().Hit("IO::FileSystem::GetSpecialLocation"); injected != NoError)
    return injected;
  const char* name = SpecialFolderName(id);
  const std::string& home = sim::Settings().home;
  if (name == nullptr || home.empty()) return FolderNotFound;
  std::filesystem::path folder = std::filesystem::path(home) / name;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  location->Set(GS::UniString(folder.lexically_normal().string().c_str(), GS::CC_UTF8));
  return NoError;
}

GSErrCode FileSystem::CreateFolder(const Location& folder, AccessDeniedTreatment) const {
  if (GSErrCode injected = sim::TheFaults().Hit("IO::FileSystem::CreateFolder"); injected != NoError)
    return injected;
  std::error_code ec;
  if (std::filesystem::exists(NativePath(folder), ec)) return TargetExists;
  return std::filesystem::create_directory(NativePath(folder), ec) ? NoError : FolderCreationError;
}

GSErrCode FileSystem::Move(const Location& source, const Location& target) const {
  if (GSErrCode injected = sim::TheFaults().Hit("IO::FileSystem::Move"); injected != NoError) return injected;
  std::error_code ec;
  if (!std::filesystem::exists(NativePath(source), ec)) return SourceNotFound;
  std::filesystem::rename(NativePath(source), NativePath(target), ec);
  return ec ? MoveError : NoError;
}

GSErrCode FileSystem::Delete(const Location& location) const {
  if (GSErrCode injected = sim::TheFaults().Hit("IO::FileSystem::Delete"); injected != NoError) return injected;
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(NativePath(location), ec))) return SourceNotFound;
  std::filesystem::remove(NativePath(location), ec);
  return ec ? FileSystemAccessDenied : NoError;
}

bool FileSystem::Exists(const Location& location) const {
  std::error_code ec;
  return !location.IsEmpty() && std::filesystem::exists(NativePath(location), ec);
}

bool FileSystem::IsFolder(const Location& location) const {
  std::error_code ec;
  return !location.IsEmpty() && std::filesystem::is_directory(NativePath(location), ec);
}

bool FileSystem::IsLink(const Location& location) const {
  std::error_code ec;
  return !location.IsEmpty() && std::filesystem::is_symlink(std::filesystem::symlink_status(NativePath(location), ec));
}

GSErrCode Init(bool, const GS::UniString&, Int32) {
  if (GSErrCode injected = sim::TheFaults().Hit("IO::Init"); injected != NoError) return injected;
  ++sim::TheFileLayer().depth;
  ++sim::TheFileLayer().inits;
  return NoError;
}

GSErrCode End() {
  if (GSErrCode injected = sim::TheFaults().Hit("IO::End"); injected != NoError) return injected;
  if (sim::TheFileLayer().depth == 0) return FileSystemErrors + 10;  // ended without a start
  --sim::TheFileLayer().depth;
  ++sim::TheFileLayer().ends;
  return NoError;
}

}  // namespace IO

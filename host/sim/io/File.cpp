#include "InputOutput/File.hpp"

#include <sys/stat.h>

#include "sim/Faults.hpp"
#include "sim/FileLayer.hpp"
#include "sim/Host.hpp"

namespace IO {
namespace {

// What a read that delivers less than was asked for answers, as the host's file does at its end.
constexpr GSErrCode EndOfFileReached = FileErrors + 10;

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsPresent(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

File::File(const Location& location, OnNotFound onNotFound) : location(location) {
  std::string path = location.ToNativePath();
  if (location.IsEmpty()) {
    status = FileNotFound;
  } else if (IsFolder(path)) {
    status = NotAFile;
  } else if (!IsPresent(path)) {
    if (onNotFound == Create) {
      std::FILE* created = std::fopen(path.c_str(), "wb");
      status = created != nullptr ? NoError : CreationError;
      if (created != nullptr) std::fclose(created);
    } else {
      status = FileNotFound;
    }
  }
}

File::~File() {
  if (handle != nullptr) std::fclose(handle);
}

GSErrCode File::Open(OpenMode mode, AccessDeniedTreatment) {
  if (GSErrCode injected = sim::TheFaults().Hit("IO::File::Open"); injected != NoError) return injected;
  if (status != NoError) return status;
  if (handle != nullptr) return NoError;
  const char* modes[] = {"rb", "r+b", "wb", "r+b", "ab"};
  if (mode < ReadMode || mode > AppendMode) return AccessDenied;
  handle = std::fopen(location.ToNativePath().c_str(), modes[mode]);
  return handle != nullptr ? NoError : AccessDenied;
}

GSErrCode File::Close() {
  if (GSErrCode injected = sim::TheFaults().Hit("IO::File::Close"); injected != NoError) return injected;
  if (handle == nullptr) return NotOpened;
  int result = std::fclose(handle);
  handle = nullptr;
  return result == 0 ? NoError : WriteError;
}

GSErrCode File::ReadBin(char* destination, USize count, USize* read) {
  if (read != nullptr) *read = 0;
  if (GSErrCode injected = sim::TheFaults().Hit("IO::File::ReadBin"); injected != NoError) return injected;
  if (handle == nullptr) return NotOpened;
  size_t got = std::fread(destination, 1, count, handle);
  if (read != nullptr) *read = static_cast<USize>(got);
  if (got == count) return NoError;
  if (std::ferror(handle)) return ReadError;
  return sim::TheFileLayer().quietEnd.count(location.ToNativePath()) != 0 ? NoError : EndOfFileReached;
}

GSErrCode File::WriteBin(const char* source, USize count, USize* written) {
  if (written != nullptr) *written = 0;
  if (GSErrCode injected = sim::TheFaults().Hit("IO::File::WriteBin"); injected != NoError) return injected;
  if (handle == nullptr) return NotOpened;
  size_t put = std::fwrite(source, 1, count, handle);
  if (written != nullptr) *written = static_cast<USize>(put);
  return put == count ? NoError : WriteError;
}

GSErrCode File::GetDataLength(UInt64* length) const {
  if (GSErrCode injected = sim::TheFaults().Hit("IO::File::GetDataLength"); injected != NoError) return injected;
  if (status != NoError) return status;
  struct stat info {};
  std::string path = location.ToNativePath();
  if (::stat(path.c_str(), &info) != 0) return FileNotFound;
  Int64 size = static_cast<Int64>(info.st_size);
  auto skew = sim::TheFileLayer().lengthSkew.find(path);
  if (skew != sim::TheFileLayer().lengthSkew.end()) size += skew->second;
  *length = static_cast<UInt64>(size < 0 ? 0 : size);
  return NoError;
}

}  // namespace IO

// The host's file: opened, read and written through the host's file layer.
#pragma once
#include <cstdio>

#include "InputOutput/Location.hpp"

namespace IO {

constexpr GSErrCode FileNotFound = FileErrors + 0;
constexpr GSErrCode NotAFile = FileErrors + 1;
constexpr GSErrCode AccessDenied = FileErrors + 2;
constexpr GSErrCode CreationError = FileErrors + 3;
constexpr GSErrCode NoMoreOSFile = FileErrors + 4;
constexpr GSErrCode IllegalPosition = FileErrors + 5;
constexpr GSErrCode InvalidTime = FileErrors + 6;
constexpr GSErrCode NotOpened = FileErrors + 7;
constexpr GSErrCode ReadError = FileErrors + 8;
constexpr GSErrCode WriteError = FileErrors + 9;

class GSROOT_DLL_EXPORT File {
public:
  enum OnNotFound { Fail = 0, Create = 1 };
  // WriteEmptyMode empties the file first; WriteMode writes over it from the start.
  enum OpenMode { ReadMode = 0, WriteMode = 1, WriteEmptyMode = 2, ReadWriteMode = 3, AppendMode = 4 };
  enum AccessDeniedTreatment { Default = 0, Ignore = 1, Allow = 2 };

  explicit File(const Location& location, OnNotFound onNotFound = Fail);
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  GSErrCode GetStatus() const { return status; }
  GSErrCode Open(OpenMode mode, AccessDeniedTreatment treatment = Default);
  GSErrCode Close();
  bool IsOpen() const { return handle != nullptr; }
  GSErrCode ReadBin(char* destination, USize count, USize* read = nullptr);
  GSErrCode WriteBin(const char* source, USize count, USize* written = nullptr);
  GSErrCode GetDataLength(UInt64* length) const;

private:
  Location location;
  GSErrCode status = NoError;
  std::FILE* handle = nullptr;
};

}  // namespace IO

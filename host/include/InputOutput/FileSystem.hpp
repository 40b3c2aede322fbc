// The host's file system: special folders, folders and moves.
#pragma once
#include "InputOutput/Location.hpp"

namespace IO {

constexpr GSErrCode FolderNotFound = FolderErrors + 0;
constexpr GSErrCode NotAFolder = FolderErrors + 1;
constexpr GSErrCode FolderAccessDenied = FolderErrors + 2;
constexpr GSErrCode FolderCreationError = FolderErrors + 3;
constexpr GSErrCode TargetExists = FileSystemErrors + 0;
constexpr GSErrCode SourceNotFound = FileSystemErrors + 1;
constexpr GSErrCode FileSystemAccessDenied = FileSystemErrors + 2;
constexpr GSErrCode MoveError = FileSystemErrors + 3;

class GSROOT_DLL_EXPORT FileSystem {
public:
  enum SpecialFolderId {
    UserDocuments = 1,
    UserLocalSettings = 2,
    TemporaryFolder = 3,
    ApplicationFolder = 4,
    ApplicationFilePath = 5,
    CommonDocuments = 6,
    UserHome = 13
  };
  enum AccessDeniedTreatment { Default = 0, Ignore = 1, Allow = 2 };

  GSErrCode GetSpecialLocation(SpecialFolderId id, Location* location) const;
  GSErrCode CreateFolder(const Location& folder, AccessDeniedTreatment treatment = Default) const;
  GSErrCode Move(const Location& source, const Location& target) const;
  GSErrCode Delete(const Location& location) const;
  bool Exists(const Location& location) const;
  bool IsFolder(const Location& location) const;
  // A symbolic link itself, whatever it points to (or whether it points anywhere).
  bool IsLink(const Location& location) const;
};

extern GSROOT_DLL_EXPORT FileSystem fileSystem;

// Start and end of the host's file layer.
GSROOT_DLL_EXPORT GSErrCode Init(bool initialise, const GS::UniString& logName, Int32 logLevel);
GSROOT_DLL_EXPORT GSErrCode End();

}  // namespace IO

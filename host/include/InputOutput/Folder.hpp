// The host's folders: their entries, one level or a whole tree, and deleting an entry.
#pragma once
#include "InputOutput/FileSystem.hpp"
#include "InputOutput/Location.hpp"

namespace IO {

class GSROOT_DLL_EXPORT Folder {
public:
  enum OnNotFound { Fail = 0, Create = 1 };
  enum DataSafety { DefaultSafety = 0 };
  enum AccessDeniedTreatment { Default = 0, Ignore = 1, Allow = 2 };

  // Called for every entry; answer true to go on, false to stop. A link is never a folder.
  using EnumCallback = bool (*)(const Folder& folder, const Name& entryName, bool isFolder, void* userData);

  explicit Folder(const Location& location, OnNotFound onNotFound = Fail);

  GSErrCode GetStatus() const { return status; }
  GSErrCode GetLocation(Location* result) const;
  // Entries in the byte order of their names.
  GSErrCode Enumerate(EnumCallback callback, void* userData = nullptr) const;
  // Deletes the entry: a file, a link (not what it points to) or a folder with all it holds.
  GSErrCode Delete(const Name& name, DataSafety safety = DefaultSafety,
                   AccessDeniedTreatment treatment = Default);

private:
  Location location;
  GSErrCode status = NoError;
};

// A walk through a folder's tree, depth first, the entries of each folder in the byte order
// of their names. Links are reported and never followed.
class GSROOT_DLL_EXPORT TreeEnumerator {
public:
  virtual ~TreeEnumerator() = default;

  // Comes first for every entry; false passes the entry over.
  virtual bool EntryFound(const Location& parent, const Name& name);
  // The answers of the three tell whether to go into the entry; only a folder is gone into.
  virtual bool FileFound(const Location& parent, const Name& name);
  virtual bool FolderFound(const Location& parent, const Name& name);
  virtual bool LinkFound(const Location& parent, const Name& name);
  // Around the entries of every folder gone into, the root included.
  virtual void FolderEntered(const Location& folder);
  virtual void FolderExited(const Location& folder);

  // The folder's status, or the first folder of the tree that could not be read.
  GSErrCode Do(const Folder& root);

private:
  GSErrCode Walk(const Location& folder);
};

}  // namespace IO

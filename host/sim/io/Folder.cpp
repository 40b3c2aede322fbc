/*
 * Lists, deletes from and walks folders through std::filesystem. A Folder looks at its location
 * once, when made, and keeps the outcome in status, which enumerating, deleting and walking return
 * before they touch the disk. Enumerate and the tree walk both take their entries from
 * ReadEntries, which holds a folder's whole listing before the first callback runs.
 */
#include "InputOutput/Folder.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "sim/Faults.hpp"
#include "sim/FileLayer.hpp"

namespace IO {
namespace {

namespace fs = std::filesystem;

enum class EntryKind { File, Folder, Link };

struct Entry {
  std::string name;  // native bytes
  EntryKind kind;
};

// One folder's entries, sorted by the bytes of their names so that every walk sees the same order.
GSErrCode ReadEntries(const Location& folder, std::vector<Entry>* entries) {
  std::error_code ec;
  fs::directory_iterator it(folder.ToNativePath(), ec);
  // Opening fails alike for a missing folder, a plain file and a folder closed to us, so the
  // location's status tells them apart.
  if (ec) {
    fs::file_status status = fs::status(folder.ToNativePath(), ec);
    if (!fs::exists(status)) return FolderNotFound;
    return fs::is_directory(status) ? FolderAccessDenied : NotAFolder;
  }
  // A failed increment also makes the iterator equal the end, so the loop stops with the error
  // still in ec for the check below.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code kindError;
    fs::file_status status = it->symlink_status(kindError);
    EntryKind kind = fs::is_symlink(status) ? EntryKind::Link
                     : fs::is_directory(status) ? EntryKind::Folder
                                                : EntryKind::File;
    // A link to a file or to nothing stays a Link even when links are followed.
    if (kind == EntryKind::Link && sim::TheFileLayer().linksFollowed && fs::is_directory(it->path(), kindError))
      kind = EntryKind::Folder;
    entries->push_back(Entry{it->path().filename().string(), kind});
  }
  if (ec) return FolderAccessDenied;
  std::sort(entries->begin(), entries->end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return NoError;
}

Name EntryName(const Entry& entry) { return Name(GS::UniString(entry.name.c_str(), GS::CC_UTF8)); }

}  // namespace

Folder::Folder(const Location& location, OnNotFound onNotFound) : location(location) {
  if (GSErrCode injected = sim::TheFaults().Hit("IO::Folder::Folder"); injected != NoError) {
    status = injected;
    return;
  }
  if (location.IsEmpty()) {
    status = FolderNotFound;
    return;
  }
  std::error_code ec;
  fs::file_status found = fs::status(location.ToNativePath(), ec);
  if (fs::is_directory(found)) return;
  if (fs::exists(found)) {
    status = NotAFolder;
  } else if (onNotFound == Create) {
    // Missing parents are made too: for /a/b/c with only /a there, both b and c.
    status = fs::create_directories(location.ToNativePath(), ec) ? NoError : FolderCreationError;
  } else {
    status = FolderNotFound;
  }
}

GSErrCode Folder::GetLocation(Location* result) const {
  if (result == nullptr) return IllegalLocation;
  *result = location;
  return NoError;
}

// The loop runs over a listing already taken, so a callback may add or delete entries. One that
// returns false ends the loop, and the result is still NoError.
GSErrCode Folder::Enumerate(EnumCallback callback, void* userData) const {
  if (GSErrCode injected = sim::TheFaults().Hit("IO::Folder::Enumerate"); injected != NoError) return injected;
  if (status != NoError) return status;
  std::vector<Entry> entries;
  if (GSErrCode err = ReadEntries(location, &entries); err != NoError) return err;
  for (const Entry& entry : entries) {
    if (!callback(*this, EntryName(entry), entry.kind == EntryKind::Folder, userData)) break;
  }
  return NoError;
}

GSErrCode Folder::Delete(const Name& name, DataSafety, AccessDeniedTreatment) {
  if (GSErrCode injected = sim::TheFaults().Hit("IO::Folder::Delete"); injected != NoError) return injected;
  if (status != NoError) return status;
  GS::UniString text = name.ToString();
  Location entry = location;
  // AppendToLocal lets the two dot names through, and they would aim the removal at this folder or
  // its parent.
  if (text == GS::UniString(".") || text == GS::UniString("..") || entry.AppendToLocal(name) != NoError)
    return IllegalLocation;
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(entry.ToNativePath(), ec))) return SourceNotFound;
  // remove_all takes a link away without touching its target, so a followed link has its target
  // emptied first: with L leading to folder D that holds x, both x and L go and D stays.
  if (sim::TheFileLayer().linksFollowed && fs::is_symlink(fs::symlink_status(entry.ToNativePath(), ec)) &&
      fs::is_directory(entry.ToNativePath(), ec)) {
    for (const fs::directory_entry& inside : fs::directory_iterator(entry.ToNativePath(), ec)) fs::remove_all(inside.path(), ec);
  }
  fs::remove_all(entry.ToNativePath(), ec);
  return ec ? FolderAccessDenied : NoError;
}

// By default the whole tree is walked. Walk heeds EntryFound, where false skips the entry, and
// FolderFound, where false keeps it out of that folder; what FileFound and LinkFound return is
// dropped.
bool TreeEnumerator::EntryFound(const Location&, const Name&) { return true; }
bool TreeEnumerator::FileFound(const Location&, const Name&) { return false; }
bool TreeEnumerator::FolderFound(const Location&, const Name&) { return true; }
bool TreeEnumerator::LinkFound(const Location&, const Name&) { return false; }
void TreeEnumerator::FolderEntered(const Location&) {}
void TreeEnumerator::FolderExited(const Location&) {}

GSErrCode TreeEnumerator::Do(const Folder& root) {
  if (GSErrCode injected = sim::TheFaults().Hit("IO::TreeEnumerator::Do"); injected != NoError) return injected;
  if (root.GetStatus() != NoError) return root.GetStatus();
  Location location;
  root.GetLocation(&location);
  return Walk(location);
}

GSErrCode TreeEnumerator::Walk(const Location& folder) {
  std::vector<Entry> entries;
  // A folder that cannot be read gets neither FolderEntered nor FolderExited.
  if (GSErrCode err = ReadEntries(folder, &entries); err != NoError) return err;
  GSErrCode result = NoError;
  FolderEntered(folder);
  for (const Entry& entry : entries) {
    Name name = EntryName(entry);
    if (!EntryFound(folder, name)) continue;
    if (entry.kind == EntryKind::File) {
      FileFound(folder, name);
    } else if (entry.kind == EntryKind::Link) {
      LinkFound(folder, name);
    } else if (FolderFound(folder, name)) {
      Location inner = folder;
      GSErrCode err = inner.AppendToLocal(name);
      if (err == NoError) err = Walk(inner);
      // The first error is kept while the walk goes on to the remaining entries.
      if (result == NoError) result = err;
    }
  }
  FolderExited(folder);
  return result;
}

}  // namespace IO

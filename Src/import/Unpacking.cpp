#include "import/Unpacking.hpp"

#include <archive.h>
#include <archive_entry.h>
#include <iconv.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "InputOutput/File.hpp"
#include "InputOutput/FileSystem.hpp"
#include "InputOutput/Folder.hpp"
#include "import/ArchiveReadAhead.hpp"
#include "import/FolderListing.hpp"
#include "shell/TextConversion.hpp"

namespace {

constexpr size_t ReadBlockSize = 64 * 1024;
constexpr const char* EmptyPackage = "the package is empty";

GS::UniString Text(const std::string& utf8) { return GS::UniString(utf8.c_str(), GS::CC_UTF8); }

using ArchivePtr = std::unique_ptr<archive, int (*)(archive*)>;

// The entry's path below the project folder with every name checked, or empty with the reason.
// Both '/' and '\' separate names: packages made on Windows may use either.
std::string CheckedEntryPath(const std::string& path, std::string* problem) {
  if (path.empty()) {
    *problem = "an entry has no name";
    return {};
  }
  if (path[0] == '/' || path[0] == '\\' || (path.size() >= 2 && path[1] == ':')) {
    *problem = "the entry \"" + path + "\" has an absolute path";
    return {};
  }
  std::string checked, name;
  for (size_t k = 0; k <= path.size(); ++k) {
    if (k < path.size() && path[k] != '/' && path[k] != '\\') {
      name += path[k];
      continue;
    }
    if (name == "..") {
      *problem = "the entry \"" + path + "\" leads out of the project folder";
      return {};
    }
    if (!name.empty() && name != ".") checked += (checked.empty() ? "" : "/") + name;
    name.clear();
  }
  if (checked.empty()) *problem = "the entry \"" + path + "\" names no file";
  return checked;
}

// A name not marked as UTF-8 is UTF-8 when it reads as such (as archivers on Linux write it), else
// in the zip's own code page 437, as older archivers on Windows write it.
std::string NameAsUtf8(const std::string& name) {
  if (IsUtf8(name)) return name;
  iconv_t toUtf8 = ::iconv_open("UTF-8", "CP437");
  if (toUtf8 == reinterpret_cast<iconv_t>(-1)) return name;
  std::string converted(name.size() * 3, '\0');  // every character of the code page in 3 bytes at most
  char* in = const_cast<char*>(name.data());
  char* out = converted.data();
  size_t inLeft = name.size(), outLeft = converted.size();
  const bool whole = ::iconv(toUtf8, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1);
  ::iconv_close(toUtf8);
  if (!whole) return name;
  converted.resize(converted.size() - outLeft);
  return converted;
}

// A zip of no entries is its end record alone: libarchive finds no format in it, nor in a file of no bytes.
bool IsEmptyZip(const std::string& packagePath) {
  constexpr size_t EndRecordBytes = 22;
  std::ifstream file(packagePath, std::ios::binary);
  char head[EndRecordBytes] = {};
  file.read(head, EndRecordBytes);
  const std::streamsize read = file.gcount();
  if (read == 0) return file.eof();
  const bool entriesZero = head[8] == 0 && head[9] == 0 && head[10] == 0 && head[11] == 0;
  return read == std::streamsize(EndRecordBytes) && std::memcmp(head, "PK\x05\x06", 4) == 0 && entriesZero;
}

// Entries are made by libarchive's secure extraction at absolute paths below the unpacking
// folder; a file's bytes are written through the host's file layer, so that every write and the
// closing flush are checked. Nothing changes the process's working folder.
class PackageUnpacker {
public:
  PackageUnpacker(const UnpackLimits& limits, const std::string& folder) : limits(limits), folder(folder) {}

  bool Unpack(const std::string& packagePath) {
    ArchivePtr reader(archive_read_new(), archive_read_free);
    ArchivePtr disk(archive_write_disk_new(), archive_write_free);
    if (reader == nullptr || disk == nullptr) return Fail("out of memory");
    // Read by the central directory, so a package cut short anywhere is refused.
    if (archive_read_support_format_zip_seekable(reader.get()) != ARCHIVE_OK) return Fail(Reason(reader.get()));
    // The paths are checked and made absolute here, so libarchive guards against links only.
    if (archive_write_disk_set_options(disk.get(), ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS) !=
        ARCHIVE_OK)
      return Fail(Reason(disk.get()));
    if (archive_read_open_filename(reader.get(), packagePath.c_str(), ReadBlockSize) != ARCHIVE_OK)
      return Fail(IsEmptyZip(packagePath) ? EmptyPackage : Reason(reader.get()));
    ArchiveReadAhead ahead(reader.get(), ReadBlockSize);
    UInt32 entries = 0;
    for (;;) {
      archive_entry* entry = nullptr;
      int read = ahead.NextHeader(&entry);
      if (read == ARCHIVE_EOF && entries == 0) return Fail(EmptyPackage);
      if (read == ARCHIVE_EOF) break;
      if (read != ARCHIVE_OK) return Fail(entries == 0 && IsEmptyZip(packagePath) ? EmptyPackage : ahead.Reason());
      if (++entries > limits.maxEntries)
        return Fail("it holds more than " + std::to_string(limits.maxEntries) + " entries");
      if (!UnpackEntry(ahead, disk.get(), entry)) return false;
    }
    ahead.Stop();
    if (archive_write_close(disk.get()) != ARCHIVE_OK) return Fail(Reason(disk.get()));
    if (archive_read_close(reader.get()) != ARCHIVE_OK) return Fail(Reason(reader.get()));
    return true;
  }

  const std::string& Problem() const { return problem; }

private:
  bool UnpackEntry(ArchiveReadAhead& reader, archive* disk, archive_entry* entry) {
    const char* utf8 = archive_entry_pathname_utf8(entry);
    const char* raw = archive_entry_pathname(entry);
    std::string path = CheckedEntryPath(utf8 != nullptr ? utf8 : NameAsUtf8(raw != nullptr ? raw : ""), &problem);
    if (path.empty()) return false;
    mode_t type = archive_entry_filetype(entry);
    if (archive_entry_hardlink(entry) != nullptr || archive_entry_symlink(entry) != nullptr || type == AE_IFLNK)
      return Fail("the entry \"" + path + "\" is a link");
    if (type != AE_IFREG && type != AE_IFDIR) return Fail("the entry \"" + path + "\" is not a file or a folder");
    if (archive_entry_size_is_set(entry) && !Count(archive_entry_size(entry))) return false;
    declared = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;

    // libarchive works from a path that fits the system's limit; a longer one it would reach by
    // changing the working folder.
    const std::string target = folder + "/" + path;
    if (target.size() >= PATH_MAX) return Fail("the entry \"" + path + "\" has too long a path");
    IO::Location file(Text(target));
    if (file.ToNativePath() != target) return Fail("the entry \"" + path + "\" has a name that cannot be written");

    // What goes to disk is our checked path, with our own permissions and no owner; a file is
    // made empty here and filled below.
    archive_entry_set_pathname(entry, target.c_str());
    archive_entry_set_perm(entry, type == AE_IFDIR ? 0755 : 0644);
    if (type == AE_IFREG) archive_entry_set_size(entry, 0);
    if (archive_write_header(disk, entry) != ARCHIVE_OK || archive_write_finish_entry(disk) != ARCHIVE_OK)
      return Fail("the entry \"" + path + "\" cannot be unpacked: " + Reason(disk));
    return type != AE_IFREG || CopyData(reader, file, path);
  }

  // The bytes really unpacked count, whatever the entry's header declared. A warning of the
  // reader (a checksum that does not match) fails the entry like an error: the bytes it gave
  // are not the package's.
  bool CopyData(ArchiveReadAhead& reader, const IO::Location& location, const std::string& path) {
    IO::File file(location);
    if (file.GetStatus() != NoError || file.Open(IO::File::WriteEmptyMode) != NoError)
      return Fail("the file of the entry \"" + path + "\" cannot be opened for writing");
    la_int64_t written = 0;
    for (;;) {
      const char* block = nullptr;
      la_ssize_t size = reader.NextBlock(&block);
      if (size == 0) break;
      if (size < 0) return Fail("the entry \"" + path + "\" cannot be read: " + reader.Reason());
      written += size;
      if (written > declared && !Count(written - declared)) return false;
      if (written > declared) declared = written;
      if (file.WriteBin(block, static_cast<USize>(size)) != NoError) return WriteFailed(path);
    }
    return file.Close() == NoError || WriteFailed(path);
  }

  bool WriteFailed(const std::string& path) {
    return Fail("the entry \"" + path + "\" cannot be written: the disk is full or the write failed");
  }

  bool Count(la_int64_t bytes) {
    if (bytes < 0 || static_cast<UInt64>(bytes) > limits.maxBytes - total)
      return Fail("it unpacks to more than " + std::to_string(limits.maxBytes) + " bytes");
    total += static_cast<UInt64>(bytes);
    return true;
  }

  static std::string Reason(archive* a) {
    const char* text = archive_error_string(a);
    return text != nullptr ? text : "the package cannot be read";
  }

  bool Fail(const std::string& why) {
    problem = why;
    return false;
  }

  UnpackLimits limits;
  std::string folder;      // the unpacking folder's absolute path, with no link on the way
  UInt64 total = 0;        // bytes counted so far, declared or unpacked
  la_int64_t declared = 0;  // of the entry being unpacked, counted already
  std::string problem;
};

// The folder's absolute path with every link on the way resolved, so that libarchive's guard
// against links looks only below it; empty when the folder cannot be found.
std::string ResolvedFolder(const IO::Location& folder) {
  std::unique_ptr<char, void (*)(void*)> resolved(::realpath(folder.ToNativePath().c_str(), nullptr), std::free);
  return resolved != nullptr ? std::string(resolved.get()) : std::string();
}

// The package's path as an absolute one: libarchive opens it as given.
std::string AbsolutePath(const IO::Location& package) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(package.ToNativePath(), ec);
  return ec ? package.ToNativePath() : absolute.string();
}

}  // namespace

GS::UniString ProjectNameOfPackage(const IO::Location& package) {
  IO::Name name;
  if (package.GetLastLocalName(&name) != NoError) return GS::UniString();
  GS::UniString text = name.ToString();
  UIndex dot = text.FindLast(GS::UniChar('.'));
  return dot == GS::MaxUIndex ? text : text.GetSubstring(0, dot);
}

GS::UniString ProjectNameProblem(const GS::UniString& name) {
  if (name.IsEmpty()) return "the project name is empty";
  if (name == GS::UniString(".") || name == GS::UniString("..") || name == GS::UniString(UnpackingFolderName))
    return "the project name \"" + name + "\" cannot name a folder";
  if (name.Contains(GS::UniChar('/')) || name.Contains(GS::UniChar('\\')))
    return "the project name \"" + name + "\" holds a path separator";
  return GS::UniString();
}

bool UnpackPackage(const IO::Location& package, const IO::Location& importFolder, const GS::UniString& projectName,
                   const UnpackLimits& limits, GS::UniString* failure) {
  *failure = ProjectNameProblem(projectName);
  if (!failure->IsEmpty()) return false;
  IO::Location unpacking = importFolder, project = importFolder;
  if (unpacking.AppendToLocal(IO::Name(UnpackingFolderName)) != NoError ||
      project.AppendToLocal(IO::Name(projectName)) != NoError) {
    *failure = "the import folder \"" + importFolder.ToDisplayText() + "\" cannot hold the project";
    return false;
  }
  if (IO::fileSystem.Exists(project)) {
    *failure = "the folder \"" + project.ToDisplayText() + "\" exists already";
    return false;
  }
  // What an earlier import left behind goes first.
  IO::Folder parent(importFolder, IO::Folder::Create);
  if (IO::fileSystem.Exists(unpacking)) parent.Delete(IO::Name(UnpackingFolderName));
  if (parent.GetStatus() != NoError || IO::fileSystem.CreateFolder(unpacking) != NoError) {
    *failure = "the folder \"" + unpacking.ToDisplayText() + "\" cannot be made";
    return false;
  }

  bool unpacked = false;
  try {
    const std::string folder = ResolvedFolder(unpacking);
    PackageUnpacker unpacker(limits, folder);
    unpacked = !folder.empty() && unpacker.Unpack(AbsolutePath(package));
    if (folder.empty()) *failure = "the folder \"" + unpacking.ToDisplayText() + "\" cannot be found";
    else if (!unpacked) *failure = Text(unpacker.Problem());
    if (unpacked && IO::fileSystem.Move(unpacking, project) != NoError) {
      unpacked = false;
      *failure = "the folder \"" + unpacking.ToDisplayText() + "\" cannot be renamed to \"" + projectName + "\"";
    }
  } catch (...) {
    // The host's calls may throw: the half-made folder still goes.
    parent.Delete(IO::Name(UnpackingFolderName));
    throw;
  }
  if (!unpacked) parent.Delete(IO::Name(UnpackingFolderName));
  return unpacked;
}

/*
 * Packs a folder into a .zip with libarchive and lists what such a file holds. ZipFolder gathers
 * and sorts all paths, then passes them one by one to AddEntry, stopping at the first failure.
 * Error texts belong to the archive handle, so they are read before the handle is freed.
 */
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <archive.h>
#include <archive_entry.h>

#include "SamplePackage.hpp"

namespace samplepkg {
namespace {

namespace fs = std::filesystem;

// A fixed time, so that the same seed gives the same bytes.
constexpr time_t EntryTime = 1700000000;

// libarchive may fail without a text of its own.
std::string ZipError(archive* zip) {
  const char* text = archive_error_string(zip);
  if (text != nullptr) return std::string("zip: ") + text;
  return std::string("zip: ") + (archive_errno(zip) != 0 ? std::strerror(archive_errno(zip)) : "the write failed");
}

// Reads the whole file into memory, because the entry's size is set before its header is written.
// A folder has no bytes and is marked by a trailing slash in its name.
bool AddEntry(archive* zip, const fs::path& path, const std::string& name, bool folder, std::string* error) {
  std::string bytes;
  if (!folder) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  archive_entry* entry = archive_entry_new();
  archive_entry_set_pathname_utf8(entry, folder ? (name + "/").c_str() : name.c_str());
  archive_entry_set_filetype(entry, folder ? AE_IFDIR : AE_IFREG);
  archive_entry_set_perm(entry, folder ? 0755 : 0644);
  archive_entry_set_size(entry, la_int64_t(bytes.size()));
  archive_entry_set_mtime(entry, EntryTime, 0);
  // The header must go before the data. Empty files and folders skip the data call, and a short
  // write counts as a failure.
  bool ok = archive_write_header(zip, entry) == ARCHIVE_OK &&
            (bytes.empty() || archive_write_data(zip, bytes.data(), bytes.size()) == la_ssize_t(bytes.size()));
  archive_entry_free(entry);
  if (!ok) *error = ZipError(zip);
  return ok;
}

}  // namespace

bool ZipFolder(const std::string& folder, const std::string& zipPath, std::string* error) {
  std::vector<fs::path> paths;
  std::error_code ec;
  // The error_code forms report an unreadable folder through ec, where a plain ++ would throw.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) paths.push_back(it->path());
  if (ec) {
    *error = "cannot list " + folder + ": " + ec.message();
    return false;
  }
  // Directory iteration has no fixed order. Sorting makes the .zip repeatable and puts each folder
  // before its content.
  std::sort(paths.begin(), paths.end());
  archive* zip = archive_write_new();
  archive_write_set_format_zip(zip);
  bool ok = archive_write_open_filename(zip, zipPath.c_str()) == ARCHIVE_OK;
  if (!ok) *error = ZipError(zip);
  for (const fs::path& path : paths) {
    if (!ok) break;
    // Names start below the packed folder and use forward slashes on every platform, as in
    // "3D-modell/Area.json".
    ok = AddEntry(zip, path, fs::relative(path, folder).generic_string(), fs::is_directory(path), error);
  }
  // Closing writes the .zip's central directory, so it can fail after every entry went well. It
  // runs after an earlier failure too, but then the first error text is kept.
  if (archive_write_close(zip) != ARCHIVE_OK && ok) {
    *error = ZipError(zip);
    ok = false;
  }
  archive_write_free(zip);
  return ok;
}

// Appends to the list without clearing it, and entries read before a failure stay in it.
bool ListZip(const std::string& zipPath, std::vector<std::pair<std::string, int64_t>>* entries, std::string* error) {
  archive* zip = archive_read_new();
  archive_read_support_format_zip(zip);
  bool ok = archive_read_open_filename(zip, zipPath.c_str(), 1 << 16) == ARCHIVE_OK;
  archive_entry* entry = nullptr;
  int status = ARCHIVE_OK;
  // The entry belongs to the reader and is reused for the next header, so name and size are copied
  // out at once.
  while (ok && (status = archive_read_next_header(zip, &entry)) == ARCHIVE_OK)
    entries->emplace_back(archive_entry_pathname(entry), archive_entry_size(entry));
  // Only reaching the end of the archive counts as success; any other status that stops the loop,
  // a warning included, is an error.
  ok = ok && status == ARCHIVE_EOF;
  if (!ok) *error = ZipError(zip);
  archive_read_free(zip);
  return ok;
}

}  // namespace samplepkg

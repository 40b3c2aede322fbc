/*
 * Writes the entries in the order given, each as a header followed by a file's bytes. `ok` carries
 * the first refusal through to the result, while the closing and freeing still take place.
 */
#include "support/ZipWriter.hpp"

#include <archive.h>
#include <archive_entry.h>

bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries, bool stored) {
  archive* zip = archive_write_new();
  bool ok = archive_write_set_format_zip(zip) == ARCHIVE_OK &&
            (!stored || archive_write_set_format_option(zip, "zip", "compression", "store") == ARCHIVE_OK) &&
            archive_write_open_filename(zip, path.c_str()) == ARCHIVE_OK;
  for (const ZipEntry& item : entries) {
    if (!ok) break;
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, item.path.c_str());
    if (item.kind == ZipEntry::Folder) {
      archive_entry_set_filetype(entry, AE_IFDIR);
      archive_entry_set_perm(entry, 0755);
    } else if (item.kind == ZipEntry::Link) {
      archive_entry_set_filetype(entry, AE_IFLNK);
      archive_entry_set_perm(entry, 0777);
      archive_entry_set_symlink(entry, item.data.c_str());
    } else {
      archive_entry_set_filetype(entry, AE_IFREG);
      archive_entry_set_perm(entry, 0644);
      // Belongs before the header is written: libarchive takes no more data for an entry than the
      // size declared.
      archive_entry_set_size(entry, static_cast<la_int64_t>(item.data.size()));
    }
    ok = archive_write_header(zip, entry) == ARCHIVE_OK;
    // A link's target went out with its header, so only files have data to write.
    if (ok && item.kind == ZipEntry::File && !item.data.empty())
      ok = archive_write_data(zip, item.data.data(), item.data.size()) == static_cast<la_ssize_t>(item.data.size());
    archive_entry_free(entry);
  }
  // The close stands first so that it runs even after a refusal. It also writes the zip's central
  // directory, so its failure counts.
  ok = archive_write_close(zip) == ARCHIVE_OK && ok;
  archive_write_free(zip);
  return ok;
}

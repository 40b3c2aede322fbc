// Zip packages for tests, written with libarchive: plain packages and hostile ones whose
// entries a careful unpacker must refuse.
#pragma once
#include <string>
#include <vector>

struct ZipEntry {
  enum Kind { File, Folder, Link };
  std::string path;  // written as given, ".." and leading "/" included
  std::string data;  // a file's bytes, a link's target
  Kind kind = File;
};

// False when libarchive refused to write it. Stored entries are not compressed: their bytes
// stand in the package as they are.
bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries, bool stored = false);

/*
 * Reads a resource module file into a map keyed by type and id, and serves lookups from it. The
 * file is a "TRSC" mark and a record count, then for each record its type, id, size and bytes. The
 * RS functions at the end take the module as a handle, cast it back to sim::ResourceModule and go
 * through the same lookups.
 */
#include "sim/ResourceModule.hpp"

#include <cstring>

#include "RS/RS.hpp"
#include "sim/WholeFile.hpp"

namespace sim {
namespace {

// Little-endian on whatever machine: 01 02 00 00 reads as 513. The position moves on only when all
// four bytes were there.
bool ReadU32(const std::string& bytes, size_t& at, UInt32* value) {
  if (at > bytes.size() || bytes.size() - at < 4) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  *value = UInt32(p[0]) | UInt32(p[1]) << 8 | UInt32(p[2]) << 16 | UInt32(p[3]) << 24;
  at += 4;
  return true;
}

}  // namespace

bool ResourceModule::Load(const std::string& path, std::string* error) {
  std::string bytes;
  if (const int failed = ReadWholeFile(path, &bytes); failed != 0) {
    *error = "cannot read the resource module " + path + ": " + std::strerror(failed);
    return false;
  }
  size_t at = 4;
  UInt32 count = 0;
  if (bytes.compare(0, 4, "TRSC") != 0 || !ReadU32(bytes, at, &count)) {
    *error = "not a resource module: " + path;
    return false;
  }
  // Cleared only once the header is accepted, so a file of another kind leaves the loaded
  // resources alone.
  resources.clear();
  for (UInt32 i = 0; i < count; ++i) {
    UInt32 type = 0, id = 0, size = 0;
    if (!ReadU32(bytes, at, &type) || !ReadU32(bytes, at, &id) || !ReadU32(bytes, at, &size) ||
        bytes.size() - at < size) {
      *error = "truncated resource module: " + path;
      return false;
    }
    // A later record with the same type and id replaces the earlier one.
    resources[{type, static_cast<Int32>(id)}] = bytes.substr(at, size);
    at += size;
  }
  return true;
}

// The pointer leads into the map, so it must not be used after another Load.
const std::string* ResourceModule::Find(GSType type, Int32 id) const {
  auto it = resources.find({type, id});
  return it == resources.end() ? nullptr : &it->second;
}

bool ResourceModule::StringItem(Int32 listId, Int32 index, std::string* text) const {
  // A string list: a 32-bit byte count, then NUL-terminated UTF-8 strings numbered from 1.
  const std::string* list = Find(RS_StringList, listId);
  if (list == nullptr || index < 1) return false;
  size_t at = 0;
  UInt32 byteCount = 0;
  if (!ReadU32(*list, at, &byteCount) || byteCount > list->size() - at) return false;
  // The count leaves out its own four bytes: with 5 for "ab" and "c" and their NULs, the strings
  // fill 4 to 8 and end is 9.
  size_t end = at + byteCount;
  for (Int32 item = 1; at < end; ++item) {
    size_t zero = list->find('\0', at);
    // A string must end within the counted bytes; a NUL beyond them does not serve.
    if (zero == std::string::npos || zero >= end) return false;
    if (item == index) {
      *text = list->substr(at, zero - at);
      return true;
    }
    at = zero + 1;
  }
  return false;
}

}  // namespace sim

bool RSGetIndString(GS::UniString* text, GSResID resID, Int32 index, GSResModule module) {
  std::string item;
  if (module == nullptr || !static_cast<const sim::ResourceModule*>(module)->StringItem(resID, index, &item))
    return false;
  *text = GS::UniString(item.c_str(), GS::CC_UTF8);
  return true;
}

bool RSGetIndString(char* buffer, GSResID resID, Int32 index, GSResModule module, Int32) {
  std::string item;
  if (buffer == nullptr || module == nullptr ||
      !static_cast<const sim::ResourceModule*>(module)->StringItem(resID, index, &item))
    return false;
  // The buffer needs room for 512 bytes: a longer string is cut to 511 and the NUL follows.
  size_t n = std::min<size_t>(item.size(), 511);
  std::memcpy(buffer, item.data(), n);
  buffer[n] = '\0';
  return true;
}

bool RSGetResource(GSType type, GSResID resID, GSResModule module, std::string* bytes) {
  if (module == nullptr) return false;
  const std::string* found = static_cast<const sim::ResourceModule*>(module)->Find(type, resID);
  if (found == nullptr) return false;
  *bytes = *found;
  return true;
}

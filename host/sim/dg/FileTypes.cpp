/*
 * Keeps the registered file types in one list shared by all managers, where a type's id is its
 * index. AddType appends and SearchForType finds the first entry with the same manager name, group
 * and extension. Ids stay valid until the reset hook empties the list.
 */
#include "FTM/FileTypeManager.hpp"

#include "GSRoot/UniString.hpp"
#include "sim/FileTypes.hpp"
#include "sim/Host.hpp"

namespace sim {

std::vector<RegisteredFileType>& TheFileTypes() {
  static std::vector<RegisteredFileType> types;
  return types;
}

const FTM::FileType* FindFileType(FTM::TypeID id) {
  // The pointer refers into the vector, so a later AddType may leave it dangling.
  return id >= 0 && static_cast<size_t>(id) < TheFileTypes().size() ? &TheFileTypes()[id].type : nullptr;
}

static ResetHook clearFileTypes([] { TheFileTypes().clear(); });

}  // namespace sim

namespace FTM {

FileType::FileType(const char* description, const char* extension, UInt32, UInt32, Int32, const ContentChecker*,
                   const char*, bool)
    : description(description != nullptr ? description : ""), extension(extension != nullptr ? extension : "") {}

FileTypeManager::FileTypeManager(const char* name) : name(name != nullptr ? name : "") {}

TypeID FileTypeManager::SearchForType(const FileType& type, GroupID group) const {
  const auto& types = sim::TheFileTypes();
  GS::UniString extension(type.GetExtension().c_str(), GS::CC_UTF8);
  for (size_t id = 0; id < types.size(); ++id) {
    if (types[id].manager == name && types[id].group == group &&
        GS::UniString(types[id].type.GetExtension().c_str(), GS::CC_UTF8).IsEqual(extension, true))
      return static_cast<TypeID>(id);
  }
  return UnknownType;
}

// Equal types are not merged: adding one twice gives two ids, and a search finds the lower one.
TypeID FileTypeManager::AddType(const FileType& type, GroupID group) {
  if (type.GetExtension().empty()) return UnknownType;
  sim::TheFileTypes().push_back({name, group, type});
  return static_cast<TypeID>(sim::TheFileTypes().size() - 1);
}

}  // namespace FTM

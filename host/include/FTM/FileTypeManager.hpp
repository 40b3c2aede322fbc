// The host's file-type manager: file types registered by name, looked up by their extension.
#pragma once
#include <string>

#include "GSRoot/Definitions.hpp"

namespace FTM {

using TypeID = Int32;
using GroupID = Int32;
constexpr TypeID UnknownType = -1;
constexpr GroupID RootGroup = 0;

// Checks a file's contents for a type; none of the add-on's types needs one.
class ContentChecker;

// The Mac type and creator, the icon, the content checker, the MIME type and the filter flag
// have no meaning on this host; a type is its extension.
class GSROOT_DLL_EXPORT FileType {
public:
  FileType(const char* description, const char* extension, UInt32 macType, UInt32 macCreator, Int32 iconId,
           const ContentChecker* checker = nullptr, const char* mimeType = nullptr, bool showInFilters = true);
  const std::string& GetDescription() const { return description; }
  const std::string& GetExtension() const { return extension; }

private:
  std::string description;
  std::string extension;
};

// A manager of the given name sees every type that managers of that name registered in this
// run of the host.
class GSROOT_DLL_EXPORT FileTypeManager {
public:
  explicit FileTypeManager(const char* name);
  // The id of a type of the same extension in `group`, or UnknownType.
  TypeID SearchForType(const FileType& type, GroupID group = RootGroup) const;
  TypeID AddType(const FileType& type, GroupID group = RootGroup);

private:
  std::string name;
};

}  // namespace FTM

// The file types that the add-on's file-type managers registered in this run of the host.
#pragma once
#include <string>
#include <vector>

#include "FTM/FileTypeManager.hpp"

namespace sim {

struct RegisteredFileType {
  std::string manager;
  FTM::GroupID group;
  FTM::FileType type;
};
// A type's id is its place in the list.
std::vector<RegisteredFileType>& TheFileTypes();
const FTM::FileType* FindFileType(FTM::TypeID id);

}  // namespace sim

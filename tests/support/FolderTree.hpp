// Files, folders and links that a test makes below a folder of its own, named relative to it.
#pragma once
#include <set>
#include <string>

#include "GSRoot/UniString.hpp"
#include "InputOutput/Location.hpp"

class FolderTree {
public:
  explicit FolderTree(std::string root);

  // Makes the folders on the way; a file holds its own relative name.
  void MakeFile(const std::string& relative) const;
  void MakeFolder(const std::string& relative) const;
  // A symbolic link to another entry of the tree, which need not exist.
  void MakeLink(const std::string& relative, const std::string& target) const;

  std::string Path(const std::string& relative = "") const;
  GS::UniString Text(const std::string& relative = "") const;
  IO::Location At(const std::string& relative = "") const { return IO::Location(Text(relative)); }

  const std::string root;
};

// Every path below `folder`, relative to it; none where the folder is not there.
std::set<std::string> PathsBelow(const std::string& folder);

/*
 * Makes entries on disk below one root, with Path putting the root before each relative name.
 * Files and links get their parent folders first, so a test may make entries in any order.
 */
#include "support/FolderTree.hpp"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

FolderTree::FolderTree(std::string root) : root(std::move(root)) { fs::create_directories(this->root); }

void FolderTree::MakeFile(const std::string& relative) const {
  fs::create_directories(fs::path(Path(relative)).parent_path());
  std::ofstream(Path(relative)) << relative;
}

void FolderTree::MakeFolder(const std::string& relative) const { fs::create_directories(Path(relative)); }

void FolderTree::MakeLink(const std::string& relative, const std::string& target) const {
  fs::create_directories(fs::path(Path(relative)).parent_path());
  // The link holds the target's path with the root in front. A name already taken makes this
  // throw.
  fs::create_symlink(Path(target), Path(relative));
}

std::string FolderTree::Path(const std::string& relative) const {
  return relative.empty() ? root : root + "/" + relative;
}

GS::UniString FolderTree::Text(const std::string& relative) const {
  return GS::UniString(Path(relative).c_str(), GS::CC_UTF8);
}

std::set<std::string> PathsBelow(const std::string& folder) {
  std::set<std::string> paths;
  std::error_code ec;
  // With the error code, a folder that cannot be looked up counts as absent instead of throwing.
  if (!fs::exists(folder, ec)) return paths;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    paths.insert(fs::relative(entry.path(), folder).string());
  return paths;
}

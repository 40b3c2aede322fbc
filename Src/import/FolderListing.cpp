#include "import/FolderListing.hpp"

#include "InputOutput/FileSystem.hpp"
#include "InputOutput/Folder.hpp"

// Asked of the file layer itself: a layer may report a link to a folder as the folder.
bool IsLinkEntry(const IO::Location& folder, const IO::Name& name) {
  IO::Location entry = folder;
  return entry.AppendToLocal(name) == NoError && IO::fileSystem.IsLink(entry);
}

namespace {

// Hands the listed folder's own entries to the listing and goes no deeper.
class folder_scan_helper : public IO::TreeEnumerator {
public:
  explicit folder_scan_helper(folder_listing* listing) : listing(listing) {}

  bool FileFound(const IO::Location& parent, const IO::Name& name) override {
    if (!IsLinkEntry(parent, name)) listing->on_file(name);
    return false;
  }
  bool FolderFound(const IO::Location& parent, const IO::Name& name) override {
    if (!IsLinkEntry(parent, name)) listing->on_folder(name);
    return false;
  }

private:
  folder_listing* listing;
};

}  // namespace

void folder_listing::list_files(const GS::UniString& folderPath) {
  clear();
  wantFiles = true;
  enumerate(folderPath);
}

void folder_listing::list_folders(const GS::UniString& folderPath) {
  clear();
  wantFolders = true;
  enumerate(folderPath);
}

void folder_listing::clear() {
  names.clear();
  wantFiles = false;
  wantFolders = false;
}

bool folder_listing::contains(const char* name) const { return names.count(GS::UniString(name)) > 0; }

void folder_listing::on_file(const IO::Name& name) {
  if (wantFiles) add_sorted(name);
}

void folder_listing::on_folder(const IO::Name& name) {
  if (wantFolders && !(name == IO::Name(UnpackingFolderName))) add_sorted(name);
}

void folder_listing::enumerate(const GS::UniString& folderPath) {
  IO::Folder folder(IO::Location(folderPath), IO::Folder::Fail);
  folder_scan_helper helper(this);
  // A folder that is not there, or cannot be read, lists nothing.
  helper.Do(folder);
}

void folder_listing::add_sorted(const IO::Name& name) {
  std::string text = name.ToString().ToCStr().Get();
  // Names the code page cannot tell apart are listed once.
  names.emplace(GS::UniString(text.c_str()), text);
}

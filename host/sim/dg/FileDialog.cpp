// The file and folder choosers: the scripted user chooses a path or cancels.
#include "DG/DGFileDialog.hpp"

#include <filesystem>

#include "sim/Dialogs.hpp"
#include "sim/FileTypes.hpp"
#include "sim/Faults.hpp"
#include "sim/ScriptedUser.hpp"

namespace DG {

FileDialog::FileDialog(Type type) : type(type) {}

// Answers the filter's index from 0. An unregistered type adds nothing and gives MaxUIndex, which
// SetFilterText then turns down as out of range.
UIndex FileDialog::AddFilter(FTM::TypeID typeId, FilterOption) {
  if (sim::FindFileType(typeId) == nullptr) return GS::MaxUIndex;
  filters.push_back({typeId, GS::UniString()});
  return static_cast<UIndex>(filters.size() - 1);
}

bool FileDialog::SetFilterText(UIndex filter, const GS::UniString& text) {
  if (filter >= filters.size()) return false;
  filters[filter].text = text;
  return true;
}

IO::Location FileDialog::GetSelectedFile(UIndex index) const {
  // An index past the end gives an empty location, as it does after a cancel, when files is empty.
  return index < files.size() ? files[index] : IO::Location();
}

namespace {

// The path the user chose, or false for a cancel or an answer the dialog cannot give.
bool ChoosePath(const nlohmann::json& answer, const std::string& name, bool folderChooser,
                const std::vector<std::string>& extensions, std::filesystem::path* chosen, bool* isFolder) {
  sim::ScriptedUser& user = sim::TheUser();
  // Null is the script's way to cancel, so it is no failure; the other refusals below fail the
  // session.
  if (answer.is_null()) return false;
  if (!answer.is_string()) {
    user.Fail(name + ": the script's answer is a path or null, not " + answer.dump());
    return false;
  }
  // Dots are resolved in the text alone: "/a/b/../c" becomes "/a/c" before the disk is asked.
  std::filesystem::path path = std::filesystem::path(sim::ScriptPath(answer)).lexically_normal();
  std::error_code ec;
  // The error code overload does not throw, so a path that cannot be examined is reported as not
  // existing.
  if (!std::filesystem::exists(path, ec)) {
    user.Fail(name + ": the user cannot choose " + path.string() + ", which does not exist");
    return false;
  }
  *isFolder = std::filesystem::is_directory(path, ec);
  // An open dialog offers files only, and only those of its filters when it has any.
  if (!folderChooser) {
    std::string extension = path.extension().string();
    // Without filters any file is offered. With filters one match is enough: for "plan.txt" the
    // extension is ".txt", and the dot is skipped to compare "txt". A name ending in a bare dot
    // matches none.
    bool offered = !*isFolder && extensions.empty();
    for (const std::string& wanted : extensions) {
      offered = offered || (!*isFolder && extension.size() > 1 &&
                            GS::UniString(extension.c_str() + 1, GS::CC_UTF8)
                                .IsEqual(GS::UniString(wanted.c_str(), GS::CC_UTF8), true));
    }
    if (!offered) {
      user.Fail(name + ": " + path.string() + " is not offered by the dialog's filters");
      return false;
    }
  }
  *chosen = path;
  return true;
}

}  // namespace

bool FileDialog::Invoke() {
  // Earlier results are cleared first, so a cancel, a failure or an injected fault leaves no old
  // choice behind.
  folder = IO::Location();
  files.clear();
  if (sim::TheFaults().Hit("DG::FileDialog::Invoke") != NoError) return false;
  const char* kind = type == OpenFolder ? "folder" : "file";
  nlohmann::json record = {{"kind", kind}, {"filters", nlohmann::json::array()}, {"chosen", nullptr}};
  std::vector<std::string> extensions;
  for (const Filter& filter : filters) {
    record["filters"].push_back(filter.text.ToUtf8());
    if (const FTM::FileType* fileType = sim::FindFileType(filter.type)) extensions.push_back(fileType->GetExtension());
  }
  std::string name = type == OpenFolder ? "folder chooser" : "file chooser";
  nlohmann::json step;
  std::filesystem::path path;
  bool isFolder = false;
  // The answer may be read only after Take has supplied the step, hence the order of the two
  // calls. The kind serves both as the step's name and as the key of its answer.
  bool chosen = sim::TheUser().Take(kind, name, &step) &&
                ChoosePath(step[kind], name, type == OpenFolder, extensions, &path, &isFolder);
  if (chosen) {
    IO::Location location(GS::UniString(path.string().c_str(), GS::CC_UTF8));
    // Choosing a file in a folder chooser leaves the folder empty and selects the file.
    if (type == OpenFolder && isFolder)
      folder = location;
    else
      files.push_back(location);
    record["chosen"] = path.string();
  }
  // A cancel is logged as well, with "chosen" still null; only an injected fault leaves no record.
  sim::TheDialogs().log.push_back(record);
  return chosen;
}

}  // namespace DG

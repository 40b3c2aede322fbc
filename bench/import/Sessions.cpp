/*
 * Writes the JSON scripts that drive a session and the text file with the import settings. Each
 * session function builds a list of steps, menu choices, dialogs with their actions and a file,
 * and passes it through one helper that wraps it in a "steps" object. Both kinds of file end in
 * the same text writer, which creates missing folders, replaces an old file and sets the error
 * text only on failure.
 */
#include "Sessions.hpp"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace {

constexpr int ImportMapDialog = 32501;
constexpr int ProjectImportSettingsDialog = 32508;
constexpr int OverwriteConfirmationDialog = 32510;
constexpr int ImportButton = 16, CancelButton = 2, OkButton = 1, ProjectList = 15;

const char* const CategoryKeys[] = {"terrain", "houses", "roads", "fences", "customobj", "water", "vegetation"};

// The stream is closed before it is tested, so that a failure while the buffered text is flushed
// counts too. An error from creating the folder is not looked at by itself: the file then fails to
// open.
bool WriteText(const std::filesystem::path& path, const std::string& text, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (out) return true;
  *error = "cannot write " + path.string();
  return false;
}

// nlohmann::json makes an object of a braced list whose entries are all pairs starting with a
// string, and an array of other lists. The depth of the braces here and in the callers therefore
// decides the shape of the script.
nlohmann::json Dialog(int id, const nlohmann::json& actions) { return {{"dialog", {{"id", id}, {"actions", actions}}}}; }

bool WriteSession(const std::string& path, const nlohmann::json& steps, std::string* error) {
  return WriteText(path, nlohmann::json{{"steps", steps}}.dump(1) + "\n", error);
}

}  // namespace

bool WriteUnpackSession(const std::string& path, const std::string& package, std::string* error) {
  return WriteSession(path,
                      {{{"menu", "#2"}},
                       Dialog(ImportMapDialog, {{{"click", ImportButton}}}),
                       {{"file", package}},
                       Dialog(ImportMapDialog, {{{"click", CancelButton}}})},
                      error);
}

bool WriteStartSession(const std::string& path, std::string* error) {
  return WriteSession(path, {{{"menu", "#2"}}, Dialog(ImportMapDialog, {{{"click", CancelButton}}})}, error);
}

bool WritePlacementSession(const std::string& path, const std::string& project, std::string* error) {
  nlohmann::json overwrite = Dialog(OverwriteConfirmationDialog, {{{"click", OkButton}}});
  // Added afterwards because Dialog sets only the id and the actions; no other step carries this
  // mark.
  overwrite["dialog"]["optional"] = true;
  return WriteSession(path,
                      {{{"menu", "#2"}},
                       Dialog(ImportMapDialog, {{{"cell", ProjectList}, {"row", project}, {"column", 1}},
                                                {{"click", OkButton}}}),
                       Dialog(ProjectImportSettingsDialog, {{{"click", OkButton}}}),
                       overwrite},
                      error);
}

// Models writes 1 for the seven keys and 0 for customs_2d, BaseMap the reverse, and None 0
// throughout.
bool WriteUserSettings(const std::string& home, Categories categories, std::string* error) {
  std::string text;
  for (const char* key : CategoryKeys)
    text += std::string("[include_") + key + "=" + (categories == Categories::Models ? "1" : "0") + "]\r\n";
  text += std::string("[include_customs_2d=") + (categories == Categories::BaseMap ? "1" : "0") + "]\r\n";
  text += "[include_customs_surroundings=0]\r\n";
  return WriteText(std::filesystem::path(home) / "CommonDocuments" / "Tundrel" / "terrainsettings.txt", text, error);
}

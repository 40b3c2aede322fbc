#include "shell/TerrainImportIni.hpp"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "InputOutput/FileSystem.hpp"
#include "shell/ErrorTexts.hpp"
#include "shell/Report.hpp"
#include "shell/ShellOpen.hpp"

const char* const def_terrain_import_filename_ini = "terrainsettings.txt";
const char* const def_terrain_import_foldername_app = "Tundrel";

namespace {

constexpr IO::FileSystem::SpecialFolderId UserSettingsFolder = IO::FileSystem::CommonDocuments;
constexpr IO::FileSystem::SpecialFolderId ImportFolderBase = IO::FileSystem::UserHome;
// A value holds at most 1791 hex digits, so at most 895 bytes of path.
constexpr size_t MaxSavedFolderBytes = (MiniIniValueChars - 1) / 2;
const char* const NewFileSuffix = ".new";

const char* const CategorySuffixes[CategoryCount] = {"terrain", "houses",    "roads",     "fences",
                                                     "customobj", "water", "vegetation"};

enum class Field { Include, Pen, Fill, FillPen, Background, Surface, Surface2, Layer, Include2d, Pen2d, Layer2d,
                   IncludeSurroundings, PenSurroundings, LayerSurroundings, Folder };

struct Key {
  std::string name;
  Field field;
  int category;
};

// The 63 keys in the order they are written.
const std::vector<Key>& Keys() {
  static const std::vector<Key> keys = [] {
    const std::pair<const char*, Field> kinds[] = {
        {"include_", Field::Include}, {"pen_", Field::Pen},         {"fill_", Field::Fill},
        {"fillpen_", Field::FillPen}, {"bckgrnd_", Field::Background}, {"surface_", Field::Surface},
        {"surface_2_", Field::Surface2}, {"layer_", Field::Layer}};
    std::vector<Key> list;
    for (const auto& [prefix, field] : kinds) {
      for (int c = 0; c < CategoryCount; ++c) list.push_back({std::string(prefix) + CategorySuffixes[c], field, c});
    }
    list.push_back({"include_customs_2d", Field::Include2d, 0});
    list.push_back({"customs_2d_pen", Field::Pen2d, 0});
    list.push_back({"customs_2d_layer", Field::Layer2d, 0});
    list.push_back({"include_customs_surroundings", Field::IncludeSurroundings, 0});
    list.push_back({"customs_surroundings_pen", Field::PenSurroundings, 0});
    list.push_back({"customs_surroundings_layer", Field::LayerSurroundings, 0});
    list.push_back({"user_import_folder", Field::Folder, 0});
    return list;
  }();
  return keys;
}

// As "%d" reads: blanks skipped, a sign, the digits up to the first other character. A value
// without digits, or outside [min, max], leaves the field as it was.
template <class T>
void ParseNumber(const char* text, long long min, long long max, T* field) {
  const char* at = text;
  while (std::isspace(static_cast<unsigned char>(*at))) ++at;
  bool negative = *at == '-';
  if (*at == '-' || *at == '+') ++at;
  if (!std::isdigit(static_cast<unsigned char>(*at))) return;
  long long value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*at)); ++at) {
    value = value * 10 + (*at - '0');
    if (value > max + 1) return;
  }
  if (negative) value = -value;
  if (value < min || value > max) return;
  *field = static_cast<T>(value);
}

void ParseInt16(const char* text, Int16* field) { ParseNumber(text, INT16_MIN, INT16_MAX, field); }
void ParseInt32(const char* text, Int32* field) { ParseNumber(text, INT32_MIN, INT32_MAX, field); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void CopyText(char* target, size_t capacity, const char* text) {
  std::snprintf(target, capacity, "%s", text);
}

// Why the hex value of the folder cannot be taken, or null when it can; `bytes` holds at least
// FolderBytesChars.
const char* FolderValueProblem(const char* hex, char* bytes) {
  if (!HexToString(hex, bytes, FolderBytesChars)) return "is not whole pairs of hexadecimal digits";
  if (std::strlen(bytes) != std::strlen(hex) / 2) return "holds a zero byte";
  if (GS::UniString(bytes, GS::CC_UTF8).ToUtf8() != bytes) return "is not UTF-8";
  return nullptr;
}

// Renames the file beside itself under the first free name of "NAME.unreadable", "NAME.unreadable2", ...
GSErrCode KeepAside(const IO::Location& file, GS::UniString* aside) {
  IO::Location folder = file;
  IO::Name name;
  if (GSErrCode err = folder.GetLastLocalName(&name); err != NoError) return err;
  folder.DeleteLastLocalName();
  for (int k = 1; k <= 99; ++k) {
    std::string asideName = std::string(name.ToString().ToCStr(0, GS::MaxUSize, GS::CC_UTF8).Get()) + ".unreadable";
    if (k > 1) asideName += std::to_string(k);
    IO::Location target = folder;
    if (GSErrCode err = target.AppendToLocal(IO::Name(GS::UniString(asideName.c_str(), GS::CC_UTF8))); err != NoError)
      return err;
    if (IO::fileSystem.Exists(target)) continue;
    *aside = target.ToDisplayText();
    return IO::fileSystem.Move(file, target);
  }
  return IO::TargetExists;
}

}  // namespace

void StringToHex(const char* bytes, char* hex) {
  static const char digits[] = "0123456789ABCDEF";
  size_t out = 0;
  for (const char* at = bytes; *at != '\0'; ++at) {
    unsigned char byte = static_cast<unsigned char>(*at);
    hex[out++] = digits[byte >> 4];
    hex[out++] = digits[byte & 0x0F];
  }
  hex[out] = '\0';
}

bool HexToString(const char* hex, char* bytes, UInt32 capacity) {
  if (capacity == 0) return false;
  size_t length = std::strlen(hex);
  bool valid = length % 2 == 0 && length / 2 < capacity;
  for (size_t k = 0; valid && k < length; ++k) valid = HexDigit(hex[k]) >= 0;
  if (!valid) {
    bytes[0] = '\0';
    return false;
  }
  for (size_t k = 0; k < length / 2; ++k)
    bytes[k] = static_cast<char>(HexDigit(hex[2 * k]) * 16 + HexDigit(hex[2 * k + 1]));
  bytes[length / 2] = '\0';
  return true;
}

terrain_import_ini::terrain_import_ini() { set_defaults(); }

void terrain_import_ini::set_defaults() {
  for (int c = 0; c < CategoryCount; ++c) {
    include_values[c] = 0;
    ini_import[c] = false;
    pen[c] = 1;
    fill[c] = 1;
    fillpen[c] = 1;
    bckgrnd[c] = 0;
    surface[c] = 0;
    surface_2[c] = 0;
    layer[c] = 1;
  }
  include_customs_2d_value = 0;
  include_customs_surroundings_value = 0;
  include_customs_2d = false;
  include_customs_surroundings = false;
  customs_2d_pen = 1;
  customs_2d_layer = 1;
  customs_surroundings_pen = 1;
  customs_surroundings_layer = 1;
  EmptyMiniIniRecords(records, TerrainIniSlots);
  mini_message[0] = '\0';
  folder_bytes[0] = '\0';
  folder_hex[0] = '\0';
  error_text[0] = '\0';
  user_import_folder = GS::UniString();
  user_copy_unreadable = false;
}

void terrain_import_ini::ApplyRecord(const MiniIniRecord& record) {
  for (const Key& key : Keys()) {
    if (key.name != record.key) continue;
    const char* value = record.value;
    int c = key.category;
    switch (key.field) {
      case Field::Include: ParseInt32(value, &include_values[c]); break;
      case Field::Pen: ParseInt16(value, &pen[c]); break;
      case Field::Fill: ParseInt16(value, &fill[c]); break;
      case Field::FillPen: ParseInt16(value, &fillpen[c]); break;
      case Field::Background: ParseInt16(value, &bckgrnd[c]); break;
      case Field::Surface: ParseInt16(value, &surface[c]); break;
      case Field::Surface2: ParseInt16(value, &surface_2[c]); break;
      case Field::Layer: ParseInt16(value, &layer[c]); break;
      case Field::Include2d: ParseInt32(value, &include_customs_2d_value); break;
      case Field::Pen2d: ParseInt16(value, &customs_2d_pen); break;
      case Field::Layer2d: ParseInt16(value, &customs_2d_layer); break;
      case Field::IncludeSurroundings: ParseInt32(value, &include_customs_surroundings_value); break;
      case Field::PenSurroundings: ParseInt16(value, &customs_surroundings_pen); break;
      case Field::LayerSurroundings: ParseInt16(value, &customs_surroundings_layer); break;
      case Field::Folder: {
        // The folder is UTF-8 both ways. A value that does not give its bytes back exactly
        // gives no folder: it would be saved changed at the next OK.
        const char* problem = FolderValueProblem(value, folder_bytes);
        if (problem == nullptr) {
          user_import_folder = GS::UniString(folder_bytes, GS::CC_UTF8);
          CopyText(folder_hex, sizeof folder_hex, value);
        } else {
          ReportMessage("Error point: TUNDREL / terrain_import_ini::init() / the saved user_import_folder %s: the "
                        "default import folder is used",
                        problem);
          user_import_folder = GS::UniString();
          folder_hex[0] = '\0';
        }
        break;
      }
    }
    return;
  }
}

bool terrain_import_ini::init_loader(const GS::UniString& fileName, bool fullPath, bool reset) {
  if (reset) set_defaults();
  if (!MiniIniConfigRead(fileName, fullPath, records, TerrainIniSlots, file_text, MiniIniTextBytes, mini_message)) {
    return FailWith("terrain_import_ini::init_loader() / %s", mini_message);
  }
  for (const MiniIniRecord& record : records) {
    if (record.key[0] == '\0') break;
    ApplyRecord(record);
    for (int c = 0; c < CategoryCount; ++c) ini_import[c] = include_values[c] != 0;
    include_customs_2d = include_customs_2d_value != 0;
    include_customs_surroundings = include_customs_surroundings_value != 0;
  }
  return true;
}

bool terrain_import_ini::init() {
  IO::Location settingsFolder;
  if (IO::fileSystem.GetSpecialLocation(UserSettingsFolder, &settingsFolder) == NoError &&
      IO::fileSystem.IsFolder(settingsFolder)) {
    IO::Location appFolder = settingsFolder;
    if (appFolder.AppendToLocal(IO::Name(def_terrain_import_foldername_app)) == NoError &&
        !IO::fileSystem.IsFolder(appFolder))
      IO::fileSystem.CreateFolder(appFolder);
  }

  if (!init_loader(def_terrain_import_filename_ini, false, true)) return false;

  // The user's own settings that cannot be read are told of: saving would replace them.
  IO::Location userCopy;
  GSErrCode located = IO::fileSystem.GetSpecialLocation(UserSettingsFolder, &userCopy);
  if (located == NoError) located = userCopy.AppendToLocal(IO::Name(def_terrain_import_foldername_app));
  if (located == NoError) located = userCopy.AppendToLocal(IO::Name(def_terrain_import_filename_ini));
  if (located != NoError)
    ReportMessage("Error point: TUNDREL / terrain_import_ini::init() / the user's settings file cannot be located "
                  "*%d:%s:%s*: the default settings are used",
                  located, ErrorName(located), ErrorDescription(located));
  else if (FileExists(userCopy) && !init_loader(userCopy.ToDisplayText(), true, false)) {
    ReportMessage("Error point: TUNDREL / %s: the default settings are used", error_text);
    user_copy_unreadable = true;
  }

  IO::Location importBase;
  GSErrCode based = IO::fileSystem.GetSpecialLocation(ImportFolderBase, &importBase);
  IO::Location defaultFolder = importBase;
  if (based == NoError) based = defaultFolder.AppendToLocal(IO::Name(def_terrain_import_foldername_app));
  if (based != NoError) {
    // Without a folder of the user's own the import has nowhere to look.
    if (user_import_folder.IsEmpty())
      ReportMessage("Error point: TUNDREL / terrain_import_ini::init() / the default import folder cannot be located "
                    "*%d:%s:%s*",
                    based, ErrorName(based), ErrorDescription(based));
    return true;
  }
  if (user_import_folder.IsEmpty()) user_import_folder = defaultFolder.ToDisplayText();
  // Only the default folder is made; a folder the user chose elsewhere never is.
  if (IO::fileSystem.IsFolder(importBase) && !IO::fileSystem.IsFolder(defaultFolder) &&
      defaultFolder.ToDisplayText() == user_import_folder)
    IO::fileSystem.CreateFolder(defaultFolder);
  return true;
}

void terrain_import_ini::FillSlots() {
  for (int c = 0; c < CategoryCount; ++c) include_values[c] = ini_import[c] ? 1 : 0;
  include_customs_2d_value = include_customs_2d ? 1 : 0;
  include_customs_surroundings_value = include_customs_surroundings ? 1 : 0;
  UInt32 slot = 0;
  for (const Key& key : Keys()) {
    if (key.field == Field::Folder) break;
    MiniIniRecord& record = records[slot++];
    CopyText(record.key, sizeof record.key, key.name.c_str());
    int c = key.category;
    long value = 0;
    switch (key.field) {
      case Field::Include: value = include_values[c]; break;
      case Field::Pen: value = pen[c]; break;
      case Field::Fill: value = fill[c]; break;
      case Field::FillPen: value = fillpen[c]; break;
      case Field::Background: value = bckgrnd[c]; break;
      case Field::Surface: value = surface[c]; break;
      case Field::Surface2: value = surface_2[c]; break;
      case Field::Layer: value = layer[c]; break;
      case Field::Include2d: value = include_customs_2d_value; break;
      case Field::Pen2d: value = customs_2d_pen; break;
      case Field::Layer2d: value = customs_2d_layer; break;
      case Field::IncludeSurroundings: value = include_customs_surroundings_value; break;
      case Field::PenSurroundings: value = customs_surroundings_pen; break;
      case Field::LayerSurroundings: value = customs_surroundings_layer; break;
      case Field::Folder: break;
    }
    std::snprintf(record.value, sizeof record.value, "%ld", value);
  }
}

bool terrain_import_ini::FailWith(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(error_text, sizeof error_text, format, args);
  va_end(args);
  return false;
}

bool terrain_import_ini::save() {
  error_text[0] = '\0';
  for (MiniIniRecord& record : records) record.key[0] = '\0';
  FillSlots();

  user_import_folder.Trim();
  std::string folder = user_import_folder.ToCStr(0, GS::MaxUSize, GS::CC_UTF8).Get();
  bool folderFits = folder.size() <= MaxSavedFolderBytes;
  MiniIniRecord& folderRecord = records[Keys().size() - 1];
  CopyText(folderRecord.key, sizeof folderRecord.key, "user_import_folder");
  if (folderFits) {
    CopyText(folder_bytes, sizeof folder_bytes, folder.c_str());
    StringToHex(folder_bytes, folderRecord.value);
  } else {
    CopyText(folderRecord.value, sizeof folderRecord.value, folder_hex);
  }

  IO::Location location;
  if (IO::fileSystem.GetSpecialLocation(UserSettingsFolder, &location) != NoError ||
      !IO::fileSystem.IsFolder(location))
    return FailWith("terrain_import_ini::save() / IO::FileSystem::CommonDocuments path does not exist ???");
  if (location.AppendToLocal(IO::Name(def_terrain_import_foldername_app)) != NoError)
    return FailWith("terrain_import_ini::save() / IO::FileSystem::CommonDocuments + def_terrain_import_foldername_app "
                    "AppendToLocal() failed.");
  if (!IO::fileSystem.IsFolder(location)) IO::fileSystem.CreateFolder(location);
  if (!IO::fileSystem.IsFolder(location))
    return FailWith("terrain_import_ini::save() / IO::FileSystem::CommonDocuments + def_terrain_import_foldername_app "
                    "path does not exist and cannot be created.");
  IO::Location newFile = location;
  if (location.AppendToLocal(IO::Name(def_terrain_import_filename_ini)) != NoError ||
      newFile.AppendToLocal(IO::Name(std::string(def_terrain_import_filename_ini).append(NewFileSuffix).c_str())) !=
          NoError)
    return FailWith("terrain_import_ini::save() / IO::FileSystem::CommonDocuments + def_terrain_import_foldername_app "
                    "+ def_terrain_import_filename_ini AppendToLocal() failed.");

  if (user_copy_unreadable && IO::fileSystem.Exists(location)) {
    GS::UniString aside;
    if (GSErrCode kept = KeepAside(location, &aside); kept != NoError)
      return FailWith("terrain_import_ini::save() / the settings file that could not be read cannot be kept aside "
                      "*%d:%s:%s*: nothing is saved",
                      kept, ErrorName(kept), ErrorDescription(kept));
    ReportMessage("Error point: TUNDREL / terrain_import_ini::save() / the settings file that could not be read is "
                  "kept as %s",
                  aside.ToCStr().Get());
  }
  user_copy_unreadable = false;

  // The settings reach their file whole or not at all: written beside it, then moved over it.
  // The host's calls may throw: the new file then goes as well.
  GSErrCode moved = NoError;
  try {
    if (!MiniIniConfigWrite(newFile.ToDisplayText(), true, records, TerrainIniSlots, file_text, MiniIniTextBytes,
                            mini_message)) {
      IO::fileSystem.Delete(newFile);
      return FailWith("terrain_import_ini::save() / %s", mini_message);
    }
    moved = IO::fileSystem.Move(newFile, location);
  } catch (...) {
    IO::fileSystem.Delete(newFile);
    throw;
  }
  if (moved != NoError) {
    IO::fileSystem.Delete(newFile);
    return FailWith("terrain_import_ini::save() / IO::FileSystem::Move *%d:%s:%s*", moved, ErrorName(moved),
                    ErrorDescription(moved));
  }
  if (folderFits) {
    CopyText(folder_hex, sizeof folder_hex, folderRecord.value);
    return true;
  }
  return FailWith("terrain_import_ini::save() / user_import_folder is too long to be saved (%zu bytes, at most %zu);"
                    " the folder saved before is kept",
                    folder.size(), MaxSavedFolderBytes);
}

void terrain_import_ini::copy_from(const terrain_import_ini& source, bool all) {
  for (int c = 0; c < CategoryCount; ++c) {
    if (all) ini_import[c] = source.ini_import[c];
    if (!all && !ini_import[c]) continue;
    pen[c] = source.pen[c];
    fill[c] = source.fill[c];
    fillpen[c] = source.fillpen[c];
    bckgrnd[c] = source.bckgrnd[c];
    surface[c] = source.surface[c];
    surface_2[c] = source.surface_2[c];
    layer[c] = source.layer[c];
  }
  if (all) include_customs_2d = source.include_customs_2d;
  if (all || include_customs_2d) {
    customs_2d_pen = source.customs_2d_pen;
    customs_2d_layer = source.customs_2d_layer;
  }
  if (all) include_customs_surroundings = source.include_customs_surroundings;
  if (all || include_customs_surroundings) {
    customs_surroundings_pen = source.customs_surroundings_pen;
    customs_surroundings_layer = source.customs_surroundings_layer;
  }
}

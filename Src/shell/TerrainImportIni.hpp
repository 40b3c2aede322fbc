// The import settings: per category whether to import it and with which attributes, the same
// for the 2D base map and the surroundings, and the import folder. Loaded from the defaults
// file beside the add-on and the user's copy over it; saved to the user's copy.
#pragma once
#include "shell/MiniIni.hpp"

constexpr int CategoryCount = 7;  // terrain, houses, roads, fences, custom objects, water, vegetation
constexpr UInt32 TerrainIniSlots = 70;
constexpr UInt32 FolderBytesChars = 897;  // at most 896 bytes of path and a terminating zero

extern const char* const def_terrain_import_filename_ini;
extern const char* const def_terrain_import_foldername_app;

class terrain_import_ini {
public:
  MiniIniRecord records[TerrainIniSlots];
  char file_text[MiniIniTextBytes];
  char mini_message[MiniIniMessageChars];
  Int32 include_values[CategoryCount];
  Int32 include_customs_2d_value;
  Int32 include_customs_surroundings_value;
  char folder_bytes[FolderBytesChars];
  // The folder's hex text as last loaded: written back when the folder is too long to save.
  char folder_hex[MiniIniValueChars];
  char error_text[MiniIniMessageChars];
  bool ini_import[CategoryCount];
  Int16 pen[CategoryCount];
  Int16 fill[CategoryCount];
  Int16 fillpen[CategoryCount];
  Int16 bckgrnd[CategoryCount];
  Int16 surface[CategoryCount];
  Int16 surface_2[CategoryCount];
  Int16 layer[CategoryCount];
  bool include_customs_2d;
  bool include_customs_surroundings;
  Int16 customs_2d_pen;
  Int16 customs_2d_layer;
  Int16 customs_surroundings_pen;
  Int16 customs_surroundings_layer;
  GS::UniString user_import_folder;
  // The user's copy exists but could not be read: the next save keeps it aside first.
  bool user_copy_unreadable;

  terrain_import_ini();
  void set_defaults();
  // The defaults file, then the user's copy over it, then the default import folder when none
  // is set; false only when the defaults file cannot be read (`error_text` says why).
  bool init();
  bool init_loader(const GS::UniString& fileName, bool fullPath, bool reset);
  // Writes the user's copy: a new file beside it, then moved over it. A copy that could not be
  // read is first renamed beside it, and the report says where it went.
  bool save();
  // With `all`, every include flag and value of `source`; otherwise the values of the
  // categories whose include flag is set here. The import folder is never copied.
  void copy_from(const terrain_import_ini& source, bool all);

private:
  void ApplyRecord(const MiniIniRecord& record);
  void FillSlots();
  // Writes the text into `error_text` and answers false.
  bool FailWith(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

// Each byte as two upper-case hex digits; `hex` holds 2 * length + 1 characters.
void StringToHex(const char* bytes, char* hex);
// Whole pairs of hex digits (either case) into at most capacity - 1 bytes and a zero; false,
// with `bytes` empty, for an odd count, a character that is no hex digit, or too many pairs.
bool HexToString(const char* hex, char* bytes, UInt32 capacity);

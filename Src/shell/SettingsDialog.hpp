// The exchange between a settings record and the items of the two settings dialogs (the
// Settings command's and the import's project settings), whose items share their numbers.
#pragma once
#include "shell/TerrainImportIni.hpp"

namespace SettingsItem {
constexpr short OK = 1;
constexpr short Cancel = 2;
// The first of the seven items of a column, one per category.
constexpr short Include = 25;
constexpr short Pen = 32;
constexpr short Fill = 39;
constexpr short FillPen = 46;
constexpr short Background = 53;
constexpr short PenPicker = 60;
constexpr short FillPicker = 67;
constexpr short FillPenPicker = 74;
constexpr short BackgroundPicker = 81;
constexpr short Surface = 88;
constexpr short Layer = 95;
constexpr short FolderButton = 102;
constexpr short FolderText = 103;
constexpr short FolderLock = 104;
constexpr short Include2d = 107;
constexpr short Pen2d = 108;
constexpr short PenPicker2d = 109;
constexpr short LayerPicker2d = 110;
constexpr short IncludeSurroundings = 113;
constexpr short PenSurroundings = 114;
constexpr short PenPickerSurroundings = 115;
constexpr short LayerPickerSurroundings = 116;
constexpr short RoofSurface = 117;  // the houses' second surface
}  // namespace SettingsItem

// Fills the items from the record and registers the attribute pickers, each before its value is set.
void SetSettingsToDialog(const terrain_import_ini& settings, short dialId);
// Reads the number fields and the pickers back; the check boxes and the folder are the callers'.
void GetSettingsFromDialog(terrain_import_ini& settings, short dialId);
// The number fields, which keep the Return key for themselves.
bool IsSettingsNumberField(short item);
// Copies a changed number field to its picker, or a changed picker to its number field.
void SyncTwinItem(short dialId, short item);

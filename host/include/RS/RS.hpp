// Resources of an add-on's resource module: string lists, dialogs and icons by type and id.
#pragma once
#include <string>

#include "ACAPI/APIdefs.hpp"

constexpr GSType RS_StringList = API_FourCC("STR#");
constexpr GSType RS_Dialog = API_FourCC("GDLG");
constexpr GSType RS_DialogHelp = API_FourCC("DLGH");
constexpr GSType RS_Icon = API_FourCC("GICN");
constexpr GSType RS_AddOnId = API_FourCC("MDID");

// Item `index` (from 1) of string list `resID`; false when the list or the item is missing.
GSROOT_DLL_EXPORT bool RSGetIndString(GS::UniString* text, GSResID resID, Int32 index, GSResModule module);
// The character-buffer form: copies at most 511 bytes and a terminator into `buffer` (512 bytes).
GSROOT_DLL_EXPORT bool RSGetIndString(char* buffer, GSResID resID, Int32 index, GSResModule module,
                                      Int32 stringType = 0);
// The raw bytes of one resource.
GSROOT_DLL_EXPORT bool RSGetResource(GSType type, GSResID resID, GSResModule module, std::string* bytes);

// Items of the add-on's string lists, numbered from 1.
#pragma once
#include "GSRoot/UniString.hpp"

// A new 512-byte buffer holding the item (free it with BMKillPtr), or null when the item cannot be read.
char* GetResString(Int16 listId, Int16 index);
// The empty text when the item cannot be read.
GS::UniString GetResUniString(Int16 listId, Int16 index);

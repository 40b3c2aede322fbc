// The add-on's settings-file format: bracketed [key=value] records in 8-bit text, read into and
// written from a fixed array of slots. Everything lives in the caller's buffers; failures come
// back as false and an English text in the caller's message buffer.
#pragma once
#include "GSRoot/UniString.hpp"

constexpr UInt32 MiniIniKeyChars = 256;     // at most 255 and a terminating zero
constexpr UInt32 MiniIniValueChars = 1792;  // at most 1791 and a terminating zero
constexpr UInt32 MiniIniMessageChars = 8192;
constexpr UInt32 MiniIniTextBytes = 67108864;  // the file buffer of the settings records

// One slot; a slot whose key starts with the zero character is empty.
struct MiniIniRecord {
  char key[MiniIniKeyChars];
  char value[MiniIniValueChars];
};

// Empties every slot, key and value.
void EmptyMiniIniRecords(MiniIniRecord* records, UInt32 recordCount);

// `name` is a file name beside the add-on, or with `fullPath` a full path. True when the file
// was read whole: the slots then hold its records in file order and the rest are empty.
bool MiniIniConfigRead(const GS::UniString& name, bool fullPath, MiniIniRecord* records, UInt32 recordCount,
                       char* text, UInt32 capacity, char* message);
// Writes the non-empty slots in slot order, one record and CR LF each; `text` is scratch space.
bool MiniIniConfigWrite(const GS::UniString& name, bool fullPath, const MiniIniRecord* records, UInt32 recordCount,
                        char* text, UInt32 capacity, char* message);

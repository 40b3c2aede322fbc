/*
 * Reads and writes small configuration files made of "[key=value]" records, using the caller's
 * record array, text buffer and message buffer. Reading loads the whole file into the buffer and
 * then scans it; writing builds the whole text in the buffer before it opens the file. Both return
 * false with the failed step in the message, and leave the message empty on success.
 */
#include "shell/MiniIni.hpp"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "ACAPI/Environment.hpp"
#include "InputOutput/File.hpp"
#include "shell/ErrorTexts.hpp"

namespace {

void SetMessage(char* message, const char* format, ...) __attribute__((format(printf, 2, 3)));
void SetMessage(char* message, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Longer messages are cut to MiniIniMessageChars, the room every caller's buffer must have.
  std::vsnprintf(message, MiniIniMessageChars, format, args);
  va_end(args);
}

// "<prefix> <step> *code:name:description*"
void SetFailure(char* message, const char* prefix, const char* step, GSErrCode code) {
  SetMessage(message, "%s %s *%d:%s:%s*", prefix, step, code, ErrorName(code), ErrorDescription(code));
}

// Takes the name as a complete path, or else as a file name in the add-on's own folder. On false
// the message is already set.
bool BuildLocation(const GS::UniString& name, bool fullPath, const char* prefix, IO::Location* location,
                   char* message) {
  if (fullPath) {
    *location = IO::Location(name);
    return true;
  }
  if (GSErrCode err = ACAPI_GetOwnLocation(location); err != NoError) {
    SetFailure(message, prefix, "query IO::FileSystem::ApplicationFilePath", err);
    return false;
  }
  if (GSErrCode err = location->DeleteLastLocalName(); err != NoError) {
    SetFailure(message, prefix, "query IO::FileSystem::ApplicationFolder", err);
    return false;
  }
  if (GSErrCode err = location->AppendToLocal(IO::Name(name)); err != NoError) {
    SetFailure(message, prefix, "IO::FileSystem::ApplicationFolder + path3", err);
    return false;
  }
  return true;
}

// Position of `c` at or after `from`, or `length` when there is none.
UInt32 Find(const char* text, UInt32 length, UInt32 from, char c) {
  const void* at = from < length ? std::memchr(text + from, c, length - from) : nullptr;
  return at != nullptr ? static_cast<UInt32>(static_cast<const char*>(at) - text) : length;
}

// Fills the records in file order until the array is full or no complete record follows. Equal
// keys are not merged. Text between records is ignored.
void Scan(const char* text, UInt32 length, MiniIniRecord* records, UInt32 recordCount) {
  UInt32 filled = 0;
  UInt32 at = 0;
  while (filled < recordCount) {
    UInt32 open = Find(text, length, at, '[');
    if (open == length) return;
    // For "[a[b=1]" the key is "a[b" and the value "1".
    UInt32 keyStart = open + 1;
    // The key runs to the next "=", whatever lies between.
    UInt32 equals = Find(text, length, keyStart, '=');
    if (equals == length) return;
    UInt32 valueStart = equals + 1;
    if (valueStart == length) return;
    // An empty value, as in "[a=]", closes at once and is dropped by the length test below.
    UInt32 close = text[valueStart] == ']' ? valueStart : Find(text, length, valueStart + 1, ']');
    if (close == length) return;
    UInt32 keyLength = equals - keyStart;
    UInt32 valueLength = close - valueStart;
    // A key or value that is empty or too long takes no slot; the strict upper limits leave room
    // for the null.
    if (keyLength >= 1 && keyLength < MiniIniKeyChars && valueLength >= 1 && valueLength < MiniIniValueChars) {
      MiniIniRecord& record = records[filled++];
      std::memcpy(record.key, text + keyStart, keyLength);
      record.key[keyLength] = '\0';
      std::memcpy(record.value, text + valueStart, valueLength);
      record.value[valueLength] = '\0';
    }
    at = close;
  }
}

}  // namespace

// An empty key marks an unused record, which writing skips.
void EmptyMiniIniRecords(MiniIniRecord* records, UInt32 recordCount) {
  for (UInt32 k = 0; k < recordCount; ++k) {
    records[k].key[0] = '\0';
    records[k].value[0] = '\0';
  }
}

// The records are changed only after the whole file has been read, so a false result leaves them
// as they were. The text buffer gets no terminating null.
bool MiniIniConfigRead(const GS::UniString& name, bool fullPath, MiniIniRecord* records, UInt32 recordCount,
                       char* text, UInt32 capacity, char* message) {
  const char* prefix = "MiniIniConfigRead#";
  message[0] = '\0';
  IO::Location location;
  if (!BuildLocation(name, fullPath, prefix, &location, message)) return false;

  IO::File file(location, IO::File::Fail);
  UInt64 length = 0;
  if (GSErrCode err = file.GetDataLength(&length); err != NoError) {
    SetFailure(message, prefix, "IO::File::GetDataLength", err);
    return false;
  }
  // The capacity is a UInt32, so a length that passes also fits the narrowing cast for the scan.
  if (length == 0 || length > capacity) {
    SetMessage(message, "MiniIniConfigRead# IO::File::GetDataLength - Illegal file length (%lld bytes)",
               static_cast<long long>(length));
    return false;
  }
  if (GSErrCode err = file.Open(IO::File::ReadMode, IO::File::Allow); err != NoError) {
    SetFailure(message, prefix, "IO::File::Open", err);
    return false;
  }
  USize read = 0;
  GSErrCode err = file.ReadBin(text, static_cast<USize>(length), &read);
  // Closed before the results are judged, so the error returns below need no close of their own.
  file.Close();
  // A call that delivered nothing failed; one that delivered part of the file met its end early.
  if (err != NoError && read == 0) {
    SetFailure(message, prefix, "IO::File::ReadBin", err);
    return false;
  }
  if (read != length) {
    SetMessage(message, "MiniIniConfigRead# IO::File::ReadBin, file length: %d bytes, input data: %d bytes",
               static_cast<int>(length), static_cast<int>(read));
    return false;
  }

  // Clears what an earlier read left in slots that this file does not fill.
  EmptyMiniIniRecords(records, recordCount);
  Scan(text, static_cast<UInt32>(length), records, recordCount);
  return true;
}

namespace {

// Appends `count` bytes; false once the text would reach the capacity.
bool Append(char* text, UInt32 capacity, UInt32* length, const char* bytes, size_t count) {
  // The text stays shorter than the capacity: a buffer of 10 bytes holds 9, and the tenth byte
  // makes the call fail. The test follows the store, so the length must be below the capacity on
  // entry.
  for (size_t k = 0; k < count; ++k) {
    text[(*length)++] = bytes[k];
    if (*length >= capacity) return false;
  }
  return true;
}

}  // namespace

// A record "scale" with the value "2" becomes "[scale=2]" and a line end, 11 bytes.
bool MiniIniConfigWrite(const GS::UniString& name, bool fullPath, const MiniIniRecord* records, UInt32 recordCount,
                        char* text, UInt32 capacity, char* message) {
  const char* prefix = "MiniIniConfigWrite#";
  message[0] = '\0';
  // Append stores a byte before it tests the length, so a buffer without room must be refused
  // here.
  if (capacity == 0) {
    SetMessage(message, "MiniIniConfigWrite# output buffer has zero length");
    return false;
  }
  UInt32 length = 0;
  for (UInt32 k = 0; k < recordCount; ++k) {
    const MiniIniRecord& record = records[k];
    if (record.key[0] == '\0') continue;
    bool fits = Append(text, capacity, &length, "[", 1) &&
                Append(text, capacity, &length, record.key, strnlen(record.key, MiniIniKeyChars - 1)) &&
                Append(text, capacity, &length, "=", 1) &&
                Append(text, capacity, &length, record.value, strnlen(record.value, MiniIniValueChars - 1)) &&
                Append(text, capacity, &length, "]\r\n", 3);
    if (!fits) {
      // The file has not been opened yet, so text that does not fit leaves an existing file
      // untouched.
      SetMessage(message, "MiniIniConfigWrite# output buffer is not large enough to process data");
      return false;
    }
  }

  IO::Location location;
  if (!BuildLocation(name, fullPath, prefix, &location, message)) return false;
  IO::File file(location, IO::File::Create);
  if (GSErrCode err = file.Open(IO::File::WriteEmptyMode, IO::File::Default); err != NoError) {
    SetFailure(message, prefix, "IO::File::Open", err);
    return false;
  }
  USize written = 0;
  GSErrCode err = file.WriteBin(text, length, &written);
  if (err != NoError) {
    SetFailure(message, prefix, "IO::File::WriteBin", err);
    file.Close();
    return false;
  }
  // A short write without an error code still counts as a failure.
  if (written != length) {
    SetMessage(message, "MiniIniConfigWrite# IO::File::WriteBin, text length: %u bytes, written: %u bytes", length,
               written);
    file.Close();
    return false;
  }
  // Closing flushes the text: a failure here means it did not all reach the file.
  if (GSErrCode closeErr = file.Close(); closeErr != NoError) {
    SetFailure(message, prefix, "IO::File::Close", closeErr);
    return false;
  }
  return true;
}

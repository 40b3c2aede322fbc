// Little-endian values at absolute positions of file bytes; no read passes the current limit.
#pragma once
#include <string>

#include "readers/FileBuffer.hpp"

class DataReader {
public:
  UInt64 position = 0;
  // Reads end here; never beyond the end of the bytes.
  UInt64 limit = 0;

  virtual bool ReadByte(char* out) = 0;
  virtual bool ReadBytes(char* out, UInt64 count) = 0;
  // The `count` bytes from the position, read in place, the position moved past them; null, and
  // nothing moved, when they pass the limit.
  virtual const char* TakeBytes(UInt64 count) = 0;
  virtual ~DataReader() = default;
  // The 0-terminated text at `at`, without its 0; false when the limit comes first.
  virtual bool ReadString(std::string* out, UInt64 at) = 0;
  virtual bool ReadU8(UInt8* out, UInt64 at) = 0;
  virtual bool ReadU16(UInt16* out, UInt64 at) = 0;
  virtual bool ReadU32(UInt32* out, UInt64 at) = 0;
  virtual bool ReadFloat(float* out, UInt64 at) = 0;
  virtual UInt64 Size() const = 0;

  // True when `count` bytes from `at` lie before the limit; the sum cannot wrap.
  bool Fits(UInt64 at, UInt64 count) const { return at <= limit && count <= limit - at; }
};

class ByteReader : public DataReader {
public:
  const FileBytes* data;

  explicit ByteReader(const FileBytes& bytes) : data(&bytes) { limit = bytes.size(); }

  bool ReadByte(char* out) override;
  bool ReadBytes(char* out, UInt64 count) override;
  const char* TakeBytes(UInt64 count) override;
  bool ReadString(std::string* out, UInt64 at) override;
  bool ReadU8(UInt8* out, UInt64 at) override;
  bool ReadU16(UInt16* out, UInt64 at) override;
  bool ReadU32(UInt32* out, UInt64 at) override;
  bool ReadFloat(float* out, UInt64 at) override;
  UInt64 Size() const override { return data->size(); }
};

// Narrows a reader's limit for one scope and gives the old one back at its end. It never widens
// it: a part read inside another stays inside the other's limit.
class ReadLimit {
public:
  ReadLimit(DataReader& reader, UInt64 end) : reader(reader), saved(reader.limit) {
    if (end < reader.limit) reader.limit = end;
  }
  ~ReadLimit() { reader.limit = saved; }
  ReadLimit(const ReadLimit&) = delete;
  ReadLimit& operator=(const ReadLimit&) = delete;

private:
  DataReader& reader;
  UInt64 saved;
};

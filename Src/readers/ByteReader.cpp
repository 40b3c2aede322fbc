/*
 * Reads bytes, text and little-endian numbers from memory, checking against the limit before
 * touching the data. The number readers take an absolute position, move `position` there once the
 * read is known to fit, and then go through ReadBytes and TakeBytes, which advance it. A number
 * that does not fit leaves `position` and the output as they were.
 */
#include "readers/ByteReader.hpp"

#include <cstring>

#include "readers/LittleEndian.hpp"

bool ByteReader::ReadByte(char* out) {
  if (!Fits(position, 1)) return false;
  *out = (*data)[position++];
  return true;
}

bool ByteReader::ReadBytes(char* out, UInt64 count) {
  const char* from = TakeBytes(count);
  if (from == nullptr) return false;
  if (count != 0) std::memcpy(out, from, count);
  return true;
}

const char* ByteReader::TakeBytes(UInt64 count) {
  if (!Fits(position, count)) return nullptr;
  const char* from = data->data() + position;
  position += count;
  return from;
}

bool ByteReader::ReadString(std::string* out, UInt64 at) {
  out->clear();
  // Tested first, since the unsigned `limit - at` would wrap for a position past the limit.
  if (at > limit) {
    position = limit;
    return false;
  }
  const char* from = data->data() + at;
  const UInt64 left = limit - at;
  const void* zero = left != 0 ? std::memchr(from, 0, left) : nullptr;
  if (zero == nullptr) {
    out->assign(from, left);
    position = limit;
    return false;
  }
  out->assign(from, static_cast<const char*>(zero));
  // Steps over the terminator too: "abc" read at 10 leaves the position at 14.
  position = at + out->size() + 1;
  return true;
}

bool ByteReader::ReadU8(UInt8* out, UInt64 at) {
  if (!Fits(at, 1)) return false;
  position = at;
  char byte = 0;
  ReadBytes(&byte, 1);
  *out = static_cast<UInt8>(byte);
  return true;
}

bool ByteReader::ReadU16(UInt16* out, UInt64 at) {
  if (!Fits(at, 2)) return false;
  position = at;
  char bytes[2];
  ReadBytes(bytes, 2);
  *out = LoadU16(bytes);
  return true;
}

bool ByteReader::ReadU32(UInt32* out, UInt64 at) {
  if (!Fits(at, 4)) return false;
  position = at;
  char bytes[4];
  ReadBytes(bytes, 4);
  *out = LoadU32(bytes);
  return true;
}

bool ByteReader::ReadFloat(float* out, UInt64 at) {
  UInt32 bits = 0;
  if (!ReadU32(&bits, at)) return false;
  *out = std::bit_cast<float>(bits);
  return true;
}

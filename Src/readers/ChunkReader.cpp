#include "readers/ChunkReader.hpp"

#include <cinttypes>
#include <cstdarg>

ChunkReader::ChunkReader(const FileBytes& bytes, std::FILE* trace)
    : reader(std::make_unique<ByteReader>(bytes)), trace(trace) {}

bool ChunkReader::ReadHeader(Chunk3ds& chunk, UInt64 at) {
  chunk = Chunk3ds{};
  if (!reader->ReadU16(&chunk.id, at) || !reader->ReadU32(&chunk.size, at + 2) || chunk.size < Chunk3ds::HeaderSize)
    return false;
  chunk.start = at;
  chunk.dataStart = at + Chunk3ds::HeaderSize;
  chunk.end = chunk.next = at + chunk.size;
  chunk.valid = true;
  if (trace != nullptr) {
    TraceLine("Chunk ID: %x (%s)", chunk.id, chunk.GetName().c_str());
    TraceLine("Chunk size: %" PRIu32 "(%" PRIx32 ")", chunk.size, chunk.size);
  }
  return true;
}

bool ChunkReader::ReadChildHeader(Chunk3ds& chunk, UInt64 at, UInt64 parentEnd) {
  if (at > parentEnd || parentEnd - at < Chunk3ds::HeaderSize) return false;
  return ReadHeader(chunk, at);
}

bool ChunkReader::ReadChunkU16(UInt16* out, const Chunk3ds& chunk) { return reader->ReadU16(out, chunk.dataStart); }

bool ChunkReader::ReadChunkFloat(float* out, const Chunk3ds& chunk) {
  return reader->ReadFloat(out, chunk.dataStart);
}

void ChunkReader::TraceLine(const char* format, ...) {
  if (trace == nullptr) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(trace, format, args);
  va_end(args);
  std::fputc('\n', trace);
  std::fflush(trace);
}

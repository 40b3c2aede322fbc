/*
 * Frames 3DS chunks over a ByteReader and buffers the trace. ReadHeader turns a position into a
 * chunk's extent, and the payload readers start from its `dataStart`. Trace text gathers in `line`
 * and goes out in blocks, the rest on destruction, so the trace file has to stay open until then.
 */
#include "readers/ChunkReader.hpp"

#include <charconv>

#include "readers/ChunkNames.hpp"
#include "readers/SixDigitFloat.hpp"

namespace {
constexpr size_t TraceBlockBytes = 64 * 1024;
}  // namespace

ChunkReader::ChunkReader(const FileBytes& bytes, std::FILE* trace)
    : reader(std::make_unique<ByteReader>(bytes)), trace(trace) {}

ChunkReader::~ChunkReader() { WriteTrace(); }

void ChunkReader::WriteTrace() {
  if (trace != nullptr && !line.empty()) std::fwrite(line.data(), 1, line.size(), trace);
  line.clear();
}

bool ChunkReader::ReadHeader(Chunk3ds& chunk, UInt64 at) {
  // Cleared first, so that a refused header leaves `valid` false and no extent of an earlier
  // chunk.
  chunk = Chunk3ds{};
  if (!reader->ReadU16(&chunk.id, at) || !reader->ReadU32(&chunk.size, at + 2) || chunk.size < Chunk3ds::HeaderSize)
    return false;
  // At 100 with size 20 the payload starts at 106 and the next chunk at 120. Sizes below 6 were
  // refused above, so `next` lies past `at` and a walk moves on.
  chunk.start = at;
  chunk.dataStart = at + Chunk3ds::HeaderSize;
  chunk.end = chunk.next = at + chunk.size;
  chunk.valid = true;
  if (trace != nullptr) {
    const char* name = FindChunkName(chunk.id);
    Put("Chunk ID: ").PutHex(chunk.id).Put(" (").Put(name != nullptr ? name : "***UNKNOWN***").Put(")").EndLine();
    Put("Chunk size: ").Put(UInt64(chunk.size)).Put("(").PutHex(chunk.size).Put(")").EndLine();
  }
  return true;
}

bool ChunkReader::ReadChildHeader(Chunk3ds& chunk, UInt64 at, UInt64 parentEnd) {
  // The order matters: the unsigned subtraction would wrap for a position past the parent's end.
  if (at > parentEnd || parentEnd - at < Chunk3ds::HeaderSize) return false;
  return ReadHeader(chunk, at);
}

bool ChunkReader::ReadChunkU16(UInt16* out, const Chunk3ds& chunk) { return reader->ReadU16(out, chunk.dataStart); }

bool ChunkReader::ReadChunkFloat(float* out, const Chunk3ds& chunk) {
  return reader->ReadFloat(out, chunk.dataStart);
}

ChunkReader& ChunkReader::Put(std::string_view text) {
  if (trace != nullptr) line.append(text);
  return *this;
}

ChunkReader& ChunkReader::Put(UInt64 value) {
  // A 64-bit value has at most 20 decimal digits, so the conversion cannot run out of room.
  char digits[24];
  return Put(std::string_view(digits, std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
}

ChunkReader& ChunkReader::PutHex(UInt64 value) {
  char digits[24];
  return Put(std::string_view(digits, std::to_chars(digits, digits + sizeof digits, value, 16).ptr - digits));
}

// Six significant digits in the shorter of fixed and exponent notation, as a stream's default.
ChunkReader& ChunkReader::Put(float value) {
  char digits[SixDigitFloatChars];
  return Put(std::string_view(digits, WriteSixDigitFloat(digits, value) - digits));
}

void ChunkReader::EndLine() {
  if (trace == nullptr) return;
  line.push_back('\n');
  if (line.size() >= TraceBlockBytes) WriteTrace();
}

#include "readers/FileBuffer.hpp"

#include <cinttypes>
#include <cstring>
#include <new>

#include "GSRoot/MemoryManager.hpp"
#include "InputOutput/File.hpp"
#include "shell/Report.hpp"

namespace {

constexpr USize ReadChunk = 256;
// What is reported when a file is over the size limit.
constexpr GSErrCode FileTooLarge = IO::AccessDenied;

}  // namespace

int ReadFileToBuffer(FileBytes& out, const IO::Location& location) {
  IO::File file(location, IO::File::Fail);
  UInt64 length = 0;
  if (GSErrCode err = file.GetDataLength(&length); err != NoError) return err;

  std::string path = ReportPath(location);
  if (length > MaxFileBytes) {
    ReportMessage("3ds (%s) file error: the file is %" PRIu64 " bytes, more than the %" PRIu64 " that can be read",
                  path.c_str(), length, MaxFileBytes);
    return FileTooLarge;
  }
  if (GSErrCode err = file.Open(IO::File::ReadMode, IO::File::Allow); err != NoError) {
    ReportMessage("3ds (%s) file error: %d", path.c_str(), err);
    return err;
  }

  // The bytes go straight to their place while the length leaves room for a whole block; the last
  // block, and any past the length of a file that grows, come through `buffer`. Whatever the end,
  // `out` keeps the bytes of the reads that were taken and no more.
  const size_t start = out.size();
  try {
    out.resize(start + size_t(length));
  } catch (const std::bad_alloc&) {
  }
  size_t filled = start;
  struct KeepFilled {
    FileBytes& out;
    const size_t& filled;
    ~KeepFilled() { out.resize(filled); }
  } keepFilled{out, filled};
  char buffer[ReadChunk] = {};
  char* landing = buffer;
  auto read = [&](USize* count) {
    landing = out.size() - filled >= ReadChunk ? out.data() + filled : buffer;
    return file.ReadBin(landing, ReadChunk, count);
  };
  auto keep = [&](USize count) {
    if (landing == buffer && out.size() - filled >= count) {
      std::memcpy(out.data() + filled, buffer, count);
    } else if (landing == buffer) {
      out.resize(filled);
      out.insert(out.end(), buffer, buffer + count);
    }
    filled += count;
  };
  USize count = 0;
  GSErrCode err = read(&count);
  UInt64 total = count;
  if (count != length && err != NoError) {
    ReportMessage("3ds (%s) file pre-read error: %d, read: %u, totalRead: %u out of %" PRIu64, path.c_str(), err,
                  count, count, length);
    return err;
  }
  // Reading on past the reported length is bounded too: a file that grows is cut at the limit.
  while (count != 0) {
    if (filled + count > MaxFileBytes) {
      ReportMessage("3ds (%s) file read error totalRead: %" PRIu64 " out of %" PRIu64, path.c_str(), total, length);
      return FileLengthMismatch;
    }
    keep(count);
    err = read(&count);
    total += count;
    // The read that meets the end of the file may fail without harm.
    if (total != length && err != NoError) {
      ReportMessage("3ds (%s) file read error: %d, read: %u, totalRead: %" PRIu64 " out of %" PRIu64, path.c_str(),
                    err, count, total, length);
      return err;
    }
  }
  file.Close();
  if (total != length) {
    ReportMessage("3ds (%s) file read error totalRead: %" PRIu64 " out of %" PRIu64, path.c_str(), total, length);
    return FileLengthMismatch;
  }
  return NoError;
}

char* BufferToCString(const FileBytes& bytes) {
  char* text = static_cast<char*>(GS::MemoryManager::Allocate(bytes.size() + 1));
  if (!bytes.empty()) std::memcpy(text, bytes.data(), bytes.size());
  text[bytes.size()] = '\0';
  return text;
}

char* ReadBufferLine(char* line, int capacity, const char** cursor) {
  if (capacity <= 1) return nullptr;
  const char* from = *cursor;
  int copied = 0;
  while (copied < capacity - 1 && from[copied] != '\0') {
    line[copied] = from[copied];
    if (from[copied++] == '\n') break;
  }
  if (copied == 0) return nullptr;
  line[copied] = '\0';
  *cursor = from + copied;
  return line + copied;
}

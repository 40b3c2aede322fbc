// A drawing parsed once and kept for the next reading of the same file. That reading still reads
// the file through the file layer; it takes the kept parse in place of parsing again only when
// the bytes it read are the bytes the parse came from.
#pragma once
#include <cstdint>
#include <memory>

#include "InputOutput/Location.hpp"
#include "readers/DxfReader.hpp"
#include "readers/FileBuffer.hpp"

// The length and a 64-bit hash of a file's bytes.
class BytesPrint {
public:
  size_t length = 0;
  std::uint64_t hash = 0;

  bool operator==(const BytesPrint& other) const = default;
};

BytesPrint PrintOf(const FileBytes& bytes);

class KeptDrawing {
public:
  // Keeps `reader`, parsed from the bytes of `file` that gave `print`, in place of what was kept.
  void Keep(const IO::Location& file, const BytesPrint& print, std::unique_ptr<SimpleDxf::Reader> reader);
  // The kept reader when it was parsed from `bytes` of `file`, else null; nothing is kept after.
  std::unique_ptr<SimpleDxf::Reader> Take(const IO::Location& file, const FileBytes& bytes);
  void Clear() { reader.reset(); }
  bool IsEmpty() const { return reader == nullptr; }

private:
  IO::Location file;
  BytesPrint print;
  std::unique_ptr<SimpleDxf::Reader> reader;
};

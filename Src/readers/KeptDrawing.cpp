/*
 * Hands a parsed drawing to one later reading, matched by the file's location and by the length
 * and hash of its bytes.
 */
#include "readers/KeptDrawing.hpp"

#include <functional>
#include <string_view>
#include <utility>

BytesPrint PrintOf(const FileBytes& bytes) {
  return BytesPrint{bytes.size(), std::hash<std::string_view>()(std::string_view(bytes.data(), bytes.size()))};
}

void KeptDrawing::Keep(const IO::Location& drawingFile, const BytesPrint& bytesPrint,
                       std::unique_ptr<SimpleDxf::Reader> parsed) {
  file = drawingFile;
  print = bytesPrint;
  reader = std::move(parsed);
}

std::unique_ptr<SimpleDxf::Reader> KeptDrawing::Take(const IO::Location& drawingFile, const FileBytes& bytes) {
  // Moved out before the checks, so a mismatch destroys the old parse as well.
  std::unique_ptr<SimpleDxf::Reader> taken = std::move(reader);
  if (taken == nullptr || !(drawingFile == file) || !(PrintOf(bytes) == print)) return nullptr;
  return taken;
}

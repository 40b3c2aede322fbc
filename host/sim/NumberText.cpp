/*
 * Formats finite doubles as text and gathers that text in a buffer that goes to a file, to a sink
 * of pieces or stays in memory. Each number lands in a local array first and is appended only when
 * finite; the first one that is not sets notFinite, after which further text is dropped. PutItems
 * gives each chunk a TextFile of its own and joins their pieces in order. Finish must come last:
 * it alone reports success, and a file still open at destruction is deleted.
 */
#include "sim/NumberText.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>

namespace sim {
namespace {

constexpr size_t FlushAt = 1 << 16;

// NaN is tested first because it fails every comparison and would otherwise come out as "-inf".
std::string NameOf(double value) { return std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf"; }

// A chunk's first number that is not finite, thrown to the file in the chunk's turn.
struct NotFiniteInChunk {
  std::string name;
};

}  // namespace

void RemoveHalfWritten(const std::string& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a path that is itself a symbolic link is left in
  // place.
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) std::filesystem::remove(path, ec);
}

char* FixedText(char* at, double value, int decimals) {
  if (!std::isfinite(value)) return nullptr;
  char* const end = at + kNumberRoom;
  // Most numbers are small and far from a tie, where the product with 10^decimals rounds the
  // same as the exact value does (its error stays below 2^-22); the rest go the long way.
  static constexpr double kScale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  if (decimals < int(std::size(kScale))) {
    const double scaled = std::fabs(value) * kScale[decimals];
    const double whole = std::floor(scaled), fraction = scaled - whole;
    if (scaled < 2147483648.0 && std::fabs(fraction - 0.5) > 1e-5) {
      // With 2 decimals, -3.14159 scales to 314.159, so digits is 314 and unit 100, giving "-3",
      // the point and "14".
      const auto digits = static_cast<unsigned long long>(whole) + (fraction > 0.5 ? 1 : 0);
      const auto unit = static_cast<unsigned long long>(kScale[decimals]);
      // The sign bit is read rather than value < 0, so -0.0 and -0.001 keep their minus as printf
      // would write it.
      if (std::signbit(value)) *at++ = '-';
      at = std::to_chars(at, end, digits / unit).ptr;
      if (decimals == 0) return at;
      *at++ = '.';
      unsigned long long rest = digits % unit;
      // Filled from the right so that leading zeros survive: 1.05 leaves a rest of 5, written as
      // "05".
      for (int i = decimals - 1; i >= 0; --i, rest /= 10) at[i] = char('0' + rest % 10);
      return at + decimals;
    }
  }
  return std::to_chars(at, end, value, std::chars_format::fixed, decimals).ptr;
}

char* ShortestText(char* at, double value) {
  if (!std::isfinite(value)) return nullptr;
  return std::to_chars(at, at + kNumberRoom, value).ptr;
}

TextFile::TextFile(std::string path, int decimals) : path(std::move(path)), decimals(decimals) {
  if (this->path.empty()) return;
  file = std::fopen(this->path.c_str(), "wb");
  failed = file == nullptr;
}

TextFile::~TextFile() {
  // Left unfinished (a writer that threw): half a file is worse than none.
  if (file == nullptr) return;
  std::fclose(file);
  RemoveHalfWritten(path);
}

void TextFile::Text(std::string_view text) {
  if (!notFinite.empty()) return;
  buffer.append(text);
  FlushWhenFull();
}

void TextFile::Number(double value) {
  if (!notFinite.empty()) return;
  char text[kNumberRoom];
  char* end = FixedText(text, value, decimals);
  if (end == nullptr) {
    notFinite = NameOf(value);
    return;
  }
  buffer.append(text, end);
  FlushWhenFull();
}

void TextFile::Whole(long long value) {
  if (!notFinite.empty()) return;
  char text[24];
  buffer.append(text, std::to_chars(text, text + sizeof text, value).ptr);
  FlushWhenFull();
}

void TextFile::FlushWhenFull() {
  if (buffer.size() >= FlushAt) Flush();
}

// With neither a sink nor a file the buffer is left alone and keeps growing, which is how the text
// stays in memory.
void TextFile::Flush() {
  if (pieces != nullptr) {
    if (!buffer.empty()) (*pieces)(std::move(buffer));
    buffer = {};
  } else if (file != nullptr) {
    // After one failed write nothing more is written, but the buffer is still emptied so it cannot
    // grow.
    failed = failed || std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size();
    buffer.clear();
  }
}

void TextFile::PutPiece(std::string&& piece) {
  if (!notFinite.empty()) return;
  if (pieces == nullptr && file == nullptr) {
    buffer.append(piece);
    return;
  }
  // Text buffered earlier must go out before the piece, or the order would break.
  Flush();
  if (pieces != nullptr)
    (*pieces)(std::move(piece));
  else
    failed = failed || std::fwrite(piece.data(), 1, piece.size(), file) != piece.size();
}

void TextFile::PutItems(size_t count, const ItemPutter& item, const ItemWeight& weight) {
  const unsigned workers = OutputWorkers();
  const std::vector<size_t> ends =
      workers < 2 || !notFinite.empty() ? std::vector<size_t>{} : ChunkEnds(count, workers, weight);
  // Fewer than two chunks gain nothing from workers, so the items are put directly into this file.
  if (ends.size() < 2) {
    for (size_t i = 0; i < count; ++i) item(*this, i);
    return;
  }
  try {
    MakeInOrder(
        ends.size(),
        [&](size_t k, const PieceSink& put) {
          TextFile chunk(put, decimals);
          for (size_t i = k == 0 ? 0 : ends[k - 1]; i < ends[k]; ++i) item(chunk, i);
          if (!chunk.notFinite.empty()) throw NotFiniteInChunk{chunk.notFinite};
          chunk.Flush();
        },
        [this](std::string&& piece) { PutPiece(std::move(piece)); });
  } catch (const NotFiniteInChunk& failure) {
    notFinite = failure.name;
  }
}

bool TextFile::Finish(std::string* error) {
  if (file != nullptr && notFinite.empty())
    failed = failed || std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size();
  // fclose stands before the || so that the file is closed even when a write has already failed.
  if (file != nullptr) failed = std::fclose(file) != 0 || failed;
  // A path that could not be opened is not removed, since whatever stands there was not written
  // here.
  const bool opened = file != nullptr || path.empty();
  file = nullptr;
  if (notFinite.empty() && !failed) return true;
  // Half a file is worse than none.
  if (opened && !path.empty()) RemoveHalfWritten(path);
  // Leaves Take with no partial text after a failure.
  buffer.clear();
  *error = !notFinite.empty() ? (path.empty() ? std::string("the text") : path) +
                                    " is not written: one of its numbers is not finite (" + notFinite + ")"
                              : "cannot write " + path;
  return false;
}

}  // namespace sim

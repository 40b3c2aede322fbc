// Numbers as text for the host program's own files (plan.svg, scene.obj, the scripts it reads
// back): every finite double in full, a number that is not finite refused rather than written.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

#include "sim/Workers.hpp"

namespace sim {

// The most decimals a fixed number is written with.
constexpr int kMaxDecimals = 17;
// Room for any finite double in either form: a sign, the 309 digits of the largest before the
// point, the point and the decimals.
constexpr size_t kNumberRoom = 1 + 309 + 1 + kMaxDecimals;

// `value` with `decimals` decimals (0 to kMaxDecimals), as "%.*f" rounds it, written at `at`, which
// has kNumberRoom bytes; answers the end of the text, or null, writing nothing, when the value
// is not finite.
char* FixedText(char* at, double value, int decimals);
// The shortest text that reads back as `value`; null when it is not finite.
char* ShortestText(char* at, double value);

// A text file written through a buffer of its own, its numbers formatted straight into the
// buffer, each with the file's decimals. A number that is not finite fails the file: nothing more
// goes into it, and Finish leaves no file at the path and names the number. One left unfinished
// leaves no file either.
// Removes a file a writer left half written. Only a regular file goes: a path the user gave that
// names a device (/dev/full, /dev/null) or anything else is never removed.
void RemoveHalfWritten(const std::string& path);

class TextFile {
public:
  // An empty path keeps the whole text in memory for Take.
  TextFile(std::string path, int decimals);
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Texts and characters, numbers of the file's decimals and whole numbers, in the order given.
  template <class... Parts>
  void Put(const Parts&... parts) {
    (Part(parts), ...);
  }
  // `count` items, item(text, i) putting the ith into the `text` it is given, made in chunks on
  // the output's workers and put in their order: the text one thread puts, a number that is not
  // finite failing the file as the first such in that order. weight(i) as ChunkEnds takes it.
  using ItemPutter = std::function<void(TextFile&, size_t)>;
  void PutItems(size_t count, const ItemPutter& item, const ItemWeight& weight = {});
  // Writes what is left; false with the reason, and no file, when it cannot be written whole.
  bool Finish(std::string* error);
  // The text kept in memory.
  std::string Take() { return std::move(buffer); }

private:
  // A chunk of PutItems, its text handed on in pieces.
  TextFile(const PieceSink& pieces, int decimals) : decimals(decimals), pieces(&pieces) {}
  template <class T>
  void Part(const T& part) {
    if constexpr (std::is_same_v<T, char>)
      Text(std::string_view(&part, 1));
    else if constexpr (std::is_floating_point_v<T>)
      Number(double(part));
    else if constexpr (std::is_integral_v<T>)
      Whole(static_cast<long long>(part));
    else
      Text(part);
  }
  void Text(std::string_view text);
  void Number(double value);
  void Whole(long long value);
  void FlushWhenFull();
  void Flush();
  void PutPiece(std::string&& piece);

  std::string path;
  int decimals;
  std::FILE* file = nullptr;
  bool failed = false;      // the file could not be opened or written
  std::string notFinite;    // the first number that is not finite, as it is named
  std::string buffer;
  const PieceSink* pieces = nullptr;
};

}  // namespace sim

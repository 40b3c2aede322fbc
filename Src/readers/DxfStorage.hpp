// Where a drawing's document lives: its texts kept once each, its entities and polyline points
// in large blocks, so that a drawing of millions of entities costs few allocations.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace SimpleDxf {

// Runs of trivially copyable values, handed out from blocks that live as long as the arena.
template <class T>
class SpanArena {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
  SpanArena() = default;
  SpanArena(const SpanArena&) = delete;
  SpanArena& operator=(const SpanArena&) = delete;

  // Room for `count` values, uninitialised; null for none.
  T* Allocate(size_t count) {
    if (count == 0) return nullptr;
    // A long run gets a block of its own, so that the current block goes on being filled.
    if (count > PerBlock / 8) {
      std::unique_ptr<T[]> own(new T[count]);
      T* run = own.get();
      if (blocks.empty()) {
        blocks.push_back(std::move(own));
      } else {
        blocks.insert(blocks.end() - 1, std::move(own));
      }
      return run;
    }
    if (blocks.empty() || PerBlock - used < count) {
      blocks.emplace_back(new T[PerBlock]);
      used = 0;
    }
    T* run = blocks.back().get() + used;
    used += count;
    return run;
  }

  T* Copy(const T* from, size_t count) {
    T* to = Allocate(count);
    if (count > 0) std::copy(from, from + count, to);
    return to;
  }

private:
  static constexpr size_t PerBlock = std::max<size_t>(64, (size_t(64) << 10) / sizeof(T));
  std::vector<std::unique_ptr<T[]>> blocks;
  size_t used = PerBlock;
};

// Objects made one at a time and destroyed together with the pool.
template <class T>
class Pool {
public:
  Pool() = default;
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;
  ~Pool() {
    for (size_t b = 0; b < blocks.size(); ++b) {
      const size_t made = b + 1 == blocks.size() ? used : PerBlock;
      for (size_t i = 0; i < made; ++i) std::launder(reinterpret_cast<T*>(blocks[b][i].bytes))->~T();
    }
  }

  T& Make() {
    if (blocks.empty() || used == PerBlock) {
      blocks.emplace_back(new Slot[PerBlock]);
      used = 0;
    }
    T* made = new (blocks.back()[used].bytes) T();
    ++used;
    return *made;
  }

private:
  struct Slot {
    alignas(T) unsigned char bytes[sizeof(T)];
  };
  static constexpr size_t PerBlock = 512;
  std::vector<std::unique_ptr<Slot[]>> blocks;
  size_t used = 0;
};

// A text of the drawing, held by the reader's string pool, one pointer wide. It reads as a
// string_view and converts to a std::string where a copy is wanted.
class String {
public:
  String() = default;

  std::string_view View() const {
    if (entry == nullptr) return {};
    uint32_t size = 0;
    std::memcpy(&size, entry, sizeof size);
    return {entry + sizeof size, size};
  }
  operator std::string_view() const { return View(); }
  operator std::string() const { return std::string(View()); }
  bool empty() const { return entry == nullptr; }
  size_t size() const { return View().size(); }

  friend bool operator==(const String& a, const String& b) { return a.entry == b.entry || a.View() == b.View(); }
  friend bool operator==(const String& a, std::string_view b) { return a.View() == b; }

private:
  friend class StringPool;
  explicit String(const char* entry) : entry(entry) {}
  // The length (4 bytes), then the bytes; null for the empty text.
  const char* entry = nullptr;
};

std::ostream& operator<<(std::ostream& out, const String& text);

// Each distinct text once: layer and block names repeat on every entity.
class StringPool {
public:
  String Keep(std::string_view text) {
    if (text.empty()) return String();
    // A few names (layers, blocks) make most of the texts: they are found here without hashing.
    String& recent = recentlyKept[(text.size() * 31 + uint8_t(text.front()) * 7 + uint8_t(text.back())) % RecentSlots];
    if (recent == text) return recent;
    auto known = kept.find(text);
    if (known != kept.end()) return recent = String(known->data() - sizeof(uint32_t));
    char* entry = bytes.Allocate(sizeof(uint32_t) + text.size());
    const uint32_t size = uint32_t(text.size());
    std::memcpy(entry, &size, sizeof size);
    std::memcpy(entry + sizeof size, text.data(), text.size());
    kept.insert(std::string_view(entry + sizeof size, text.size()));
    return recent = String(entry);
  }

private:
  static constexpr size_t RecentSlots = 64;
  String recentlyKept[RecentSlots];
  SpanArena<char> bytes;
  std::unordered_set<std::string_view> kept;
};

}  // namespace SimpleDxf

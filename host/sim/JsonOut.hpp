// A JSON document written as it is walked: into a file as text, or into a value in memory.
// Members of an object come in ascending key order, the order a value in memory keeps them in.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/Workers.hpp"

namespace sim {

class JsonOut {
 public:
  virtual ~JsonOut() = default;

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // Names the next member of the open object; throws std::logic_error when not above the last one.
  JsonOut& Key(std::string_view key);

  template <class T>
  void Put(const T& value) {
    if constexpr (std::is_same_v<T, nlohmann::json>) {
      Value(value);
    } else if constexpr (std::is_same_v<T, bool>) {
      Boolean(value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
      Integer(value);
    } else if constexpr (std::is_integral_v<T>) {
      Unsigned(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      Number(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      String(value);
    } else {
      Value(nlohmann::json(value));
    }
  }
  template <class T>
  void Field(std::string_view key, const T& value) {
    Key(key).Put(value);
  }
  void Null() { Value(nullptr); }
  // An array of `count` items, item(out, i) writing the ith into the `out` it is given. A writer
  // may make them on several threads at once: `item` reads only what nothing changes meanwhile.
  // weight(i), where the items differ much, tells about how many numbers the ith holds.
  using ItemWriter = std::function<void(JsonOut&, size_t)>;
  virtual void Items(size_t count, const ItemWriter& item, const ItemWeight& weight = {});
  // A small value written whole.
  virtual void Value(const nlohmann::json& value) = 0;

 protected:
  virtual void Open(bool object) = 0;
  virtual void Close(bool object) = 0;
  virtual void Name(std::string_view key) = 0;
  virtual void Boolean(bool value) = 0;
  virtual void Integer(long long value) = 0;
  virtual void Unsigned(unsigned long long value) = 0;
  virtual void Number(double value) = 0;
  virtual void String(std::string_view value) = 0;

 private:
  struct OpenObject {
    bool named = false;  // a member written yet
    std::string lastKey;
  };
  std::vector<OpenObject> objects_;  // the first openObjects_ are open
  size_t openObjects_ = 0;
};

// The text std::to_chars gives `value` (its shortest form), written at `out`, for a value below
// 10^15 of at most three decimals; null for any other value, which to_chars itself must write.
// At most 20 characters.
char* ShortDecimalText(double value, char* out);

// Compact text into a file, through a buffer of its own. A long array of items is made in chunks
// on the output's workers and written in order; so is a long array within one of those items.
class JsonFileWriter final : public JsonOut {
 public:
  explicit JsonFileWriter(std::FILE* file) : file_(file) {}
  ~JsonFileWriter() override {
    if (file_ != nullptr) Flush();
  }
  void Value(const nlohmann::json& value) override;
  void Items(size_t count, const ItemWriter& item, const ItemWeight& weight = {}) override;
  // False when the file did not take everything.
  bool Flush();

 protected:
  void Open(bool object) override;
  void Close(bool object) override;
  void Name(std::string_view key) override;
  void Boolean(bool value) override;
  void Integer(long long value) override;
  void Unsigned(unsigned long long value) override;
  void Number(double value) override;
  void String(std::string_view value) override;

 private:
  void Separate();  // the comma before every member but the first
  void Quote(std::string_view text);
  // Items of a long array from its item `from` on, as text handed on in pieces.
  JsonFileWriter(std::function<void(std::string&&)> pieces, size_t from);
  void Spill() {
    if (buffer_.size() >= spillAt_) Flush();
  }
  void Write(std::string_view text);
  std::FILE* file_ = nullptr;
  std::function<void(std::string&&)> pieces_;
  size_t spillAt_ = 1 << 16;
  std::string buffer_;
  std::vector<char> first_;  // of each open container: nothing written into it yet (no bit vector: it is hot)
  bool afterKey_ = false;
  bool failed_ = false;
  // The last number written and its text.
  std::uint64_t lastNumber_ = 0;
  char lastText_[32];
  size_t lastLength_ = 0;
};

// The same document as a value in memory.
class JsonBuilder final : public JsonOut {
 public:
  void Value(const nlohmann::json& value) override { Place(value); }
  nlohmann::json& Result() { return root_; }

 protected:
  void Open(bool object) override;
  void Close(bool) override { open_.pop_back(); }
  void Name(std::string_view key) override { key_ = key; }
  void Boolean(bool value) override { Place(value); }
  void Integer(long long value) override { Place(value); }
  void Unsigned(unsigned long long value) override { Place(value); }
  void Number(double value) override { Place(value); }
  void String(std::string_view value) override { Place(std::string(value)); }

 private:
  nlohmann::json& Place(nlohmann::json value);
  nlohmann::json root_;
  std::vector<nlohmann::json*> open_;
  std::string key_;
};

}  // namespace sim

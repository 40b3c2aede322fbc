// A text or a run of bytes that most records lack, held apart: an empty one takes a pointer's
// room, not a string's, in each of many records.
#pragma once
#include <memory>
#include <utility>

namespace sim {

template <class Text>
class Rare {
public:
  Rare() = default;
  Rare(const Rare& other) : held_(other.held_ ? std::make_unique<Text>(*other.held_) : nullptr) {}
  Rare(Rare&&) noexcept = default;
  Rare& operator=(const Rare& other) {
    if (this != &other) held_ = other.held_ ? std::make_unique<Text>(*other.held_) : nullptr;
    return *this;
  }
  Rare& operator=(Rare&&) noexcept = default;
  Rare& operator=(Text text) {
    held_ = text.empty() ? nullptr : std::make_unique<Text>(std::move(text));
    return *this;
  }

  const Text& Get() const { return held_ ? *held_ : Empty(); }
  operator const Text&() const { return Get(); }
  auto size() const { return Get().size(); }
  auto data() const { return Get().data(); }
  bool empty() const { return held_ == nullptr; }

  friend bool operator==(const Rare& rare, const Text& text) { return rare.Get() == text; }
  friend bool operator==(const Rare& rare, const typename Text::value_type* text) { return rare.Get() == text; }

private:
  static const Text& Empty() {
    static const Text empty;
    return empty;
  }
  std::unique_ptr<Text> held_;  // never an empty text
};

}  // namespace sim

// One array of an element's memo. Most elements have none of a given array (a line has no
// coordinates, a polyline no level lines), so an empty one takes a pointer's room in the record
// rather than a vector's; a held one is a vector of its own, read as one.
#pragma once
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace sim {

template <class T>
class MemoArray {
public:
  using value_type = T;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  MemoArray() = default;
  MemoArray(std::vector<T> values) { *this = std::move(values); }
  MemoArray(std::initializer_list<T> values) : MemoArray(std::vector<T>(values)) {}
  MemoArray(const MemoArray& other) : MemoArray(other.Get()) {}
  MemoArray(MemoArray&&) noexcept = default;
  MemoArray& operator=(const MemoArray& other) {
    if (this != &other) *this = other.Get();
    return *this;
  }
  MemoArray& operator=(MemoArray&&) noexcept = default;
  MemoArray& operator=(std::vector<T> values) {
    held_ = values.empty() ? nullptr : std::make_unique<std::vector<T>>(std::move(values));
    return *this;
  }
  MemoArray& operator=(std::initializer_list<T> values) { return *this = std::vector<T>(values); }

  const std::vector<T>& Get() const { return held_ ? *held_ : Empty(); }
  operator const std::vector<T>&() const { return Get(); }

  size_t size() const { return held_ ? held_->size() : 0; }
  bool empty() const { return size() == 0; }
  const T* data() const { return Get().data(); }
  const T& operator[](size_t i) const { return (*held_)[i]; }
  T& operator[](size_t i) { return (*held_)[i]; }
  const T& front() const { return held_->front(); }
  const T& back() const { return held_->back(); }
  const_iterator begin() const { return Get().begin(); }
  const_iterator end() const { return Get().end(); }
  iterator begin() { return Held().begin(); }
  iterator end() { return Held().end(); }

  void clear() { held_ = nullptr; }
  void reserve(size_t n) { Held().reserve(n); }
  void resize(size_t n) { Held().resize(n); }
  void push_back(T value) { Held().push_back(std::move(value)); }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    return Held().emplace_back(std::forward<Args>(args)...);
  }
  template <class Iterator>
  void assign(Iterator first, Iterator last) {
    *this = std::vector<T>(first, last);
  }
  template <class... Args>
  iterator insert(const_iterator at, Args&&... args) {
    std::vector<T>& values = Held();
    // `at` may point into the shared empty vector when nothing was held yet.
    const auto offset = values.empty() ? 0 : at - values.cbegin();
    return values.insert(values.cbegin() + offset, std::forward<Args>(args)...);
  }
  iterator insert(const_iterator at, std::initializer_list<T> values) { return insert<>(at, values); }

  friend bool operator==(const MemoArray& a, const MemoArray& b) { return a.Get() == b.Get(); }
  friend bool operator==(const MemoArray& a, const std::vector<T>& b) { return a.Get() == b; }

private:
  static const std::vector<T>& Empty() {
    static const std::vector<T> empty;
    return empty;
  }
  std::vector<T>& Held() {
    if (!held_) held_ = std::make_unique<std::vector<T>>();
    return *held_;
  }
  std::unique_ptr<std::vector<T>> held_;
};

}  // namespace sim

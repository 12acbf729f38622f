#pragma once
// A vector that stamps its edits: every access that can change it or one of its elements (a non-const
// element access, iteration or data(), an assignment, an insertion or removal) gives it a new stamp,
// drawn from one count for the whole program. A reader that noted the stamp knows, while it is unchanged,
// that nothing was edited since, even when the vector it read was freed and another made at its address.
// A reference taken by a non-const access stamps when it is taken: edit through a fresh access, not
// through a reference kept from an earlier frame.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace ft {

inline uint64_t NewEditStamp() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

template <class T>
class EditStampedVector {
 public:
  using value_type = T;

  EditStampedVector() = default;
  EditStampedVector(std::initializer_list<T> items) : items_(items) {}
  EditStampedVector(const EditStampedVector& other) : items_(other.items_) {}
  EditStampedVector(EditStampedVector&& other) noexcept : items_(std::move(other.items_)) { other.Edit(); }
  EditStampedVector& operator=(const EditStampedVector& other) {
    items_ = other.items_;
    Edit();
    return *this;
  }
  EditStampedVector& operator=(EditStampedVector&& other) noexcept {
    items_ = std::move(other.items_);
    Edit();
    other.Edit();
    return *this;
  }
  EditStampedVector& operator=(std::initializer_list<T> items) {
    items_ = items;
    Edit();
    return *this;
  }

  uint64_t stamp() const { return stamp_; }

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const T* data() const { return items_.data(); }
  const T& operator[](size_t i) const { return items_[i]; }
  const T& front() const { return items_.front(); }
  const T& back() const { return items_.back(); }
  auto begin() const { return items_.cbegin(); }
  auto end() const { return items_.cend(); }

  T* data() { return Edited().data(); }
  T& operator[](size_t i) { return Edited()[i]; }
  T& front() { return Edited().front(); }
  T& back() { return Edited().back(); }
  auto begin() { return Edited().begin(); }
  auto end() { return Edited().end(); }
  void push_back(const T& item) { Edited().push_back(item); }
  void push_back(T&& item) { Edited().push_back(std::move(item)); }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    return Edited().emplace_back(std::forward<Args>(args)...);
  }
  void clear() { Edited().clear(); }

 private:
  void Edit() { stamp_ = NewEditStamp(); }
  std::vector<T>& Edited() {
    Edit();
    return items_;
  }

  std::vector<T> items_;
  uint64_t stamp_ = NewEditStamp();
};

}  // namespace ft

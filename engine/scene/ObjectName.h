#pragma once
// A game object's name. It reads as a std::string; every change of any object's name is counted, so that
// what finds objects by name and keeps the answer can tell when a name it passed may have changed.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace ft {

class ObjectName {
 public:
  ObjectName() = default;
  ObjectName(std::string text) : text_(std::move(text)) {}  // NOLINT: reads and writes as a string
  ObjectName(const char* text) : text_(text) {}             // NOLINT
  ObjectName(const ObjectName&) = delete;
  ObjectName& operator=(const ObjectName& other) { return *this = other.text_; }
  ObjectName& operator=(std::string text) {
    text_ = std::move(text);
    ++changes_;
    return *this;
  }
  ObjectName& operator=(const char* text) { return *this = std::string(text); }

  operator const std::string&() const { return text_; }  // NOLINT
  operator std::string_view() const { return text_; }    // NOLINT
  const std::string& str() const { return text_; }
  bool empty() const { return text_.empty(); }
  size_t size() const { return text_.size(); }
  const char* c_str() const { return text_.c_str(); }

  friend bool operator==(const ObjectName& a, std::string_view b) { return a.text_ == b; }
  friend std::string operator+(const ObjectName& a, std::string_view b) { return a.text_ + std::string(b); }
  friend std::string operator+(std::string_view a, const ObjectName& b) { return std::string(a) + b.text_; }
  friend std::ostream& operator<<(std::ostream& os, const ObjectName& n) { return os << n.text_; }

  // How many times any object's name has changed (on the main thread, as every scene change).
  static uint64_t changes() { return changes_; }

 private:
  std::string text_;
  static inline uint64_t changes_ = 0;
};

}  // namespace ft

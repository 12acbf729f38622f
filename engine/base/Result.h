#pragma once
// The outcome of a call that can fail: its value, or an Error whose message says why, in words a
// player or a log reader can use. Shaped like std::expected: test it as a bool, then read value() or
// error(). Result<void> carries no value. FT_TRY hands a failure up to the caller unchanged.
#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace ft {

struct Error {
  std::string message;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : v_(std::in_place_index<1>, std::move(error)) {}

  bool has_value() const { return v_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  T& value() {
    assert(has_value() && "value() of a failed Result");
    return std::get<0>(v_);
  }
  const T& value() const {
    assert(has_value() && "value() of a failed Result");
    return std::get<0>(v_);
  }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const Error& error() const {
    assert(!has_value() && "error() of a successful Result");
    return std::get<1>(v_);
  }

 private:
  std::variant<T, Error> v_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)), failed_(true) {}

  bool has_value() const { return !failed_; }
  explicit operator bool() const { return has_value(); }

  const Error& error() const {
    assert(failed_ && "error() of a successful Result");
    return error_;
  }

 private:
  Error error_;
  bool failed_ = false;
};

// The message of a failed Result, "" for a successful one (for logs and test messages).
template <class T>
std::string MessageOf(const Result<T>& r) {
  return r ? std::string() : r.error().message;
}

}  // namespace ft

// Returns the Error of a failed `expr` from the enclosing function (which returns a Result).
#define FT_TRY(expr)                                      \
  do {                                                    \
    if (auto ftTryResult_ = (expr); !ftTryResult_) {      \
      return ftTryResult_.error();                        \
    }                                                     \
  } while (0)

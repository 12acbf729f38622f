#pragma once
// Timed routines as C++20 coroutines. A component starts one with StartCoroutine; inside it,
//   co_await WaitForSeconds(1.5f);          // game time (frozen while the time scale is 0)
//   co_await WaitForSecondsRealtime(0.5f);  // real time
//   co_await NextFrame();                   // the next frame
//   co_await WaitForRequest(request);       // a web request, the first frame after it completed
//   co_await SomeOtherRoutine();            // a nested routine, until it ends
// Every wait ends at the earliest in the frame after the one it began in.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>

namespace ft {

class WebRequest;
using WebRequestPtr = std::shared_ptr<WebRequest>;

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, GameTime, RealTime, Frame, Request, Child };
  Kind kind = Kind::None;
  double until = 0.0;     // GameTime / RealTime
  uint64_t frame = 0;     // the frame the wait began in
  WebRequestPtr request;  // Request
  uint64_t child = 0;     // Child: id of the nested routine
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  // Hands the coroutine over (to the scheduler).
  Handle Release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

  // Awaiting a routine runs it as a nested routine of the same owner until it ends.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

struct WaitForSeconds {
  double seconds;
  explicit WaitForSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  double seconds;
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForRequest {
  WebRequestPtr request;
  explicit WaitForRequest(WebRequestPtr r) : request(std::move(r)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace ft

/*
 * Drives coroutines and named repeating calls from two frame steps, ResumeDue and RunInvocations.
 * An awaitable's await_suspend records in the coroutine's promise what it waits for; WaitEnded
 * later tests that record and RunEntry resumes the routine. RunEntry also tracks the active
 * scheduler, owner and routine id, which is how a nested co_await finds its parent. Ended entries
 * and cancelled invocations are only marked at first, and Compact erases them once no routine is
 * being resumed.
 */
#include "engine/runtime/Scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/device/Debug.h"
#include "engine/net/WebRequest.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Component.h"

namespace ft {

namespace {
// Game and real times are sums of frame times; a wait that should end exactly on a frame must not
// miss it by rounding.
constexpr double kTimeEpsilon = 1e-9;
Scheduler* gActive = nullptr;
// Routine ids are unique for the whole run, so that a handle kept across a scene change (in a class-wide
// field) can never name a routine of the next scene.
uint64_t gNextId = 1;

// Replaces the whole record, so a request or child id from the previous wait does not linger. The
// stored frame number is what lets WaitEnded refuse to end a wait in the frame it began.
void SetWait(Routine::Handle h, RoutineWait::Kind kind, double until) {
  RoutineWait& w = h.promise().wait;
  w = RoutineWait{};
  w.kind = kind;
  w.until = until;
  w.frame = Time::frameCount();
}
}  // namespace

// One started routine. The handle stays set until the coroutine is destroyed, and finished is then
// true. Entries live on the heap, so a reference to one survives growth of the vector while
// routines start others.
struct Scheduler::Entry {
  uint64_t id = 0;
  Routine::Handle h;
  Component* owner = nullptr;
  // Expires with the owner's life token; ResumeDue checks it before resuming, so a routine does
  // not run on for a destroyed component.
  std::weak_ptr<const void> ownerAlive;
  uint64_t parent = 0;  // the routine awaiting this one, if it was started by co_await
  bool stopped = false;
  bool running = false;
  bool finished = false;
};

struct Scheduler::Invocation {
  Component* owner = nullptr;
  std::weak_ptr<const void> ownerAlive;
  std::string name;
  double due = 0.0;
  double period = 0.0;
  bool once = false;
  bool cancelled = false;
};

Scheduler* Scheduler::Active() {
  return gActive;
}

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
  for (auto& e : entries_)
    if (e->h) e->h.destroy();
}

// --- awaitables -------------------------------------------------------------------------------

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  SetWait(h, RoutineWait::Kind::GameTime, Time::timeAsDouble() + Time::SecondsAsWritten(seconds));
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  SetWait(h, RoutineWait::Kind::RealTime, Time::realtimeAsDouble() + Time::SecondsAsWritten(seconds));
}

void NextFrame::await_suspend(Routine::Handle h) const {
  SetWait(h, RoutineWait::Kind::Frame, 0.0);
}

void WaitForRequest::await_suspend(Routine::Handle h) const {
  SetWait(h, RoutineWait::Kind::Request, 0.0);
  h.promise().wait.request = request;
}

// Returning false resumes the parent at once, true leaves it suspended. The child runs to its
// first wait inside StartHandle, before the parent's wait is set. Should it end there, the parent
// still counts as running, so RunEntry leaves it alone and the false below carries it on.
bool Routine::await_suspend(Handle parent) {
  Scheduler* s = Scheduler::Active();
  assert(s && "a nested routine is awaited outside a running routine");
  if (!s) return false;
  const uint64_t child = s->StartHandle(s->activeOwner(), Release(), s->activeId_);
  if (!s->IsRunning(RoutineHandle{child})) return false;  // ended at once: carry on
  SetWait(parent, RoutineWait::Kind::Child, 0.0);
  parent.promise().wait.child = child;
  return true;
}

// --- routines ---------------------------------------------------------------------------------

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
  return RoutineHandle{StartHandle(owner, routine.Release(), 0)};
}

uint64_t Scheduler::StartHandle(Component* owner, Routine::Handle h, uint64_t parent) {
  // Ids start at 1, so the 0 given for an empty routine makes a handle that tests false.
  if (!h) return 0;
  auto e = std::make_unique<Entry>();
  e->id = gNextId++;
  e->h = h;
  e->owner = owner;
  e->parent = parent;
  if (owner) e->ownerAlive = owner->lifeToken();
  Entry& ref = *e;
  entries_.push_back(std::move(e));
  RunEntry(ref);
  return ref.id;
}

void Scheduler::RunEntry(Entry& e) {
  // Runs nest: a routine may start another in the middle of its own step. The previous values are
  // put back afterwards so that the outer routine is the active one again.
  Scheduler* prevActive = gActive;
  Component* prevOwner = activeOwner_;
  const uint64_t prevId = activeId_;
  gActive = this;
  activeOwner_ = e.owner;
  activeId_ = e.id;
  e.running = true;
  ++resumeDepth_;
  e.h.resume();
  --resumeDepth_;
  e.running = false;
  gActive = prevActive;
  activeOwner_ = prevOwner;
  activeId_ = prevId;
  if (e.h.done()) {
    e.finished = true;
    // An exception ends only this routine. It is logged here and not passed on, and a parent
    // awaiting the routine continues as after a normal end.
    if (auto err = e.h.promise().error) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& ex) {
        Debug::Log("runtime", std::string("routine ended by an exception: ") + ex.what());
      } catch (...) {
        Debug::Log("runtime", "routine ended by an unknown exception");
      }
    }
  }
  const bool endedByItself = e.finished && !e.stopped;
  if (e.finished || e.stopped) {
    // The coroutine is suspended again here, so its frame can be destroyed. This also completes a
    // Stop that the routine called on itself while running.
    e.h.destroy();
    e.h = nullptr;
    e.finished = true;
  }
  // A routine awaiting this one goes on in the same frame, as if the nested body were written in place.
  if (endedByItself && e.parent) {
    // The parent is resumed only if it is still suspended on exactly this child; it may have been
    // stopped meanwhile, or be running because the child ended within its first step.
    Entry* p = Find(e.parent);
    if (p && p->h && !p->running && !p->stopped && !p->finished &&
        p->h.promise().wait.kind == RoutineWait::Kind::Child && p->h.promise().wait.child == e.id)
      RunEntry(*p);
  }
}

Scheduler::Entry* Scheduler::Find(uint64_t id) const {
  for (auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

void Scheduler::Stop(RoutineHandle handle) {
  Entry* e = Find(handle.id);
  if (!e || e->finished) return;
  // A running coroutine cannot be destroyed from within, so for that case the mark is all that
  // happens here and RunEntry destroys it once the step returns.
  e->stopped = true;
  if (!e->running && e->h) {
    // The routine it awaits is part of it and stops with it.
    const RoutineWait& w = e->h.promise().wait;
    if (w.kind == RoutineWait::Kind::Child) Stop(RoutineHandle{w.child});
    e->h.destroy();
    e->h = nullptr;
    e->finished = true;
  }
}

void Scheduler::StopOwner(const Component* owner) {
  // By index: a routine's locals, destroyed with it, may start other routines.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->owner == owner) Stop(RoutineHandle{entries_[i]->id});
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  const Entry* e = Find(handle.id);
  return e && !e->finished && !e->stopped;
}

size_t Scheduler::runningCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->finished && !e->stopped; }));
}

bool Scheduler::WaitEnded(const Entry& e) const {
  const RoutineWait& w = e.h.promise().wait;
  // Holds even for a zero wait: WaitForSeconds(0) begun in frame 10 ends in frame 11 at the
  // earliest.
  if (Time::frameCount() <= w.frame) return false;
  switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::Frame:
      return true;
    case RoutineWait::Kind::GameTime:
      // A wait of 1.5 begun at 2.0 has until = 3.5; a clock summed to 3.4999999999 is short by
      // 1e-10, within the tolerance, and ends it in this frame.
      return Time::timeAsDouble() >= w.until - kTimeEpsilon;
    case RoutineWait::Kind::RealTime:
      return Time::realtimeAsDouble() >= w.until - kTimeEpsilon;
    case RoutineWait::Kind::Request:
      return !w.request || w.request->isDone();
    case RoutineWait::Kind::Child:
      return !IsRunning(RoutineHandle{w.child});
  }
  return true;
}

void Scheduler::ResumeDue() {
  // Routines started during the pass are appended past n and are left for the next frame.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.finished || e.stopped || e.running) continue;
    // A routine started without an owner has no token to expire and is exempt from this check.
    if (e.owner && e.ownerAlive.expired()) {
      Stop(RoutineHandle{e.id});
      continue;
    }
    if (WaitEnded(e)) RunEntry(e);
  }
  Compact();
}

void Scheduler::Compact() {
  // Erasing during a resume would free entries that RunEntry and ResumeDue still hold references
  // to.
  if (resumeDepth_ > 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->finished && !e->h; });
  std::erase_if(invocations_, [](const std::unique_ptr<Invocation>& v) { return v->cancelled; });
}

// --- invocations ------------------------------------------------------------------------------

void Scheduler::AddInvocation(Component* owner, std::string name, double delay, double period, bool once) {
  auto v = std::make_unique<Invocation>();
  v->owner = owner;
  if (owner) v->ownerAlive = owner->lifeToken();
  v->name = std::move(name);
  // A negative delay counts as 0. SecondsAsWritten turns a float 0.3f, slightly above 0.3, back
  // into 0.3.
  v->due = Time::timeAsDouble() + std::max(0.0, Time::SecondsAsWritten(delay));
  v->period = Time::SecondsAsWritten(period);
  v->once = once;
  invocations_.push_back(std::move(v));
}

void Scheduler::CancelInvocations(const Component* owner, std::string_view name) {
  // Only marks, because an operation may cancel from inside the loop of RunInvocations; Compact
  // erases later.
  for (auto& v : invocations_)
    if (v->owner == owner && (name.empty() || v->name == name)) v->cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner, std::string_view name) const {
  for (auto& v : invocations_)
    if (!v->cancelled && v->owner == owner && (name.empty() || v->name == name)) return true;
  return false;
}

void Scheduler::RunInvocations() {
  const double now = Time::timeAsDouble();
  const size_t n = invocations_.size();
  for (size_t i = 0; i < n; ++i) {
    Invocation* v = invocations_[i].get();
    // A period of 0 would never catch up; it runs once a frame instead.
    const bool perFrame = !v->once && v->period <= 0.0;
    // Catches up on missed periods: with due 1.0, period 0.5 and now 2.1 it runs for 1.0, 1.5 and
    // 2.0, then stops at due 2.5.
    while (!v->cancelled && now >= v->due - kTimeEpsilon) {
      if (v->ownerAlive.expired()) {
        v->cancelled = true;
        break;
      }
      // Marked before the call, so the operation sees itself as no longer pending and may schedule
      // itself again.
      if (v->once) v->cancelled = true;
      // For a zero period the next due time lies just past now, beyond the tolerance, so nothing
      // runs while game time stands still.
      v->due = perFrame ? now + kTimeEpsilon * 10 : v->due + v->period;
      v->owner->CallOperation(v->name);
      if (perFrame) break;
      v = invocations_[i].get();  // the call may have added invocations
    }
  }
  Compact();
}

}  // namespace ft

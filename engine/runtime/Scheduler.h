#pragma once
// Runs a scene's timed routines and repeating invocations at their places in the frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Routine.h"

namespace ft {

class Component;

class Scheduler {
 public:
  Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // Starts `routine` for `owner` and runs it at once up to its first wait.
  RoutineHandle Start(Component* owner, Routine routine);
  // Stops a routine; stopping one that has ended (or was never started) does nothing.
  void Stop(RoutineHandle handle);
  void StopOwner(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t runningCount() const;

  // Frame step: resumes every routine whose wait has ended (routines started meanwhile wait for the next
  // frame).
  void ResumeDue();

  // Invocations of a named operation of `owner`: once after `delay` (period <= 0 with once = true) or
  // repeatedly every `period` seconds of game time.
  void AddInvocation(Component* owner, std::string name, double delay, double period, bool once);
  void CancelInvocations(const Component* owner, std::string_view name = {});
  bool IsInvoking(const Component* owner, std::string_view name) const;
  // Frame step: runs every invocation that has fallen due, catching up.
  void RunInvocations();

  // The scheduler and owner of the routine being run right now (used to start nested routines).
  static Scheduler* Active();
  Component* activeOwner() const { return activeOwner_; }

 private:
  struct Entry;
  struct Invocation;
  Entry* Find(uint64_t id) const;
  void RunEntry(Entry& e);
  bool WaitEnded(const Entry& e) const;
  uint64_t StartHandle(Component* owner, Routine::Handle h, uint64_t parent);
  void Compact();
  friend class Routine;

  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Invocation>> invocations_;
  Component* activeOwner_ = nullptr;
  uint64_t activeId_ = 0;  // the routine being run right now
  int resumeDepth_ = 0;
};

}  // namespace ft

#pragma once
// Runs an AnimatorController on its object: one current state whose clip plays (looping or holding
// its last frame) by game time, and transitions taken when their conditions hold. Each frame update
// first takes at most one transition, then advances the current state, poses the objects and fires
// the clip's events. Triggers stay set until a transition uses them.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBinding.h"
#include "engine/scene/Component.h"

namespace ft {

class Animator : public Component {
 public:
  std::shared_ptr<AnimatorController> controller;
  float speed = 1.0f;

  void SetInteger(const std::string& p, int v);
  int GetInteger(const std::string& p) const;
  void SetBool(const std::string& p, bool v);
  bool GetBool(const std::string& p) const;
  void SetTrigger(const std::string& p) {
    if (triggers_.insert(p).second) ++parameterChanges_;
  }
  void ResetTrigger(const std::string& p) {
    if (triggers_.erase(p)) ++parameterChanges_;
  }

  // Jumps to the state at its start; unknown states are ignored (and logged).
  void Play(const std::string& state);
  std::string currentState() const { return current_; }
  bool IsInState(const std::string& state) const { return current_ == state; }
  // Time in the current state divided by its clip's length (counting loops).
  float normalizedTime() const;

  void Start() override;
  void Update() override;

 private:
  // Where a condition found its parameter's value: checked against the condition's name and kind on
  // every use. Parameters are never removed, so a value found stays where it is, and one not found stays
  // absent until a parameter is added.
  struct Slot {
    std::string name;
    bool isInt = false;
    const void* value = nullptr;  // int or bool in ints_ / bools_, or null: absent
    uint64_t added = 0;           // paramsAdded_ when found absent
  };
  const AnimatorState* State(const std::string& name) const;
  bool Holds(const AnimatorCondition& c, Slot& slot) const;
  bool TryTransition();
  void Enter(const std::string& state);
  const AnimatorController& Controller() const { return *controller; }  // read without stamping an edit
  void EnsureStarted();

  std::map<std::string, int> ints_;
  std::map<std::string, bool> bools_;
  std::set<std::string> triggers_;
  uint64_t paramsAdded_ = 0;
  uint64_t parameterChanges_ = 0;  // parameters added, set to another value, triggers set or reset
  uint64_t enters_ = 0;            // states entered
  // What the last look for a transition that found none read: the transitions (by their edit stamp,
  // drawn from one count for the whole program, so another controller never shows the same one), the
  // parameters and the state. While all of it is unchanged none would be found now either, unless a
  // transition it looked at waits on an exit time or was logged (its conditions held, its state unknown):
  // then it is not kept.
  struct NoneFound {
    bool valid = false;
    uint64_t transitions = 0;
    uint64_t parameterChanges = 0, enters = 0;
  };
  NoneFound noneFound_;
  std::vector<std::vector<Slot>> slots_;  // per transition, per condition
  std::string current_;
  double stateTime_ = 0.0;       // seconds in the state, not wrapped; double: no float drift
  double StateProgress() const;  // normalizedTime, exact: the clip's length taken as written
  double clipTime_ = 0.0;        // playhead in the clip
  bool entered_ = false;
  ClipBinding binding_;  // the current state's clip on this object's parts
};

}  // namespace ft

/*
 * Each Update makes sure a state has been entered, lets TryTransition change it at most once, then
 * moves the clip time through ClipPlayhead::Advance and poses the objects through the binding.
 * Every state change goes through Enter, which resets both clocks and bumps a counter. That
 * counter, the parameter change count and the stamp of the transition list together let a frame
 * skip the search when nothing it depends on has changed. Clip events run inside the advance and
 * may change the state, so Update compares the state name again afterwards.
 */
#include "engine/anim/Animator.h"

#include <utility>

#include "engine/device/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace ft {

namespace {
// Sets a parameter; counts it in `added` when it is new.
template <class V>
void SetParameter(std::map<std::string, V>& values, const std::string& p, V v, uint64_t& added,
                  uint64_t& changes) {
  // An existing value is left alone here, so the branch below can tell a real change from a
  // repeated set. Map nodes do not move on insertion, which keeps the pointers held in Slot valid.
  auto [it, isNew] = values.try_emplace(p, v);
  if (isNew) {
    ++added;
    ++changes;
  } else if (it->second != v) {
    it->second = v;
    ++changes;
  }
}
}  // namespace

void Animator::SetInteger(const std::string& p, int v) {
  SetParameter(ints_, p, v, paramsAdded_, parameterChanges_);
}

void Animator::SetBool(const std::string& p, bool v) {
  SetParameter(bools_, p, v, paramsAdded_, parameterChanges_);
}

int Animator::GetInteger(const std::string& p) const {
  auto it = ints_.find(p);
  return it == ints_.end() ? 0 : it->second;
}

bool Animator::GetBool(const std::string& p) const {
  auto it = bools_.find(p);
  return it != bools_.end() && it->second;
}

// The first state of that name wins. The pointer leads into the controller's own list, so it must
// not be kept across edits of that list.
const AnimatorState* Animator::State(const std::string& name) const {
  if (!controller) return nullptr;
  for (const AnimatorState& s : Controller().states)
    if (s.name == name) return &s;
  return nullptr;
}

// Also counts re-entering the current state, because the reset clocks make an earlier search
// result out of date.
void Animator::Enter(const std::string& state) {
  current_ = state;
  ++enters_;
  stateTime_ = 0.0;
  clipTime_ = 0.0;
  entered_ = true;
}

void Animator::EnsureStarted() {
  if (entered_ || !controller || Controller().states.empty()) return;
  const AnimatorController& c = Controller();
  // A default name that matches no state falls back to the first state.
  Enter(c.defaultState.empty() || !State(c.defaultState) ? c.states.front().name : c.defaultState);
}

// Called before Start, this sets entered_, so EnsureStarted does not replace the chosen state with
// the default one.
void Animator::Play(const std::string& state) {
  if (!State(state)) {
    Debug::Log("anim", "no animator state \"" + state + "\" on \"" + gameObject()->name + "\"");
    return;
  }
  Enter(state);
}

// With a 2 s clip, 3 s in the state give 1.5. Without a clip or a length it stays 0, so an exit
// time above 0 is not reached.
double Animator::StateProgress() const {
  const AnimatorState* s = State(current_);
  if (!s || !s->clip || s->clip->length <= 0.0f) return 0.0;
  return stateTime_ / ft::Time::SecondsAsWritten(s->clip->length);
}

float Animator::normalizedTime() const {
  return static_cast<float>(StateProgress());
}

bool Animator::Holds(const AnimatorCondition& c, Slot& slot) const {
  const bool isInt = c.mode != ConditionMode::If && c.mode != ConditionMode::IfNot;
  if (slot.isInt != isInt || slot.name != c.parameter || (!slot.value && slot.added != paramsAdded_)) {
    slot.name = c.parameter;
    slot.isInt = isInt;
    slot.added = paramsAdded_;
    if (isInt) {
      auto it = ints_.find(c.parameter);
      slot.value = it == ints_.end() ? nullptr : &it->second;
    } else {
      auto it = bools_.find(c.parameter);
      slot.value = it == bools_.end() ? nullptr : &it->second;
    }
  }
  // An absent int counts as 0, so Equals 0 or Less 1 holds for a parameter that was never set.
  const int number = isInt && slot.value ? *static_cast<const int*>(slot.value) : 0;
  // A bool and a trigger may share a name; either one being set is enough.
  const bool set = (!isInt && slot.value && *static_cast<const bool*>(slot.value)) ||
                   (!isInt && !triggers_.empty() && triggers_.count(c.parameter) != 0);
  switch (c.mode) {
    case ConditionMode::If:
      return set;
    case ConditionMode::IfNot:
      return !set;
    case ConditionMode::Equals:
      return number == c.threshold;
    case ConditionMode::NotEqual:
      return number != c.threshold;
    case ConditionMode::Greater:
      return number > c.threshold;
    case ConditionMode::Less:
      return number < c.threshold;
  }
  return false;
}

bool Animator::TryTransition() {
  const AnimatorController& ctl = Controller();
  const NoneFound seen{true, ctl.transitions.stamp(), parameterChanges_, enters_};
  const NoneFound& last = noneFound_;
  if (last.valid && last.transitions == seen.transitions && last.parameterChanges == seen.parameterChanges &&
      last.enters == seen.enters)
    return false;
  noneFound_.valid = false;
  bool lookAgain = false;  // a transition looked at waits on an exit time, or was logged: look next frame too
  // Any-state transitions take precedence, then those of the current state, each in order.
  const auto& transitions = ctl.transitions;
  const size_t count = transitions.size();
  // Reordered transitions of the same count need no reset, since Holds checks each slot's name and
  // kind.
  if (slots_.size() != count) slots_.resize(count);
  for (int pass = 0; pass < 2; ++pass) {
    const AnimatorTransition* t = transitions.data();
    for (size_t i = 0; i < count; ++i, ++t) {
      const bool any = t->from.empty();
      if (any != (pass == 0)) continue;
      // Skipping an any-state transition into the current state keeps it from restarting that
      // state every frame while its conditions hold.
      if (any ? t->to == current_ : t->from != current_) continue;
      lookAgain = lookAgain || t->hasExitTime;
      // The tolerance accepts summed frame times that land just short: 0.9999999999 passes for an
      // exit time of 1.
      if (t->hasExitTime && StateProgress() < ft::Time::SecondsAsWritten(t->exitTime) - 1e-9) continue;
      const size_t n = t->conditions.size();
      if (n == 0 && !t->hasExitTime) continue;  // would fire every frame
      std::vector<Slot>& slots = slots_[i];
      if (slots.size() != n) slots.resize(n);
      const AnimatorCondition* c = t->conditions.data();
      Slot* slot = slots.data();
      bool ok = true;
      for (size_t k = 0; k < n && ok; ++k) ok = Holds(c[k], slot[k]);
      if (!ok) continue;
      if (!State(t->to)) {
        Debug::Log("anim", "transition to unknown state \"" + t->to + "\"");
        lookAgain = true;
        continue;
      }
      // Triggers are used up only once all conditions hold and the target exists, so a transition
      // that fails leaves them set.
      for (size_t k = 0; k < n; ++k)
        if (c[k].mode == ConditionMode::If) triggers_.erase(c[k].parameter);
      Enter(t->to);
      return true;
    }
  }
  if (!lookAgain) noneFound_ = seen;
  return false;
}

void Animator::Start() {
  EnsureStarted();
}

void Animator::Update() {
  EnsureStarted();
  if (!controller || current_.empty()) return;
  TryTransition();
  const AnimatorState* s = State(current_);
  if (!s || !s->clip) return;
  const double delta = ft::Time::state().deltaTime * speed * s->speed;
  const std::string state = current_;
  // Time in the state keeps growing past the clip's end, so exit times above 1 can still be
  // reached. A negative delta goes on to Advance and plays back from the end.
  if (!s->clip->loop && clipTime_ >= ft::Time::SecondsAsWritten(s->clip->length) && delta >= 0.0) {
    stateTime_ += delta;  // holding the last frame; its events have fired
    binding_.Sample(*s->clip, transform(), static_cast<float>(clipTime_));
    return;
  }
  bool ended = false;
  const double t = ClipPlayhead::Advance(*s->clip, clipTime_, delta, *gameObject(), ended,
                                         [&] { return current_ == state && isActiveAndEnabled(); });
  // Storing the times now would overwrite the zeros set by Enter; the new state is posed from the
  // next Update.
  if (current_ != state) return;  // an event moved the machine on
  // The two clocks differ on loops: 5 s into a looping 2 s clip, stateTime_ is 5 and clipTime_ is
  // 1.
  stateTime_ += delta;
  clipTime_ = t;  // a clip that does not loop holds its last frame
  binding_.Sample(*s->clip, transform(), static_cast<float>(clipTime_));
}

}  // namespace ft

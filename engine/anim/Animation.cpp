/*
 * Plays named clips on the object's transform, keeping a playhead, speed and playing flag for
 * each. Update advances the playing clip, lets its events run, then poses the object and stores
 * the new time. Events may call back into this component, so Play, Stop, Rewind and SetTime raise
 * a state's generation, which tells Update that its own result is out of date.
 */
#include "engine/anim/Animation.h"

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace ft {

namespace {
const AnimationEvent* gCurrentEvent = nullptr;
}

const AnimationEvent* Animation::currentEvent() {
  return gCurrentEvent;
}
void Animation::SetCurrentEvent(const AnimationEvent* e) {
  gCurrentEvent = e;
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip) {
  if (!clip) return;
  for (State& s : states_)
    if (s.clip->name == clip->name) {
      // Only the clip is swapped; time, speed and the playing flag carry over to the new one.
      s.clip = std::move(clip);
      return;
    }
  states_.push_back(State{std::move(clip)});
}

Animation::State* Animation::Find(const std::string& name) {
  return const_cast<State*>(static_cast<const Animation*>(this)->Find(name));
}
const Animation::State* Animation::Find(const std::string& name) const {
  // An empty name means the first clip added here, whereas in ForNamed it means every clip.
  if (name.empty()) return states_.empty() ? nullptr : &states_.front();
  for (const State& s : states_)
    if (s.clip->name == name) return &s;
  return nullptr;
}

template <class Fn>
void Animation::ForNamed(const std::string& name, Fn fn) {
  if (name.empty()) {
    for (State& s : states_) fn(s);
  } else if (State* s = Find(name)) {
    fn(*s);
  }
}

bool Animation::Play(const std::string& name) {
  State* target = Find(name);
  if (!target) return false;
  for (State& s : states_)
    if (&s != target && s.playing) {
      // Other clips are stopped and rewound, but the target keeps its time: playing a clip that
      // stands at 0.4 goes on from 0.4.
      s.playing = false;
      s.time = 0.0f;
      ++s.generation;
    }
  target->playing = true;
  ++target->generation;
  return true;
}

void Animation::Stop(const std::string& name) {
  ForNamed(name, [](State& s) {
    s.playing = false;
    s.time = 0.0f;
    ++s.generation;
  });
}

void Animation::Rewind(const std::string& name) {
  ForNamed(name, [](State& s) {
    s.time = 0.0f;
    ++s.generation;
  });
}

bool Animation::IsPlaying(const std::string& name) const {
  if (name.empty()) {
    for (const State& s : states_)
      if (s.playing) return true;
    return false;
  }
  const State* s = Find(name);
  return s && s->playing;
}

void Animation::SetSpeed(const std::string& name, float speed) {
  // Leaves the generation alone, so an event that changes the speed does not discard the frame in
  // progress; the new speed counts from the next Update.
  ForNamed(name, [speed](State& s) { s.speed = speed; });
}
float Animation::Speed(const std::string& name) const {
  const State* s = Find(name);
  return s ? s->speed : 0.0f;
}
float Animation::Time(const std::string& name) const {
  const State* s = Find(name);
  return s ? static_cast<float>(s->time) : 0.0f;
}
void Animation::SetTime(const std::string& name, float t) {
  const double written = ft::Time::SecondsAsWritten(t);  // 0.7f stands for 0.7
  ForNamed(name, [written](State& s) {
    s.time = written;
    ++s.generation;
  });
}

std::vector<std::string> Animation::clipNames() const {
  std::vector<std::string> out;
  for (const State& s : states_) out.push_back(s.clip->name);
  return out;
}

// Poses the object at the stored times without moving them or running events.
void Animation::Sample() {
  for (const State& s : states_)
    if (s.playing) s.clip->Sample(transform(), static_cast<float>(s.time));
}

void Animation::Start() {
  if (playAutomatically) Play();
}

void Animation::Update() {
  const double dt = ft::Time::state().deltaTime;
  // By index: an event may add clips.
  for (size_t i = 0; i < states_.size(); ++i) {
    if (!states_[i].playing) continue;
    const uint64_t gen = states_[i].generation;
    const std::shared_ptr<AnimationClip> clip = states_[i].clip;  // an event may replace it
    bool ended = false;
    bool changed = false;
    const double t =
        ClipPlayhead::Advance(*clip, states_[i].time, dt * states_[i].speed, *gameObject(), ended, [&] {
          // Events stop once one has touched this state or disabled the component.
          changed = i >= states_.size() || states_[i].generation != gen;
          return !changed && isActiveAndEnabled();
        });
    // The event's change wins over `t`: if it calls SetTime with 0.2, the generation differs and
    // 0.2 stays instead of being overwritten.
    if (changed || i >= states_.size()) continue;
    State& s = states_[i];
    // Sampled before the reset below, so a clip that ends leaves the object in its final pose
    // while its playhead returns to 0.
    clip->Sample(transform(), static_cast<float>(t));
    if (ended) {
      s.playing = false;
      s.time = 0.0f;
    } else {
      s.time = t;
    }
  }
}

}  // namespace ft

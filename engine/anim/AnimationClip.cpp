#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/anim/Animation.h"
#include "engine/device/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace ft {

Vector3 ValueAt(const std::vector<Keyframe>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  auto hi =
      std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  auto lo = hi - 1;
  const float span = hi->time - lo->time;
  const float f = span > 0.0f ? (t - lo->time) / span : 1.0f;
  return lo->value + (hi->value - lo->value) * f;
}

namespace {

void Fire(const AnimationEvent& e, GameObject& target) {
  Animation::SetCurrentEvent(&e);
  const bool handled = target.SendMessage(e.operation);
  Animation::SetCurrentEvent(nullptr);
  if (!handled)
    Debug::Log("anim", "no operation \"" + e.operation + "\" on \"" + target.name + "\" for an event");
}

constexpr double kTimeEpsilon = 1e-9;  // as the scheduler's waits: a time reached by summed frames

// Clip times are written as floats; 0.3f stands for 0.3.
double Written(float seconds) {
  return Time::SecondsAsWritten(seconds);
}

// Events a forward pass from `from` to `to` reaches, in time order: those after `from` up to `to`, and
// those at 0 when the pass starts there (the start of a play or of a loop).
std::vector<const AnimationEvent*> Forward(const AnimationClip& clip, double from, double to) {
  std::vector<const AnimationEvent*> out;
  for (const auto& e : clip.events) {
    const double at = Written(e.time);
    if ((at > from + kTimeEpsilon || (from <= 0.0 && at >= 0.0)) && at <= to + kTimeEpsilon)
      out.push_back(&e);
  }
  std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->time < b->time; });
  return out;
}

// The mirror for a backward pass: those before `from` down to `to`, and those at the end when the pass
// starts there.
std::vector<const AnimationEvent*> Backward(const AnimationClip& clip, double from, double to, double len) {
  std::vector<const AnimationEvent*> out;
  for (const auto& e : clip.events) {
    const double at = Written(e.time);
    if ((at < from - kTimeEpsilon || (from >= len && at <= len)) && at >= to - kTimeEpsilon)
      out.push_back(&e);
  }
  std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->time > b->time; });
  return out;
}
}  // namespace

float AnimationClip::Clamped(float t) const {
  return std::clamp(t, 0.0f, std::max(0.0f, length));
}

void AnimationClip::Sample(Transform& root, float t) const {
  t = Clamped(t);
  for (const auto& set : curves) {
    Transform* target = set.path.empty() ? &root : root.Find(set.path);
    if (!target) continue;
    if (!set.position.empty()) target->SetLocalPosition(ValueAt(set.position, t));
    if (!set.euler.empty()) target->SetLocalEulerAngles(ValueAt(set.euler, t));
    if (!set.scale.empty()) target->SetLocalScale(ValueAt(set.scale, t));
  }
}

double ClipPlayhead::Advance(const AnimationClip& clip, double time, double delta, GameObject& target,
                             bool& ended, const std::function<bool()>& keepGoing) {
  ended = false;
  const double len = Written(clip.length);
  if (delta == 0.0 || !std::isfinite(delta)) return time;
  if (!(len > 0.0)) {
    ended = !clip.loop;
    return 0.0;
  }
  auto fireAll = [&](const std::vector<const AnimationEvent*>& list) {
    for (const AnimationEvent* e : list) {
      Fire(*e, target);
      if (!keepGoing()) return false;
    }
    return true;
  };
  // One pass per wrap; a huge step on a short loop is capped so a frame cannot spin for long.
  constexpr int kMaxPasses = 1000;
  double t = time;
  if (delta > 0.0) {
    double left = delta;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
      const double end = t + left;
      if (end < len - kTimeEpsilon) {
        fireAll(Forward(clip, t, end));
        return end;
      }
      if (!fireAll(Forward(clip, t, len))) return len;
      if (!clip.loop) {
        ended = true;
        return len;
      }
      left = end - len;
      t = 0.0;
      if (left <= kTimeEpsilon) return 0.0;
    }
    return std::fmod(t, len);
  }
  double left = -delta;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    const double end = t - left;
    if (end > kTimeEpsilon) {
      fireAll(Backward(clip, t, end, len));
      return end;
    }
    if (!fireAll(Backward(clip, t, 0.0, len))) return 0.0;
    if (!clip.loop) {
      ended = true;
      return 0.0;
    }
    left = -end;
    t = len;
    if (left <= kTimeEpsilon) return len;
  }
  return t;
}

}  // namespace ft

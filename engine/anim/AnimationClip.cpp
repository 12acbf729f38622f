#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/anim/Animation.h"
#include "engine/device/Debug.h"
#include "engine/scene/GameObject.h"

namespace ft {

namespace {
Vector3 Evaluate(const std::vector<Keyframe>& keys, float t) {
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  auto hi =
      std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  auto lo = hi - 1;
  const float span = hi->time - lo->time;
  const float f = span > 0.0f ? (t - lo->time) / span : 1.0f;
  return lo->value + (hi->value - lo->value) * f;
}

void Fire(const AnimationEvent& e, GameObject& target) {
  Animation::SetCurrentEvent(&e);
  const bool handled = target.SendMessage(e.operation);
  Animation::SetCurrentEvent(nullptr);
  if (!handled)
    Debug::Log("anim", "no operation \"" + e.operation + "\" on \"" + target.name + "\" for an event");
}

// Events in [from, to) (or [from, to] when `inclusiveEnd`), in time order, for a forward pass.
std::vector<const AnimationEvent*> Between(const AnimationClip& clip, float from, float to,
                                           bool inclusiveEnd) {
  std::vector<const AnimationEvent*> out;
  for (const auto& e : clip.events)
    if (e.time >= from && (e.time < to || (inclusiveEnd && e.time <= to))) out.push_back(&e);
  std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->time < b->time; });
  return out;
}
}  // namespace

void AnimationClip::Sample(Transform& root, float t) const {
  t = std::clamp(t, 0.0f, std::max(0.0f, length));
  for (const auto& set : curves) {
    Transform* target = set.path.empty() ? &root : root.Find(set.path);
    if (!target) continue;
    if (!set.position.empty()) target->localPosition = Evaluate(set.position, t);
    if (!set.euler.empty()) target->SetLocalEulerAngles(Evaluate(set.euler, t));
    if (!set.scale.empty()) target->localScale = Evaluate(set.scale, t);
  }
}

float ClipPlayhead::Advance(const AnimationClip& clip, float time, float delta, GameObject& target,
                            bool& ended, const std::function<bool()>& keepGoing) {
  ended = false;
  const float len = clip.length;
  if (delta == 0.0f) return time;
  if (len <= 0.0f) {
    ended = !clip.loop;
    return 0.0f;
  }
  auto fireAll = [&](const std::vector<const AnimationEvent*>& list) {
    for (const AnimationEvent* e : list) {
      Fire(*e, target);
      if (!keepGoing()) return false;
    }
    return true;
  };
  if (delta > 0.0f) {
    float t = time;
    float left = delta;
    // One pass per wrap; a huge step on a short loop is capped so a frame cannot spin for long.
    for (int pass = 0; pass < 1000; ++pass) {
      const float end = t + left;
      if (end < len) {
        fireAll(Between(clip, t, end, false));
        return end;
      }
      if (!fireAll(Between(clip, t, len, true))) return len;
      if (!clip.loop) {
        ended = true;
        return len;
      }
      left = end - len;
      t = 0.0f;
      if (left <= 0.0f) return 0.0f;
    }
    return std::fmod(t, len);
  }
  // Backwards: mirror of the above, events in (new time, time], descending.
  float t = time;
  float left = -delta;
  for (int pass = 0; pass < 1000; ++pass) {
    const float end = t - left;
    std::vector<const AnimationEvent*> list;
    for (const auto& e : clip.events)
      if (e.time <= t && (e.time > end || (end <= 0.0f && e.time >= 0.0f))) list.push_back(&e);
    std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->time > b->time; });
    if (!fireAll(list)) return 0.0f;
    if (end > 0.0f) return end;
    if (!clip.loop) {
      ended = true;
      return 0.0f;
    }
    left = -end;
    t = len;
    if (left <= 0.0f) return len;
  }
  return t;
}

}  // namespace ft

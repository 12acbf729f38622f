#pragma once
// Keyframed animation data: local position, Euler angles (degrees) and scale of the object and of
// child objects found by path, plus events that call named operations at given times.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/EditStampedVector.h"
#include "engine/scene/Transform.h"

namespace ft {

class GameObject;

struct Keyframe {
  float time;
  Vector3 value;
};

// The value of a sorted list of keys at time `t`: linear between keys, held before the first and after the
// last. The list must not be empty.
Vector3 ValueAt(const std::vector<Keyframe>& keys, float t);

struct AnimationCurveSet {
  std::string path;  // child path ("Arm/Hand"); "" = the animated object itself
  // Each list sorted by time; an empty list leaves that property alone. Values between keys are
  // interpolated linearly; before the first and after the last key they hold.
  std::vector<Keyframe> position, euler, scale;
};

// Calls the named operation on the animated object (SendMessage). floatParameter is for operations
// that take a number: they read it from Animation::currentEvent() while they run.
struct AnimationEvent {
  float time;
  std::string operation;
  float floatParameter = 0.0f;
};

struct AnimationClip {
  std::string name;
  float length = 0.0f;  // seconds
  bool loop = false;
  EditStampedVector<AnimationCurveSet> curves;  // stamps its edits: a binding to it can tell it is unchanged
  std::vector<AnimationEvent> events;

  // Poses `root` and its children as at time `t` (clamped to 0..length).
  void Sample(Transform& root, float t) const;
  float Clamped(float t) const;
};

// Moves a clip's playhead by `delta` seconds from `time` and fires the events it reaches, each once
// per pass, in order: forward, those after `time` up to the new time, and those at 0 when the pass
// starts at 0. Event times and the length are taken as written (0.3f is 0.3 s), so an event fires in
// the frame whose playhead reaches it. Looping clips wrap; others stop at the ends (`ended` is set).
// `keepGoing` is asked after each event: when an event stopped or moved the clip it returns false, the
// advance ends and the caller keeps the clip as the event left it. Returns the new time.
struct ClipPlayhead {
  static double Advance(const AnimationClip& clip, double time, double delta, GameObject& target, bool& ended,
                        const std::function<bool()>& keepGoing);
};

}  // namespace ft

#pragma once
// The state machine an Animator runs (scene data): states with clips, and transitions on parameter
// conditions. Transitions are instant (no blending).
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/base/EditStampedVector.h"

namespace ft {

enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

// If / IfNot test a bool or a trigger; the others compare an int with `threshold`.
struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  int threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // "" = from any state (never to the state it is already in)
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  // With an exit time the transition also waits until the state's normalized time (time / clip
  // length, counting loops) reaches exitTime; with no conditions it then fires on its own.
  bool hasExitTime = false;
  float exitTime = 1.0f;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // may be null (an empty state)
  float speed = 1.0f;
};

// Its transitions stamp every edit (EditStampedVector), so that an animator can tell that none has
// changed since an earlier frame.
struct AnimatorController {
  std::vector<AnimatorState> states;
  EditStampedVector<AnimatorTransition> transitions;  // checked in order; any-state ones first
  std::string defaultState;                           // "" = the first state
};

}  // namespace ft

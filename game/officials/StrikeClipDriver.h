#pragma once
// What the hurley's and the boot's strike animations share: the rig's clips (on the rig's own
// animation component) played at 0.85, rewound and frozen, held by the clip's own events, and the
// rig's swish. A hold event that comes after the ball was struck is ignored, so a swing that passes
// its hold point after the strike completes instead of freezing mid-swing.
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace ft {
class Animation;
}

namespace game {

class StrikeClipDriver : public ft::Component {
 public:
  static constexpr float kPlaySpeed = 0.85f;

  void Awake() override;

  // Every clip of the rig at 0.85.
  void PlayAgain();
  // Rewinds every clip to its start and plays; `seconds` of game time later every clip is frozen.
  ft::Routine RewindToStart(double seconds);
  // `seconds` of game time later every clip is frozen (unless the ball has been struck by then).
  ft::Routine WaitForPause(double seconds);
  // Freezes every clip where it is (unless the ball has been struck).
  void Pause();
  void PlaySandPaper();

 protected:
  ft::Animation* Clips() const;
  void StopClipsAndPlayAtSpeed();  // the common part of StartFunction
  void PlayStrike();               // the hit: play on at 0.85, and no hold from here on
  void SetSpeed(float speed);
  bool struck_ = false;  // the current ball has been struck
};

}  // namespace game

#pragma once
// The boot's kick: still until the swipe strikes the ball, then the kick clip at 0.85. Acts on the
// boot's class-wide hit flag (BootAnimationStatics) in its next frame update. Restart request:
// "Restart script_hurley_animation" (shared with the hurley; only the active rig takes it).
#include "game/officials/StrikeClipDriver.h"
#include "game/shot/StrikeAnimationStatics.h"

namespace game {

class script_boot_animation : public StrikeClipDriver, public BootAnimationStatics {
 public:
  void Start() override { StartFunction(); }
  void Update() override;

  void StartFunction();
};

}  // namespace game

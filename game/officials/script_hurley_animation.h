#pragma once
// The hurley's swing, in step with the shot: rewound and frozen on its first frame at each new ball,
// swung up at the tap (the clip holds itself at the top of the back-swing through its own event),
// completed at the strike. Acts on the class-wide flags the ball raises (HurleyAnimationStatics) in
// its next frame update, in the order risen, hit, reset. Restart request: "Restart
// script_hurley_animation" (shared with the boot; only the active rig takes it).
#include "game/officials/StrikeClipDriver.h"
#include "game/shot/StrikeAnimationStatics.h"

namespace game {

class script_hurley_animation : public StrikeClipDriver, public HurleyAnimationStatics {
 public:
  void Start() override { StartFunction(); }
  void Update() override;

  void StartFunction();
  void HideHurley() {}
  void ShowHurley() {}
};

}  // namespace game

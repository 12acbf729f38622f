#pragma once
// The pitch plane: ends every ball that does not reach the scoring plane. When a ball's time is up
// ("Sliotar Can Be Destroyed after X secs" = "YES") it removes the ball, charges a life and counts a
// wide unless the ball scored, shows "MISS!" or "SWIPED TOO LATE!", and hands over to the placement
// component for the next ball. Also owns the class-wide risen and shot flags (PlanePitchStatics).
// Sits on the pitch's object, whose audio source carries the miss sound.
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/core/PlanePitchStatics.h"

namespace game {

class script_plane_pitch : public ft::Component, public PlanePitchStatics {
 public:
  // Fields, in declaration order. References are scene data; any may stay null.
  ft::Ref<ft::GameObject> playerScript;       // the placement component's object
  ft::Ref<ft::GameObject> gameManagerScript;  // the game manager's object
  bool playerDidNotSwing = false;             // a miss message is shown for the last lost ball
  ft::Ref<ft::GameObject> objTextInfo;        // the verdict label, shared with the scoring plane
  ft::Ref<ft::GameObject> objPanelAds;        // the rewarded-advert offer panel
  ft::Ref<ft::GameObject> objPauseButton;     // the pause button
  bool boolMissAlreadyCalled = false;         // true while the miss routine is being started

  static constexpr double kMessageShown = 1.0;
  static constexpr double kNextBallAfter = 1.1;
  static constexpr double kOfferWait = 1.0;
  static constexpr double kAfterExtraLife = 1.0;

  void Start() override;
  void Update() override;

  void StartFunction();
  ft::Routine MissProcedure();
  ft::Routine Wait();
  void AddWide();
};

}  // namespace game

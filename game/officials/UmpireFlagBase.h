#pragma once
// What the two hand flags share: when its umpire asks for it, the flag is picked up into the
// umpire's hand after timePickUp seconds, held for timePutDown seconds and put back at its resting
// place. scriptUmpireFlagLeft (the goal flag) and scriptUmpireFlagRight (the point flag) give the
// signal they answer and the pose in the hand.
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/core/Signals.h"

namespace game {

struct UmpireFlagSide {
  const signals::YesNoFlag* request;  // "YES" asks for the flag; emptied when taken
  ft::Vector3 handPosition;
  ft::Vector3 handEuler;  // degrees
};

class UmpireFlagBase : public ft::Component {
 public:
  // The resting pose, in objFlagOrigin's frame, the same for both flags; the scale is set only on
  // the way back.
  static constexpr ft::Vector3 kRestPosition{0.058f, 0.111f, 0.146f};
  static constexpr ft::Vector3 kRestEuler{-127.818f, 180.0f, 180.0f};
  static constexpr ft::Vector3 kRestScale{0.03112202f, 0.5738313f, 0.03112203f};

  ft::Ref<ft::GameObject> objFlagOrigin;  // the flag's resting place
  ft::Ref<ft::GameObject> objFlagHand;    // the umpire's hand
  float timePickUp = 0.4f;                // seconds from the signal to the pick-up
  float timePutDown = 2.0f;               // seconds the flag stays in the hand

  void Update() override;
  // Picks the flag up and puts it back; a second request while one runs starts another beside it.
  ft::Routine showHideFlag();

 protected:
  explicit UmpireFlagBase(const UmpireFlagSide& side) : side_(side) {}

 private:
  const UmpireFlagSide& side_;
};

}  // namespace game

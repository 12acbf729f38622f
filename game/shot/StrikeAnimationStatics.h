#pragma once
// The class-wide strike flags of the two strike-animation components (hurley and boot). They are
// requests: the ball sets them, the animation acts on a set flag in its next frame update and clears
// it. The animation components derive from these classes
// (`class script_hurley_animation : public ft::Component, public HurleyAnimationStatics`), so the ball
// can raise the flags whether or not a rig exists in the scene, and both spellings name one value.
namespace game {

// One set of flags per strike animation; `Rig` only tells the two sets apart.
template <class Rig>
class StrikeAnimationStatics {
 public:
  static inline bool hasBeenRisen = false;  // the ball has been raised (also set for a new ball)
  static inline bool hasBeenHit = false;    // the ball has been struck
  static inline bool hasBeenReset = false;  // a new ball has been set up

  static void SetHasBeenRisen(bool v) { hasBeenRisen = v; }
  static bool GetHasBeenRisen() { return hasBeenRisen; }
  static void SetHasBeenHit(bool v) { hasBeenHit = v; }
  static bool GetHasBeenHit() { return hasBeenHit; }
  static void SetHasBeenReset(bool v) { hasBeenReset = v; }
  static bool GetHasBeenReset() { return hasBeenReset; }

  // Back to the values at process start.
  static void ResetStatics() { hasBeenRisen = hasBeenHit = hasBeenReset = false; }
};

using HurleyAnimationStatics = StrikeAnimationStatics<struct HurleyRig>;
using BootAnimationStatics = StrikeAnimationStatics<struct BootRig>;

}  // namespace game

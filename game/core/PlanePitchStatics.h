#pragma once
// The class-wide flags of the pitch plane `script_plane_pitch`. The plane's component derives from
// this class (`class script_plane_pitch : public ft::Component, public PlanePitchStatics`), so the
// ball can set and read them before the plane exists in a scene, and both spellings name one value.
namespace game {

class PlanePitchStatics {
 public:
  static inline bool hasBeenRisen = false;  // the current ball was raised and its shot is not finished
  static inline bool hasBeenShot = false;   // kept for the struck state; no component reads it

  static void SetHasBeenRisen(bool v) { hasBeenRisen = v; }
  static bool GetHasBeenRisen() { return hasBeenRisen; }
  static void SetHasBeenShot(bool v) { hasBeenShot = v; }
  static bool GetHasBeenShot() { return hasBeenShot; }
  static void MakeHasBeenRisenTrue() { hasBeenRisen = true; }
  static void MakeHasBeenShotTrue() { hasBeenShot = true; }
  static void MakeHasBeenShotFalse() { hasBeenShot = false; }

  // Back to the values at process start.
  static void ResetStatics() {
    hasBeenRisen = false;
    hasBeenShot = false;
  }
};

}  // namespace game

#pragma once
// An element the player can operate: it reacts only while interactable, active and enabled, and
// reads as pressed while a finger that went down on it stays down (for drawing the pressed tint).
#include "engine/ui/UiBehaviour.h"

namespace ft {

class Graphic;

class Selectable : public UiBehaviour {
 public:
  bool interactable = true;
  Graphic* targetGraphic = nullptr;  // the graphic the renderer tints for the states below

  bool pressed() const { return pressed_ && IsInteractable(); }
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

  bool HandlesPress() const override { return true; }
  void OnPointerDown(const PointerEvent&) override { pressed_ = IsInteractable(); }
  void OnPointerUp(const PointerEvent&) override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace ft

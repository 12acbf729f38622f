#pragma once
// An element the player can operate: it reacts only while interactable, active and enabled, and
// reads as pressed while a finger that went down on it stays down (for drawing the pressed tint).
#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "engine/ui/UiBehaviour.h"

namespace ft {

class Graphic;

// Tints multiplied into the target graphic's colour for each state.
struct ColorBlock {
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 selectedColor{1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public UiBehaviour {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // the graphic tinted for the states; null: the graphic on this object
  ColorBlock colors;

  bool pressed() const { return pressed_ && IsInteractable(); }
  bool selected() const { return selected_; }
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  // The tint for the current state.
  glm::vec4 CurrentTint() const;
  // targetGraphic, or the graphic on this object.
  Graphic* tintedGraphic() const;

  bool HandlesPress() const override { return true; }
  void OnPointerDown(const PointerEvent&) override { pressed_ = IsInteractable(); }
  void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
  void OnSelect() override { selected_ = true; }
  void OnDeselect() override { selected_ = false; }

 private:
  bool pressed_ = false;
  bool selected_ = false;
};

}  // namespace ft

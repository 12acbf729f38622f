/*
 * Chooses the tint by priority, disabled first, then pressed, then selected, and finds the graphic
 * to receive it, which may be null.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace ft {

glm::vec4 Selectable::CurrentTint() const {
  if (!IsInteractable()) return colors.disabledColor;
  if (pressed()) return colors.pressedColor;
  if (selected_) return colors.selectedColor;
  return colors.normalColor;
}

Graphic* Selectable::tintedGraphic() const {
  return targetGraphic ? targetGraphic.get() : gameObject()->GetComponent<Graphic>();
}

}  // namespace ft

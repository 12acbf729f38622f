#include "engine/ui/Button.h"

namespace ft {

bool Button::Click() {
  if (!IsInteractable()) return false;
  // Copy: an action may add or remove actions, or destroy this button's object at the end of the frame.
  const auto actions = onClick;
  for (const auto& action : actions)
    if (action) action();
  return true;
}

}  // namespace ft

#pragma once
// Small helpers of the flow components for references that may be unset in a partial scene.
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game::flow {

inline void SetActive(const ft::Ref<ft::GameObject>& o, bool state) {
  if (o) o->SetActive(state);
}
inline void SetInteractable(const ft::Ref<ft::Button>& b, bool state) {
  if (b) b->interactable = state;
}
inline void SetText(const ft::Ref<ft::Text>& label, std::string_view text) {
  if (label) label->text = std::string(text);
}

}  // namespace game::flow

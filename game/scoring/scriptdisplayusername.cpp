/*
 * Copies the stored user name into the label once, at start, without following later changes.
 */
#include "game/scoring/scriptdisplayusername.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameSignals.h"

namespace game {

void scriptdisplayusername::Start() {
  if (auto* label = gameObject()->GetComponent<ft::Text>()) label->text = signals::kUserName1.Get();
}

}  // namespace game

#include "game/scoring/scriptdisplayusername.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"

namespace game {

void scriptdisplayusername::Start() {
  if (auto* label = gameObject()->GetComponent<ft::Text>())
    label->text = ft::Prefs::GetString(keys::kUserName1);
}

}  // namespace game

#include "game/scoring/scriptdisplayprogressbar.h"

#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/core/PrefKeys.h"

namespace game {

void scriptdisplayprogressbar::Start() {
  if (ft::Prefs::GetString(keys::kSelectedGameMode) == modes::kTimedGame) return;
  if (auto* camera = gameObject()->GetComponent<ft::Camera>()) camera->enabled = false;
}

}  // namespace game

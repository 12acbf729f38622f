#include "game/frontend/scriptSplashscreen.h"

#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RawImage.h"
#include "game/frontend/MenuNames.h"
#include "game/frontend/MenuSignals.h"

namespace game {

void scriptSplashscreen::Start() {
  // The player's stored sport (or the one asked for on the command line, written before this scene)
  // is kept; only a first launch with no sport at all starts on football.
  if (menu::kSport.Get().empty()) menu::kSport.Set(modes::kFootball);
  if (objBackground)
    if (auto* picture = objBackground->GetComponent<ft::RawImage>())
      picture->texture = backTextureArray[menu::SportIsHurling() ? 0 : 1];
  StartCoroutine(LeaveAfter(secondsShown));
}

ft::Routine scriptSplashscreen::LeaveAfter(float seconds) {
  co_await ft::WaitForSeconds(seconds);
  ft::SceneManager::LoadScene(
      std::string(menu::kPolicyAccepted.Get() ? names::kMainMenuScene : names::kPolicyScene));
}

}  // namespace game

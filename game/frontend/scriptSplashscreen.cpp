#include "game/frontend/scriptSplashscreen.h"

#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/frontend/MenuNames.h"
#include "game/frontend/MenuSignals.h"
#include "game/scoring/script_manage_background_images.h"

namespace game {

void scriptSplashscreen::Start() {
  // The player's stored sport (or the one asked for on the command line, written before this scene)
  // is kept; only a first launch with no sport at all starts on football.
  if (menu::kSport.Get().empty()) menu::kSport.Set(modes::kFootball);
  script_manage_background_images::ShowSportPicture(backTextureArray, objBackground.get());
  StartCoroutine(LeaveAfter(secondsShown));
}

ft::Routine scriptSplashscreen::LeaveAfter(float seconds) {
  co_await ft::WaitForSeconds(seconds);
  ft::SceneManager::LoadScene(
      std::string(menu::kPolicyAccepted.Get() ? names::kMainMenuScene : names::kPolicyScene));
}

}  // namespace game

/*
 * Applies the display settings and fills two stored menu values once, at Start.
 */
#include "game/frontend/setVersionAndFrameRate.h"

#include "engine/device/Application.h"
#include "game/frontend/MenuSignals.h"

namespace game {

void setVersionAndFrameRate::Start() {
  ft::Application::vSyncCount = 0;
  ft::Application::targetFrameRate = 60;
  ft::Application::orientation = ft::ScreenOrientation::Portrait;
  // A name already stored is kept; the version below is overwritten at every start.
  if (menu::kUserName1.Get().empty()) menu::kUserName1.Set(values::kDefaultUserName);
  menu::kVersion.Set(values::kLeaderboardDataVersion);
}

}  // namespace game

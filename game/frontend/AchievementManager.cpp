/*
 * Writes the stored achievement count into the label every frame, skipping it while the label or
 * its text component is missing.
 */
#include "game/frontend/AchievementManager.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/frontend/MenuSignals.h"

namespace game {

void AchievementManager::Update() {
  if (ft::Text* text = txtInfo ? txtInfo->GetComponent<ft::Text>() : nullptr)
    text->text = std::to_string(menu::kAchievement1Status.Get()) + "/44";
}

}  // namespace game

/*
 * Reads the stored score and level once and draws from them; the level both counts the lit stars
 * and picks the target.
 */
#include "game/frontend/achievement_progress_bars.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementProgress.h"
#include "game/frontend/MenuSignals.h"

namespace game {

namespace {

constexpr auto kTargets = AchievementProgress::kTargets;
constexpr int kCompleted = AchievementProgress::kCompletedLevel;

}  // namespace

void achievement_progress_bars::Start() {
  const int value = menu::kCurrentValueAchievement1.Get();
  const int level = menu::kAchievement1Status.Get();
  // A stored level out of range leaves the scene as it was built, and never reaches the array
  // indexes below.
  if (level < 0 || level > kCompleted) return;
  const std::array<ft::Ref<ft::GameObject>, 4> stars = {imgStar1, imgStar2, imgStar3, imgStar4};
  for (int i = 0; i < level; ++i)
    if (stars[i]) stars[i]->SetActive(true);
  ft::Text* text = txtInfo ? txtInfo->GetComponent<ft::Text>() : nullptr;
  // The completed level returns before kTargets is read, with a full bar whatever the stored
  // value.
  if (level == kCompleted) {
    if (progress) progress->fillAmount = 1.0f;
    if (text) text->text = "Achievement Completed!";
    return;
  }
  // Level 2, for example, has lit two stars and is measured against kTargets[2].
  const int target = kTargets[level];
  // The image shows fills from 0 to 1; the text keeps the raw value.
  if (progress) progress->fillAmount = static_cast<float>(value) / static_cast<float>(target);
  if (text)
    text->text = "Score " + std::to_string(target) + " points (" + std::to_string(value) + "/" +
                 std::to_string(target) + ")";
}

}  // namespace game

/*
 * Lays out the achievements screen and connects its parts to the components that drive them. The
 * menu frame comes first because its canvas is the parent of the card, the title and the count. On
 * the card, achievement_progress_bars receives the four lit stars, the bar and the text, while
 * AchievementManager sits on the count label and writes to that same object. Nothing here reads
 * the player's progress: stars, bar and texts start dark or empty.
 */
#include <array>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/assets/Catalogue.h"
#include "game/frontend/AchievementManager.h"
#include "game/frontend/MenuNames.h"
#include "game/frontend/achievement_progress_bars.h"
#include "game/scenes/MenuLook.h"
#include "game/scenes/MenuScenes.h"

namespace game {

namespace {

using ft::UiFactory;
using ft::Vector2;

// Returns the object rather than the image, so that the caller can switch a whole star on or off.
// The picture takes no touches.
ft::GameObject* Picture(ft::Scene& scene, ft::Transform* parent, const std::string& name, Vector2 position,
                        Vector2 size, const char* texture) {
  ft::GameObject* o = UiFactory::CreateElement(scene, name, parent, position, size);
  auto* picture = o->AddComponent<ft::RawImage>();
  picture->texture = assets::Texture(texture);
  picture->raycastTarget = false;
  return o;
}

}  // namespace

// A card with the first achievement: four star places (lit over unlit), the progress bar in the
// county's colour and its text; the count of achieved levels under the card.
void BuildAchievementsScene(ft::Scene& scene) {
  MenuFrame f = BuildMenuFrame(scene);
  BackButton(scene, f);
  MenuTitle(scene, f.canvas, "ACHIEVEMENTS");
  ft::Image* card = UiFactory::CreateImage(scene, "AchievementCard", f.canvas, {0, 220}, {940, 640});
  card->color = glm::vec4(0.04f, 0.07f, 0.15f, 0.88f);
  card->raycastTarget = false;
  ft::Transform* c = &card->transform();
  MenuText(scene, c, "TextAchievementName", {0, 230}, {880, 90}, "POINT SCORER", 60, true)->color =
      glm::vec4(1.0f);

  auto* bars = card->gameObject()->AddComponent<achievement_progress_bars>();
  std::array<ft::GameObject*, 4> stars{};
  for (int i = 0; i < 4; ++i) {
    // Centres run at x = -270, -90, 90 and 270, symmetrical about the card's middle. Stars 140
    // wide at steps of 180 leave gaps of 40.
    const Vector2 at{-270.0f + 180.0f * static_cast<float>(i), 90.0f};
    Picture(scene, c, "StarPlace" + std::to_string(i + 1), at, {140, 140}, "star_unlit");
    // Created after the unlit star at the same spot, which puts it on top. Its name ends in 1 to
    // 4, while the array index runs from 0 to 3.
    stars[i] = Picture(scene, c, std::string(names::kStarPrefix) + std::to_string(i + 1), at, {140, 140},
                       "star_lit");
    // Starts hidden, so the unlit place shows until the star is switched on.
    stars[i]->SetActive(false);
  }
  bars->imgStar1 = stars[0];
  bars->imgStar2 = stars[1];
  bars->imgStar3 = stars[2];
  bars->imgStar4 = stars[3];

  ft::Image* track = UiFactory::CreateImage(scene, "AchievementTrack", c, {0, -70}, {800, 70});
  track->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.18f);
  track->raycastTarget = false;
  ft::Image* bar =
      UiFactory::CreateImage(scene, std::string(names::kAchievementBar), &track->transform(), {0, 0}, {0, 0});
  // The bar is created with no size and takes the track's instead, so resizing the track is enough
  // to resize both.
  UiFactory::Stretch(bar->gameObject());
  bar->color = PlayerCountyLook().main;
  // Progress is shown by fillAmount, from 0 for empty to 1 for the full track, and not by changing
  // the bar's width.
  bar->filled = true;
  bar->fillMethod = ft::FillMethod::Horizontal;
  bar->fillAmount = 0.0f;
  bar->raycastTarget = false;
  bars->progress = bar;
  ft::Text* info = MenuText(scene, c, names::kTextAchievement, {0, -200}, {880, 90}, "", 48, true);
  info->color = glm::vec4(1.0f);
  bars->txtInfo = info->gameObject();

  ft::Text* count =
      MenuText(scene, f.canvas, names::kTextAchievementCount, {0, -250}, {600, 120}, "", 80, true);
  count->color = glm::vec4(1.0f);
  // The component is given its own label's object as the place to write the count.
  count->gameObject()->AddComponent<AchievementManager>()->txtInfo = count->gameObject();
  MenuText(scene, f.canvas, "TextAchievementCountCaption", {0, -340}, {700, 60}, "LEVELS ACHIEVED", 40)
      ->color = glm::vec4(0.8f, 0.85f, 0.95f, 1.0f);
}

}  // namespace game

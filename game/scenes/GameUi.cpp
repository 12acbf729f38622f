#include "game/scenes/GameUi.h"

#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/scriptadsliotar.h"
#include "game/assets/Catalogue.h"
#include "game/core/GameSignals.h"
#include "game/core/SceneNames.h"
#include "game/scenes/OfferPanelLayout.h"

namespace game {

namespace {

using ft::UiFactory;
using ft::Vector2;

// One text label of the interface: where it sits (reference pixels from the screen's centre, on a
// 1080 x 1920 portrait screen) and what it shows at start.
struct LabelSpec {
  std::string_view name;
  Vector2 position;
  Vector2 size;
  std::string_view text;
  int fontSize;
  ft::TextAnchor alignment;
};

constexpr ft::TextAnchor kCentre = ft::TextAnchor::MiddleCenter;

constexpr LabelSpec kTextScore{names::kTextScore, {-330, 790}, {380, 160}, "SCORE\n0-0 (0)", 48, kCentre};
constexpr LabelSpec kTextBestScore{names::kTextBestScore, {330, 790}, {380, 160},
                                   "BEST\n0-0 (0)",       48,         kCentre};
constexpr LabelSpec kTextUserName{names::kTextUserName, {0, 900}, {320, 60}, "", 36, kCentre};
constexpr LabelSpec kTextDist{names::kTextDist, {-360, 680}, {320, 70}, "", 44, ft::TextAnchor::MiddleLeft};
constexpr LabelSpec kTextSD{names::kTextSD, {0, 580}, {520, 70}, "", 48, kCentre};
constexpr LabelSpec kTextLongRange{names::kTextLongRange, {0, 580}, {520, 70}, "", 48, kCentre};
constexpr LabelSpec kTextTimed{names::kTextTimed, {0, 490}, {320, 100}, "60", 72, kCentre};
// The top-score notice keeps even its longest text ("Cannot Connect To Leaderboard") on one line, so
// it never runs down onto the verdict below it.
constexpr LabelSpec kTextTopScore{names::kTextTopScore, {0, 390}, {960, 100}, "", 48, kCentre};
constexpr LabelSpec kTextInfo{names::kTextInfo, {0, 250}, {960, 180}, "", 96, kCentre};
constexpr LabelSpec kTextWindSpeed{names::kTextWindSpeed, {430, 580}, {200, 60}, "", 36, kCentre};
constexpr LabelSpec kTextBonus{names::kTextBonus, {250, 680}, {520, 70}, "", 44, kCentre};
constexpr LabelSpec kTextTraining{names::kTextTraining, {0, -100}, {920, 360}, "", 48, kCentre};

// The tutorial's first message, before the first tap.
constexpr std::string_view kFirstTrainingHurling = "Tap to raise the sliotar, then swipe up to strike it";
constexpr std::string_view kFirstTrainingFootball = "Tap to set the ball, then swipe up to kick it";

ft::Text* Label(ft::Scene& scene, ft::Transform* parent, const LabelSpec& spec) {
  ft::Text* t = UiFactory::CreateText(scene, std::string(spec.name), parent, spec.position, spec.size,
                                      std::string(spec.text));
  t->fontSize = spec.fontSize;
  t->alignment = spec.alignment;
  t->raycastTarget = false;  // labels never catch the player's taps
  return t;
}

ft::RawImage* Picture(ft::Scene& scene, ft::Transform* parent, std::string_view name, Vector2 position,
                      Vector2 size) {
  ft::GameObject* o = UiFactory::CreateElement(scene, std::string(name), parent, position, size);
  auto* picture = o->AddComponent<ft::RawImage>();
  picture->raycastTarget = false;
  return picture;
}

// The ball picture of the sport being played (the life icons).
std::shared_ptr<ft::Texture> BallIcon() {
  return assets::Texture(IsHurling(signals::kHurlingOrFootball.Get()) ? "icon_sliotar" : "icon_football");
}

void BuildOfferPanel(ft::Scene& scene, ft::Transform* canvas, GameUi& ui) {
  ui.panelAds = Panel(scene, canvas, names::kPanelAds);
  ft::Transform* p = &ui.panelAds->transform();
  // Where the question, the picture and the "?" stand is OfferPanelLayout's to say.
  ui.textAdPanel = Label(scene, p, {names::kTextAdPanel, {0, 120}, {900, 130}, "", 48, kCentre});
  ft::RawImage* ball = Picture(scene, p, names::kAdPanelSliotarImage, {0, 120}, {90, 90});
  ball->gameObject()->AddComponent<scriptadsliotar>()->hurlingFootballImageArray = {
      assets::Texture("icon_sliotar"), assets::Texture("icon_football")};
  ui.adPanelSliotarImage = ball->gameObject();
  ui.textAdPanelQuestionMark = Label(
      scene, p, {names::kTextAdPanelQuestionMark, {0, 120}, {80, 130}, "", 48, ft::TextAnchor::MiddleLeft});
  auto* layout = ui.panelAds->AddComponent<OfferPanelLayout>();
  layout->question = ui.textAdPanel;
  layout->ball = ui.adPanelSliotarImage;
  layout->questionMark = ui.textAdPanelQuestionMark;
  ui.adButtons[0] =
      UiFactory::CreateButton(scene, std::string(names::kButtonAdAccept), p, {-200, -150}, {340, 140}, "YES");
  ui.adButtons[1] =
      UiFactory::CreateButton(scene, std::string(names::kButtonAdDecline), p, {200, -150}, {340, 140}, "NO");
  // The accept is the adverts' own (AdsWiring.cpp), the decline the pause flow's.
}

void BuildGameOverPanel(ft::Scene& scene, ft::Transform* canvas, GameUi& ui) {
  ui.panelGameOver = Panel(scene, canvas, names::kPanelGameOver);
  ft::Transform* p = &ui.panelGameOver->transform();
  Label(scene, p, {names::kTextGameOver, {0, 320}, {900, 160}, "GAME OVER", 110, kCentre});
  constexpr std::array<std::string_view, 3> kLabels = {"PLAY AGAIN", "POST SCORE", "MAIN MENU"};
  for (size_t i = 0; i < ui.gameOverButtons.size(); ++i) {
    const Vector2 at{0.0f, -180.0f * static_cast<float>(i)};
    ui.gameOverButtons[i] = UiFactory::CreateButton(scene, std::string(names::kGameOverButtons[i]), p, at,
                                                    {560, 140}, std::string(kLabels[i]));
  }
}

}  // namespace

ft::GameObject* Panel(ft::Scene& scene, ft::Transform* parent, std::string_view name) {
  ft::Image* dim = UiFactory::CreateImage(scene, std::string(name), parent, Vector2(0.0f), Vector2(0.0f));
  dim->color = {0.0f, 0.0f, 0.0f, 0.7f};
  UiFactory::Stretch(dim->gameObject());
  dim->gameObject()->SetActive(false);
  return dim->gameObject();
}

GameUi BuildGameUi(ft::Scene& scene) {
  GameUi ui;
  // The whole layout stays on screen in a window narrower or wider than the portrait reference.
  ft::Canvas* canvas = UiFactory::CreateCanvas(scene, std::string(names::kCanvas));
  canvas->shrinkToFit = true;
  ui.canvas = canvas->gameObject();
  ft::Transform* c = &ui.canvas->transform();

  ui.textScore = Label(scene, c, kTextScore);
  ui.textBestScore = Label(scene, c, kTextBestScore);
  ui.textUserName = Label(scene, c, kTextUserName);
  ui.textDist = Label(scene, c, kTextDist);
  ui.textSD = Label(scene, c, kTextSD);
  ui.textLongRange = Label(scene, c, kTextLongRange);
  ui.textTimed = Label(scene, c, kTextTimed);
  for (size_t i = 0; i < ui.sliotarImages.size(); ++i) {
    ft::RawImage* icon = Picture(scene, c, names::kSliotarImages[i],
                                 {200.0f + 90.0f * static_cast<float>(i), 680.0f}, {70, 70});
    icon->texture = BallIcon();
    ui.sliotarImages[i] = icon->gameObject();
  }

  // The top-score notice sits on its background, shown when a rank is passed.
  ui.topScoreBackground =
      UiFactory::CreateImage(scene, std::string(names::kTopScoreBackground), c, {0, 390}, {860, 120})
          ->gameObject();
  ui.topScoreBackground->SetActive(false);
  ui.textTopScore = Label(scene, c, kTextTopScore);
  ui.achievementBackground =
      UiFactory::CreateImage(scene, std::string(names::kAchievementBackground), c, {0, -300}, {860, 220})
          ->gameObject();
  ui.achievementBackground->SetActive(false);

  ui.textInfo = Label(scene, c, kTextInfo);
  ui.textInfo->bold = true;
  ui.textBonus = Label(scene, c, kTextBonus);
  ui.textBonus->bold = true;
  ui.textBonus->color = {1.0f, 0.85f, 0.2f, 1.0f};
  // The wind read-out as one panel over the whole canvas (training brings it in at its step).
  ui.panelWind =
      UiFactory::CreateElement(scene, std::string(names::kPanelWind), c, Vector2(0.0f), Vector2(0.0f));
  UiFactory::Stretch(ui.panelWind);
  ft::Transform* wind = &ui.panelWind->transform();
  ui.textWindSpeed = Label(scene, wind, kTextWindSpeed);
  // The wind arrow points right; its read-out turns it round for a wind to the left.
  ft::RawImage* arrow = Picture(scene, wind, names::kImageWindDirection, {430, 520}, {110, 56});
  arrow->texture = assets::Texture("wind_arrow");
  ui.imageWindDirection = arrow->gameObject();

  // The meter stands in the left sixth of the screen, where touches never raise the ball; the
  // left-handed layout mirrors it (and that strip) to the right.
  const bool leftHanded = signals::kLeftHanded.Get();
  ft::Image* meter = UiFactory::CreateImage(scene, std::string(names::kSliderMeter), c,
                                            {leftHanded ? 470.0f : -470.0f, -150.0f}, {60, 720});
  meter->raycastTarget = false;
  meter->color = {0.0f, 0.0f, 0.0f, 0.35f};
  ui.sliderMeter = meter->gameObject();
  auto* slider = ui.sliderMeter->AddComponent<ft::Slider>();
  slider->direction = ft::SliderDirection::BottomToTop;
  slider->interactable = false;
  // The slider draws nothing itself: its level is a bright fill over the track, from the bottom up
  // to the slider's value, so the player can time the tap.
  ft::Image* level = UiFactory::CreateImage(scene, std::string(names::kSliderMeterFill),
                                            &ui.sliderMeter->transform(), Vector2(0.0f), Vector2(0.0f));
  UiFactory::Stretch(level->gameObject());
  level->raycastTarget = false;
  level->color = {1.0f, 0.8f, 0.15f, 0.9f};
  level->filled = true;
  level->fillMethod = ft::FillMethod::Vertical;
  level->fillOrigin = 0;
  level->fillAmount = slider->normalizedValue();
  slider->AddListener([slider = ft::Ref<ft::Slider>(slider), level = ft::Ref<ft::Image>(level)](float) {
    if (slider && level) level->fillAmount = slider->normalizedValue();
  });

  // Pinned to the top corner over the meter, inside the sixth of any screen where touches never
  // raise the ball.
  ui.buttonPause = UiFactory::CreateButton(scene, std::string(names::kButtonPause), c,
                                           {leftHanded ? -15.0f : 15.0f, -15.0f}, {100, 100}, "II");
  auto* pauseRect = ui.buttonPause->gameObject()->GetComponent<ft::RectTransform>();
  pauseRect->anchorMin = pauseRect->anchorMax = pauseRect->pivot = {leftHanded ? 1.0f : 0.0f, 1.0f};
  ui.textTraining = Label(scene, c, kTextTraining);
  ui.textTraining->text = std::string(IsHurling(signals::kHurlingOrFootball.Get()) ? kFirstTrainingHurling
                                                                                   : kFirstTrainingFootball);
  ui.textTraining->gameObject()->SetActive(false);

  BuildOfferPanel(scene, c, ui);
  BuildGameOverPanel(scene, c, ui);
  return ui;
}

}  // namespace game

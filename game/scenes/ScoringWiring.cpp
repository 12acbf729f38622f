/*
 * Puts the judging and read-out components on objects that already exist and fills in their
 * references. AttachScoring first resolves the parts both planes need, then equips the pitch
 * plane, the scoring plane and the read-outs in that order. Most lookups go through the shared
 * check, which takes a possibly null part and a description; a null result leaves that field empty
 * or skips that component. The scene's parts must be built before this runs.
 */
#include "game/scenes/ScoringWiring.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/assets/Catalogue.h"
#include "game/scoring/MoveSlider.h"
#include "game/scoring/script_plane_pitch.h"
#include "game/scoring/script_universal_plane.h"
#include "game/scoring/scriptdisplaySD.h"
#include "game/scoring/scriptdisplaybestgamescore.h"
#include "game/scoring/scriptdisplaycurrentgamescore.h"
#include "game/scoring/scriptdisplaysliotar1.h"
#include "game/scoring/scriptdisplaysliotar2.h"
#include "game/scoring/scriptdisplaysliotar3.h"
#include "game/scoring/scriptdisplayusername.h"
#include "game/shot/scriptdisplaywinddirection.h"
#include "game/shot/scriptdisplaywindspeed.h"

namespace game {

namespace {

// The crossing marker: an empty object where the ball crossed the line, removed after a while.
constexpr float kMarkerLifetime = 3.0f;

// The removal is scheduled as the marker is created, so whoever instantiates the template has
// nothing to clean up, but a raw pointer to the marker must not be used after its three seconds.
ft::Template CrossingMarker() {
  return [](ft::Scene& scene) {
    ft::GameObject* marker = scene.CreateObject("crossing_marker");
    scene.Destroy(marker, kMarkerLifetime);
    return marker;
  };
}

// Turns a label or button that may be null into its object, passing null on so that the check can
// note it.
ft::GameObject* ObjectOf(const ft::Component* c) {
  return c ? c->gameObject() : nullptr;
}

// The parts both planes write to, each checked once.
struct Shared {
  ft::GameObject* gameManager;
  ft::GameObject* player;
  ft::GameObject* textInfo;
  ft::GameObject* panelAds;
  ft::GameObject* pauseButton;
};

// Null in, null out: a checked lookup can be nested directly in the call, and the caller gets null
// when no component was added.
template <class T>
T* AddTo(ft::GameObject* o) {
  return o ? o->AddComponent<T>() : nullptr;
}

// Adds a further source on every call, so one object can carry several clips; unlike AddTo it
// needs a non-null object.
ft::Ref<ft::AudioSource> Sound(ft::GameObject* o, std::string_view clip) {
  auto* source = o->AddComponent<ft::AudioSource>();
  source->clip = assets::Sound(clip);
  return source;
}

void AttachScoringPlane(const GameUi& ui, const GoalArea& area, const Shared& shared, WiringCheck& check) {
  ft::GameObject* plane = check.Need(area.universalPlane, "the scoring plane");
  if (!plane) return;
  auto* s = plane->AddComponent<script_universal_plane>();
  s->gameManagerScript = shared.gameManager;
  s->playerScript = shared.player;
  s->objTextInfo = shared.textInfo;
  s->objPanelAds = shared.panelAds;
  s->objPauseButton = shared.pauseButton;
  s->objTopScoreTextInfo = check.Need(ObjectOf(ui.textTopScore), "the top-score notice");
  s->objTopScoreBackgroundImage = check.Need(ui.topScoreBackground, "the top-score notice's background");
  s->objAchievementBackground = check.Need(ui.achievementBackground, "the achievement background");
  s->planePitchScript = check.Need(area.pitch, "the pitch plane");
  s->clothcollider = check.Need(area.clothCollider, "the net's collider");
  // Index 0 is the point cheer, 1 the wide groan and 2 the goal cheer; a braced list runs left to
  // right, so the sources are added in that order too.
  s->arrAudioSource = {Sound(plane, "point_cheer"), Sound(plane, "wide_groan"), Sound(plane, "goal_cheer")};
  s->generatedMarker = CrossingMarker();
}

void AttachPitchPlane(const GoalArea& area, const Shared& shared) {
  auto* s = AddTo<script_plane_pitch>(area.pitch);
  if (!s) return;  // noted with the scoring plane
  s->playerScript = shared.player;
  s->gameManagerScript = shared.gameManager;
  s->objTextInfo = shared.textInfo;
  s->objPanelAds = shared.panelAds;
  s->objPauseButton = shared.pauseButton;
}

// The three icon components are separate types, so a template fills the picture array they have in
// common: index 0 the sliotar, 1 the football.
template <class Icon>
void AttachLifeIcon(ft::GameObject* icon, WiringCheck& check) {
  if (auto* c = AddTo<Icon>(check.Need(icon, "a life icon")))
    c->hurlingFootballImageArray = {assets::Texture("icon_sliotar"), assets::Texture("icon_football")};
}

void AttachReadOuts(const GameUi& ui, WiringCheck& check) {
  AddTo<scriptdisplaycurrentgamescore>(check.Need(ObjectOf(ui.textScore), "the score label"));
  AddTo<scriptdisplaybestgamescore>(check.Need(ObjectOf(ui.textBestScore), "the best-score label"));
  AttachLifeIcon<scriptdisplaysliotar1>(ui.sliotarImages[0], check);
  AttachLifeIcon<scriptdisplaysliotar2>(ui.sliotarImages[1], check);
  AttachLifeIcon<scriptdisplaysliotar3>(ui.sliotarImages[2], check);
  AddTo<scriptdisplaySD>(check.Need(ObjectOf(ui.textSD), "the sudden-death label"));
  AddTo<scriptdisplayusername>(check.Need(ObjectOf(ui.textUserName), "the player's name label"));
  if (ft::GameObject* meter = check.Need(ui.sliderMeter, "the shot-height meter"))
    meter->AddComponent<MoveSlider>()->mainSlider = meter->GetComponent<ft::Slider>();
  AddTo<scriptdisplaywindspeed>(check.Need(ObjectOf(ui.textWindSpeed), "the wind-speed label"));
  AddTo<scriptdisplaywinddirection>(check.Need(ui.imageWindDirection, "the wind arrow"));
}

}  // namespace

void AttachScoring(const GameUi& ui, const GoalArea& area, const ScoringCallees& callees,
                   WiringCheck& check) {
  const Shared shared{
      check.Need(callees.gameManager, "the game manager"), check.Need(callees.player, "the shot-taker"),
      check.Need(ObjectOf(ui.textInfo), "the verdict label"), check.Need(ui.panelAds, "the offer panel"),
      check.Need(ObjectOf(ui.buttonPause), "the pause button")};
  // The pitch plane goes first, so its component is already on the object that the scoring plane
  // receives as planePitchScript, and it starts earlier.
  AttachPitchPlane(area, shared);
  AttachScoringPlane(ui, area, shared, check);
  AttachReadOuts(ui, check);
}

}  // namespace game

/*
 * Attaches the judging components to objects found by name and fills in their references.
 * AttachScoring serves the scene and runs the private Attach helpers in a fixed order;
 * AddBallPathComponents serves a ball, and WithBallPathComponents applies it to whatever a
 * template builds. Both AttachScoring and AddBallPathComponents first look for a component that an
 * earlier run would have added. A failed lookup gives null, which is either stored as an empty
 * reference or skips the component.
 */
#include "game/scoring/ScoringWiring.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Slider.h"
#include "game/assets/Catalogue.h"
#include "game/scenes/SceneNames.h"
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
#include "game/shot/DontGoThroughThings.h"
#include "game/shot/script_sliotar_raycast.h"
#include "game/shot/scriptdisplaywinddirection.h"
#include "game/shot/scriptdisplaywindspeed.h"
#include "game/shot/scriptsliotarvelocity.h"

namespace game {

namespace {

// The crossing marker: an empty object where the ball crossed the line, removed after a while.
constexpr float kMarkerLifetime = 3.0f;

// The removal is scheduled in the call that creates the marker, so whoever spawns one need not
// clean it up.
ft::Template CrossingMarker() {
  return [](ft::Scene& scene) {
    ft::GameObject* marker = scene.CreateObject("crossing_marker");
    scene.Destroy(marker, kMarkerLifetime);
    return marker;
  };
}

// Holds the scene by reference, so a Finder must not outlive the scene it was made for.
struct Finder {
  ft::Scene& scene;
  ft::GameObject* operator()(std::string_view name) const { return scene.Find(name, true); }
};

// Accepts the null of a failed lookup, so a find can be nested in the call. The result is then
// null too and must be tested before use.
template <class T>
T* AddTo(ft::GameObject* o) {
  return o ? o->AddComponent<T>() : nullptr;
}

// Unlike AddTo, this dereferences `o` at once, so the caller must have checked it. Each call adds
// another AudioSource, which lets one object carry several clips.
ft::Ref<ft::AudioSource> Sound(ft::GameObject* o, std::string_view clip) {
  auto* source = o->AddComponent<ft::AudioSource>();
  source->clip = assets::Sound(clip);
  return source;
}

void AttachScoringPlane(const Finder& find) {
  ft::GameObject* plane = find(names::kUniversalPlane);
  if (!plane) return;
  auto* s = plane->AddComponent<script_universal_plane>();
  s->gameManagerScript = find(names::kGameManager);
  s->playerScript = find(names::kPlayer);
  s->objTextInfo = find(names::kTextInfo);
  s->objTopScoreTextInfo = find(names::kTextTopScore);
  s->objTopScoreBackgroundImage = find(names::kTopScoreBackground);
  s->objPanelAds = find(names::kPanelAds);
  s->objPauseButton = find(names::kButtonPause);
  s->planePitchScript = find(names::kPitch);
  // Braced elements are evaluated left to right, so the sources are created on the plane in the
  // order they are stored. Reordering them changes which clip each index plays.
  s->arrAudioSource = {Sound(plane, "point_cheer"), Sound(plane, "wide_groan"), Sound(plane, "goal_cheer")};
  s->generatedMarker = CrossingMarker();
  s->clothcollider = find(names::kClothCollider);
  s->objAchievementBackground = find(names::kAchievementBackground);
}

void AttachPitchPlane(const Finder& find) {
  auto* s = AddTo<script_plane_pitch>(find(names::kPitch));
  // Only the component itself is required. Any reference below may be null, since
  // script_plane_pitch uses them through the null-checking plane_steps helpers.
  if (!s) return;
  s->playerScript = find(names::kPlayer);
  s->gameManagerScript = find(names::kGameManager);
  s->objTextInfo = find(names::kTextInfo);
  s->objPanelAds = find(names::kPanelAds);
  s->objPauseButton = find(names::kButtonPause);
}

template <class Icon>
void AttachLifeIcon(const Finder& find, std::string_view name) {
  // The hurling picture must come first, because LifeIconDisplay::Start takes index 0 for hurling
  // and 1 otherwise.
  if (auto* icon = AddTo<Icon>(find(name)))
    icon->hurlingFootballImageArray = {assets::Texture("icon_sliotar"), assets::Texture("icon_football")};
}

// The read-outs are independent: a label absent from the scene drops its own component and leaves
// the others in place.
void AttachReadOuts(const Finder& find) {
  AddTo<scriptdisplaycurrentgamescore>(find(names::kTextScore));
  AddTo<scriptdisplaybestgamescore>(find(names::kTextBestScore));
  AttachLifeIcon<scriptdisplaysliotar1>(find, names::kSliotarImage1);
  AttachLifeIcon<scriptdisplaysliotar2>(find, names::kSliotarImage2);
  AttachLifeIcon<scriptdisplaysliotar3>(find, names::kSliotarImage3);
  AddTo<scriptdisplaySD>(find(names::kTextSD));
  AddTo<scriptdisplayusername>(find(names::kTextUserName));
  // The slider sits on the same object as the new component. If there is none, mainSlider is null
  // and MoveSlider::FixedUpdate does nothing.
  if (ft::GameObject* meter = find(names::kSliderMeter))
    meter->AddComponent<MoveSlider>()->mainSlider = meter->GetComponent<ft::Slider>();
  AddTo<scriptdisplaywindspeed>(find(names::kTextWindSpeed));
  AddTo<scriptdisplaywinddirection>(find(names::kImageWindDirection));
}

}  // namespace

void AttachScoring(ft::Scene& scene) {
  const Finder find{scene};
  ft::GameObject* plane = find(names::kUniversalPlane);
  // The scoring plane's component is the mark of a wired scene. When the plane object itself is
  // absent, the pitch plane and the read-outs are still attached.
  if (plane && plane->GetComponent<script_universal_plane>()) return;
  // The pitch plane is added before the scoring plane and therefore starts before it.
  AttachPitchPlane(find);
  AttachScoringPlane(find);
  AttachReadOuts(find);
}

void AddBallPathComponents(ft::GameObject& ball) {
  // The raycast component marks a ball as prepared; without this test a ball passed in twice would
  // carry each component twice.
  if (ball.GetComponent<script_sliotar_raycast>()) return;
  // The plane is looked up in the ball's own scene, so the ball must already belong to one.
  ball.AddComponent<script_sliotar_raycast>()->UniversalPlane =
      ball.scene().Find(names::kUniversalPlane, true);
  ball.AddComponent<scriptsliotarvelocity>();
  ball.AddComponent<DontGoThroughThings>();
}

// The wrapped template is moved into the returned lambda, which owns it and can build many balls.
// A null, from an empty template or from the build itself, is handed back as null.
ft::Template WithBallPathComponents(ft::Template ball) {
  return [ball = std::move(ball)](ft::Scene& scene) -> ft::GameObject* {
    ft::GameObject* o = ball ? ball(scene) : nullptr;
    if (o) AddBallPathComponents(*o);
    return o;
  };
}

}  // namespace game

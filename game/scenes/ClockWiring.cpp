/*
 * Assembles the timed match's clock: a ring drawn by its own overlay camera, the opponent label,
 * the leave button and the components that run them. AttachMatchClock takes the ring's layer away
 * from the main camera, builds the ring, then creates the interface parts and finally hands
 * everything to scriptdisplayTimed. That order matters, because the clock component needs the
 * ring's animation and the finished labels and buttons. The main camera and the pause flow are
 * looked up in the scene, so they have to exist beforehand.
 */
#include "game/scenes/ClockWiring.h"

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/assets/MeshBuilder.h"
#include "game/assets/Palette.h"
#include "game/core/GameSignals.h"
#include "game/core/SceneNames.h"
#include "game/flow/CiclularProgress.h"
#include "game/flow/ClockRingPlacement.h"
#include "game/flow/MultiplayerManager.h"
#include "game/flow/scriptQuitAfterPause.h"
#include "game/flow/scriptdisplayTimed.h"

namespace game {

namespace {

// Far from the pitch, where nothing else stands; only the overlay camera looks here.
constexpr ft::Vector3 kOverlayEye{0.0f, -500.0f, 0.0f};
// Half the height of the overlay's view, which is therefore 10 units from bottom to top.
constexpr float kOverlayHalfHeight = 5.0f;

// The ring swells and settles back once a second in the last ten seconds.
std::shared_ptr<ft::AnimationClip> PulseClip() {
  auto clip = std::make_shared<ft::AnimationClip>();
  clip->name = "clock_pulse";
  clip->length = 0.5f;
  // Track and fill get the same curve so that they swell as one ring. The names must match the
  // child objects made by RingPart.
  for (std::string_view part : {names::kClockRingTrack, names::kClockRingFill})
    clip->curves.push_back(
        {std::string(part),
         {},
         {},
         {{0.0f, ft::Vector3(1.0f)}, {0.15f, ft::Vector3(1.25f)}, {0.5f, ft::Vector3(1.0f)}}});
  return clip;
}

// Changes the material it is given, so each part needs one of its own. The mesh is static and
// shared by both parts and by rings of later scenes.
ft::MeshRenderer* RingPart(ft::Scene& scene, ft::GameObject* ring, std::string_view name,
                           std::shared_ptr<ft::Material> material) {
  static const std::shared_ptr<ft::Mesh> mesh = assets::FlatRing(0.40f, 0.5f);
  ft::GameObject* part = scene.CreateObject(std::string(name), &ring->transform());
  material->transparent = true;
  material->doubleSided = true;
  auto* renderer = part->AddComponent<ft::MeshRenderer>(mesh, std::move(material));
  renderer->layer = kClockRingLayer;
  return renderer;
}

ft::GameObject* BuildRing(ft::Scene& scene, const GameUi& ui) {
  ft::GameObject* eye = scene.CreateObject(std::string(names::kClockRingCamera));
  eye->transform().SetPosition(kOverlayEye);
  auto* camera = eye->AddComponent<ft::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = kOverlayHalfHeight;
  // Clears depth but keeps the colours, so the ring is drawn over the pitch's picture instead of
  // replacing it, and the pitch's depth cannot hide it.
  camera->clearFlags = ft::CameraClearFlags::Depth;
  camera->depth = 1;
  // The mask has the ring's layer alone. AttachMatchClock removes the same bit from the main
  // camera, so the two masks must change together.
  camera->cullingMask = 1u << kClockRingLayer;

  ft::GameObject* ring = scene.CreateObject(std::string(names::kClockRing));
  auto* placement = ring->AddComponent<ClockRingPlacement>();
  // The ring is placed by following the clock label, which has to be present here: the pointer is
  // used unchecked.
  placement->clockLabel = ui.textTimed->gameObject()->GetComponent<ft::RectTransform>();
  placement->overlayCamera = camera;
  RingPart(scene, ring, names::kClockRingTrack,
           ft::Material::Make(assets::palette::kRingTrack, ft::ShaderKind::Unlit));
  // The sport is read once, while the ring is built, and picks the fill's colour.
  const bool hurling = IsHurling(signals::kHurlingOrFootball.Get());
  ft::MeshRenderer* fill =
      RingPart(scene, ring, names::kClockRingFill,
               ft::Material::Make(hurling ? assets::palette::kRingHurling : assets::palette::kRingFootball,
                                  ft::ShaderKind::RadialFill));
  // CiclularProgress goes on the fill part, whose radial material differs from the track's plain
  // one.
  fill->gameObject()->AddComponent<CiclularProgress>();
  auto* pulse = ring->AddComponent<ft::Animation>();
  // The pulse belongs to the last seconds, so it must not start with the scene. The clock receives
  // this animation as animClock.
  pulse->playAutomatically = false;
  pulse->AddClip(PulseClip());
  return ring;
}

}  // namespace

// Needs the canvas, the time label and the pause button in ui, since all three are dereferenced
// without a check.
void AttachMatchClock(ft::Scene& scene, const GameUi& ui) {
  // The pitch's camera leaves the ring to the overlay.
  if (ft::GameObject* main = scene.FindWithTag(names::tags::kMainCamera))
    if (auto* camera = main->GetComponent<ft::Camera>()) camera->cullingMask &= ~(1u << kClockRingLayer);
  ft::GameObject* ring = BuildRing(scene, ui);

  ft::Transform* canvas = &ui.canvas->transform();
  ft::Text* opponent =
      ft::UiFactory::CreateText(scene, std::string(names::kTextOpponent), canvas, {-330, 570}, {380, 130}, "");
  opponent->fontSize = 40;
  opponent->alignment = ft::TextAnchor::MiddleCenter;
  opponent->raycastTarget = false;
  ft::Button* leave = ft::UiFactory::CreateButton(scene, std::string(names::kButtonLeaveMatch), canvas,
                                                  {0, -250}, {560, 140}, "MAIN MENU");
  // Hidden from the start; the clock holds the button as objLeaveMatch.
  leave->gameObject()->SetActive(false);
  // If the pause flow or its component is not found, the button is still made but gets no
  // listener.
  if (ft::GameObject* flow = scene.Find(names::kPauseFlow))
    if (auto* quit = flow->GetComponent<scriptQuitAfterPause>())
      leave->AddListener([quit = ft::Ref<scriptQuitAfterPause>(quit)] {
        // Tested at the press and not just at wiring time, because the button may outlast the
        // component.
        if (quit) quit->Quit();
      });

  // The same opponent label goes to this manager and to the clock, so both work on one text.
  scene.CreateObject("multiplayer_manager")->AddComponent<MultiplayerManager>()->objTextOpponent = opponent;
  auto* clock = scene.CreateObject(std::string(names::kMatchClock))->AddComponent<scriptdisplayTimed>();
  clock->objClockLabel = ui.textTimed;
  clock->objTextOpponent = opponent;
  clock->objPointWideGameOver = ui.textInfo;
  clock->objPauseButton = ui.buttonPause->gameObject();
  clock->objPanelAds = ui.panelAds;
  clock->objTextAdPanel = ui.textAdPanel;
  clock->objPanelGameOver = ui.panelGameOver;
  clock->objTextAdPanelQuestionMark = ui.textAdPanelQuestionMark;
  clock->objSliotarImage = ui.adPanelSliotarImage;
  // Play again and main menu; posting the score is not wired yet, so its button stays disabled.
  clock->btn1 = ui.gameOverButtons[0];
  // Entry 2 goes to btn3, as the fields count from 1 and the array from 0.
  clock->btn3 = ui.gameOverButtons[2];
  clock->btnAdYes = ui.adButtons[0];
  clock->btnAdNo = ui.adButtons[1];
  clock->objLeaveMatch = leave->gameObject();
  clock->animClock = ring->GetComponent<ft::Animation>();
}

}  // namespace game

#pragma once
// A small game scene for the game manager: the manager and every panel, label and button it writes
// to, wired as the game scene wires them. The offer buttons carry the scene's own actions: the accept
// answers "YES" and lets time run (the manager then closes the panel); the pause flow's decline
// answers "NO" and closes the panel itself.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/device/Debug.h"
#include "engine/net/TestHttpServer.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Harness.h"
#include "engine/runtime/Settings.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/ScriptDisplayAds.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/PlanePitchStatics.h"
#include "game/core/PrefKeys.h"
#include "game/core/script_game_manager.h"
#include "game/flow/script_unpause.h"
#include "game/shot/script_Player.h"

namespace game::test {

inline constexpr const char* kFixtureScene = "game manager fixture";

// Object names of the fixture scene.
namespace names {
inline constexpr const char* kManager = "game manager";
inline constexpr const char* kPanelAds = "offer panel";
inline constexpr const char* kAccept = "offer accept";
inline constexpr const char* kDecline = "offer decline";
inline constexpr const char* kPanelGameOver = "game over panel";
inline constexpr const char* kGameOverButtons[3] = {"game over 1", "game over 2", "game over 3"};
inline constexpr const char* kPause = "pause button";
inline constexpr const char* kTopToday = "top today";
inline constexpr const char* kIcons[3] = {"life icon 1", "life icon 2", "life icon 3"};
inline constexpr const char* kSuddenDeathLabel = "sudden death label";
inline constexpr const char* kTimedLabel = "timed label";
inline constexpr const char* kOfferText = "offer text";
inline constexpr const char* kOfferQuestionMark = "offer question mark";
inline constexpr const char* kOfferBall = "offer ball";
inline constexpr const char* kTrainingHidden = "training hidden";
inline constexpr const char* kTrainingShown = "training shown";
inline constexpr const char* kGoalkeepers[2] = {"hurling goalkeeper", "football goalkeeper"};
inline constexpr const char* kStrikers[2] = {"hurley", "boot"};
inline constexpr const char* kLongRangeLabel = "long range label";
}  // namespace names

// The evening sky handed to the manager (training shows it).
inline std::shared_ptr<ft::Material>& EveningSky() {
  static std::shared_ptr<ft::Material> sky = ft::Material::Make(glm::vec4(0.9f, 0.5f, 0.2f, 1.0f));
  return sky;
}

inline void BuildFixtureScene(ft::Scene& s) {
  using ft::Button;
  using ft::GameObject;
  using ft::Text;
  auto button = [&](const char* name, ft::Transform* parent) {
    return s.CreateObject(name, parent)->AddComponent<Button>();
  };
  auto label = [&](const char* name, std::string text) {
    Text* t = s.CreateObject(name)->AddComponent<Text>();
    t->text = std::move(text);
    return t;
  };

  GameObject* managerObject = s.CreateObject(names::kManager);
  auto* music = managerObject->AddComponent<ft::AudioSource>();
  music->clip = std::make_shared<ft::AudioClip>(
      ft::AudioClip{"crowd", 44100, std::vector<float>(44100, 0.1f), nullptr});
  music->loop = true;
  music->playOnAwake = true;
  auto* gm = managerObject->AddComponent<script_game_manager>();

  GameObject* panelAds = s.CreateObject(names::kPanelAds);
  Button* accept = button(names::kAccept, &panelAds->transform());
  Button* decline = button(names::kDecline, &panelAds->transform());
  auto* offer = managerObject->AddComponent<ScriptDisplayAds>();
  offer->adPanel = panelAds;
  accept->AddListener([offer = ft::Ref<ft::Component>(offer)] {
    if (offer) offer->CallOperation("ShowAd");
  });
  auto* unpause = managerObject->AddComponent<script_unpause>();
  unpause->objPanelAds = panelAds;
  decline->AddListener([unpause = ft::Ref<ft::Component>(unpause)] {
    if (unpause) unpause->CallOperation("UnPause");
  });
  gm->objPanelAds = panelAds;
  gm->arrAdButtons = {accept, decline};

  GameObject* panelGameOver = s.CreateObject(names::kPanelGameOver);
  for (int i = 0; i < 3; ++i)
    gm->arrPanelGameOverButtons[i] = button(names::kGameOverButtons[i], &panelGameOver->transform());
  gm->objPanelGameOver = panelGameOver;

  gm->objPauseButton = button(names::kPause, nullptr)->gameObject();
  gm->objTextTopToday = s.CreateObject(names::kTopToday);
  gm->objSliotarImage1 = s.CreateObject(names::kIcons[0]);
  gm->objSliotarImage2 = s.CreateObject(names::kIcons[1]);
  gm->objSliotarImage3 = s.CreateObject(names::kIcons[2]);
  gm->objSDText = s.CreateObject(names::kSuddenDeathLabel);
  gm->objTimedText = s.CreateObject(names::kTimedLabel);
  gm->objTextAdPanel = label(names::kOfferText, "unset");
  gm->objTextAdPanelQuestionMark = label(names::kOfferQuestionMark, "unset");
  gm->objSliotarImage = s.CreateObject(names::kOfferBall);
  gm->objSliotarImage->SetActive(false);
  gm->objTraining = {s.CreateObject(names::kTrainingHidden)};
  gm->objTrainingShow = {s.CreateObject(names::kTrainingShown)};
  gm->objTrainingShow[0]->SetActive(false);
  gm->skyboxEvening = EveningSky();
  gm->objGoalkeeper = {s.CreateObject(names::kGoalkeepers[0]), s.CreateObject(names::kGoalkeepers[1])};
  gm->objHurleyAndBoot = {s.CreateObject(names::kStrikers[0]), s.CreateObject(names::kStrikers[1])};
  gm->objTextLongRange = label(names::kLongRangeLabel, "unset");
}

// A harness with the fixture scene registered, fresh statics and settings, and reports aimed at a
// loopback port nothing listens on (tests that read the reports start their own server).
class ManagerTest : public ::testing::Test {
 protected:
  ManagerTest() {
    GameManagerStatics::ResetStatics();
    PlanePitchStatics::ResetStatics();
    script_Player::ResetStatics();
    ft::Settings::Clear();
    ft::Settings::Set("server", "http://127.0.0.1:" + std::to_string(ft::test::ClosedPort()));
    ft::Debug::Clear();
    ft::RenderSettings::Reset();
    ft::SceneManager::Register(kFixtureScene, BuildFixtureScene);
  }
  ~ManagerTest() override { ft::Settings::Clear(); }

  void SetMode(std::string_view mode, std::string_view sport = modes::kHurling,
               std::string_view longRange = flags::kNoLower) {
    ft::Prefs::SetString(keys::kSelectedGameMode, mode);
    ft::Prefs::SetString(keys::kHurlingOrFootball, sport);
    ft::Prefs::SetString(keys::kLongRangeMode, longRange);
  }
  // Loads the fixture and runs its first frame (the manager's start hook).
  void StartGame(std::string_view mode, std::string_view sport = modes::kHurling,
                 std::string_view longRange = flags::kNoLower) {
    SetMode(mode, sport, longRange);
    ASSERT_TRUE(h.Load(kFixtureScene));
    h.Frames(1);
    gm = h.scene().FindObjectOfType<script_game_manager>();
    ASSERT_NE(gm, nullptr);
  }
  // One lost-ball report, as the scoring and pitch planes make it.
  void ReportLostBall() { gm->StartCoroutine(gm->LoseLife()); }

  ft::GameObject* Object(const char* name) { return h.scene().Find(name, true); }
  bool Active(const char* name) {
    ft::GameObject* o = Object(name);
    return o && o->activeInHierarchy();
  }
  bool MusicPlaying() { return Object(names::kManager)->GetComponent<ft::AudioSource>()->isPlaying(); }
  bool Interactable(const char* name) {
    ft::GameObject* o = Object(name);
    ft::Button* b = o ? o->GetComponent<ft::Button>() : nullptr;
    return b && b->IsInteractable();
  }
  static std::string Pref(std::string_view key) { return ft::Prefs::GetString(key); }
  static int PrefInt(std::string_view key) { return ft::Prefs::GetInt(key); }

  // Steps frames until `done` holds or `wallSeconds` of real time pass (for replies from a server).
  bool FramesUntil(const std::function<bool()>& done, double wallSeconds = 5.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      h.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // Opens the offer: the last life is lost, then the 2 s before the panel becomes usable pass.
  void LoseLastLifeAndOpenOffer() {
    lives = 1;
    ReportLostBall();
    h.Seconds(2.1);
  }

  ft::Harness h;
  script_game_manager* gm = nullptr;
  int& lives = GameManagerStatics::lives;
};

}  // namespace game::test

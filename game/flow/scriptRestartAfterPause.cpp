/*
 * Runs the play-again and mode buttons. PlayAgain counts the request, may ask for an advert, then
 * either restarts training directly or opens the mode chooser, whose buttons lead to
 * RestartInMode. Both ways end alike: the ball is destroyed, the time scale returns to 1 and the
 * restart keys are raised for other components to take in their own updates.
 * boolInterstitialActive carries the result of the advert check to HideAndShowButtonsAgain, so the
 * check has to run first.
 */
#include "game/flow/scriptRestartAfterPause.h"

#include <exception>

#include "engine/ads/AdsPlatform.h"
#include "engine/device/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "game/ads/AdLoadLog.h"
#include "game/ads/AdSettings.h"
#include "game/ads/FullScreenAdvert.h"
#include "game/flow/FlowSignals.h"
#include "game/flow/FlowUi.h"

namespace game {

using namespace flowsignals;

void scriptRestartAfterPause::Awake() {
  RegisterOperation("PlayAgain", [this] { PlayAgain(); });
  RegisterOperation("RestartMainGame", [this] { RestartMainGame(); });
  RegisterOperation("RestartTimedGame", [this] { RestartTimedGame(); });
  RegisterOperation("RestartSuddenDeath", [this] { RestartSuddenDeath(); });
  RegisterOperation("RestartLongRange", [this] { RestartLongRange(); });
}

void scriptRestartAfterPause::Start() {
  if (ads::AdsEnabled()) ft::AdsPlatform::Current().Initialize([](bool) {});
  SetTrainingHintText();
}

void scriptRestartAfterPause::PlayAgain() {
  CheckIfIntersticialShouldBeShown();
  for (const auto& b : {objContinue, objRestart, objQuit, pausePanel}) flow::SetActive(b, false);
  if (!kSelectedGameMode.Is(modes::kTraining)) {
    DestroyPreviousSliotar();
    // The unlock wait below runs on game time; at scale 0 the mode buttons would stay locked.
    ft::Time::SetTimeScale(1.0f);
    StartCoroutine(HideAndShowButtonsAgain());
    flow::SetActive(GameOverPanel, false);
    flow::SetActive(ChooseModePanel, true);
    return;
  }
  kRestartNextTrainingMessage.Raise();
  flow::SetActive(txtTrainingText, true);
  SetTrainingHintText();
  Restart();
}

void scriptRestartAfterPause::CheckIfIntersticialShouldBeShown() {
  // Read before it is counted: the play-agains before the 5th show none.
  const int n = kCountToNextAd.Get();
  // 0 % 4 is also 0, so without the first test the very first play-again would ask for an advert;
  // n = 4 is the first to pass.
  if (n != 0 && n % 4 == 0 && ads::AdsEnabled()) {
    try {
      RequestInterstitial();
      // Reached only if the request did not throw, so a failed one does not lengthen the unlock
      // wait.
      boolInterstitialActive = true;
    } catch (const std::exception& e) {
      ft::Debug::Log("ads", std::string("interstitial request failed: ") + e.what());
    }
  }
  // Counts on even when adverts are off or the request threw.
  kCountToNextAd.Set(n + 1);
}

void scriptRestartAfterPause::RequestInterstitial() {
  const std::string unit = ads::AdUnitId(ads::AdKind::Interstitial, IsHurling(kHurlingOrFootball.Get()));
  ft::AdsPlatform::Current().LoadInterstitial(
      unit, ads::KeywordRequest(), ads::LoggedLoad(ads::AdKind::Interstitial, [self = ft::Ref(this)] {
        if (!self) return;  // the scene that asked for it has gone
        self->interstitial = true;
        if (!ft::AdsPlatform::Current().interstitialReady()) return;
        ft::Debug::Log("ads", "Showing interstitial ad.");
        ads::ShowInterstitialHoldingTime();
      }));
}

void scriptRestartAfterPause::ShowInterstitial() {
  RequestInterstitial();
}

ft::Routine scriptRestartAfterPause::HideAndShowButtonsAgain() {
  SetModeButtonsInteractable(false);
  // Copied and cleared before the wait, so one request lengthens one unlock only.
  const bool interstitial = boolInterstitialActive;
  boolInterstitialActive = false;
  co_await ft::WaitForSeconds(interstitial ? kUnlockAfterInterstitialSeconds : kUnlockSeconds);
  SetModeButtonsInteractable(true);
}

void scriptRestartAfterPause::RestartMainGame() {
  RestartInMode(modes::kMainGame, false);
}
void scriptRestartAfterPause::RestartTimedGame() {
  RestartInMode(modes::kTimedGame, false);
}
void scriptRestartAfterPause::RestartSuddenDeath() {
  RestartInMode(modes::kSuddenDeath, false);
}
void scriptRestartAfterPause::RestartLongRange() {
  RestartInMode(modes::kMainGame, true);
}

void scriptRestartAfterPause::RestartInMode(std::string_view mode, bool longRange) {
  flow::SetActive(ChooseModePanel, false);
  // Written before the broadcast, because the clock's StartFunction reads the mode to choose
  // between a countdown and an empty label.
  kSelectedGameMode.Set(mode);
  kCheckLeaderboardEnable.Set(true);
  DestroyPreviousSliotar();
  ft::Time::SetTimeScale(1.0f);
  SetAllRestartKeys();
  // After the broadcast: its consumers act in their next frame update and read the new value.
  kLongRangeMode.Set(longRange);
}

void scriptRestartAfterPause::Restart() {
  DestroyPreviousSliotar();
  ft::Time::SetTimeScale(1.0f);
  SetAllRestartKeys();
}

void scriptRestartAfterPause::SetAllRestartKeys() {
  // The clock's Tick adds seconds while this holds the extra-time bonus, so a leftover would
  // lengthen the new game.
  kBonusAchieved.Set(flags::kEmpty);
  for (const RestartRequest& r : kRestartBroadcast) r.Raise();
}

// Does nothing when no ball is in play.
void scriptRestartAfterPause::DestroyPreviousSliotar() {
  if (ft::GameObject* ball = scene().FindWithTag(kSliotarTag)) scene().Destroy(ball);
}

void scriptRestartAfterPause::SetModeButtonsInteractable(bool state) {
  for (const auto& b : {btnMainGame, btnSuddenDeath, btnTimedGame, btnLongRange})
    flow::SetInteractable(b, state);
}

void scriptRestartAfterPause::SetTrainingHintText() {
  // The label is fetched through this object, so an unset reference has to be caught before
  // SetText can check anything.
  if (!txtTrainingText) return;
  flow::SetText(txtTrainingText->GetComponent<ft::Text>(),
                IsHurling(kHurlingOrFootball.Get()) ? kHintHurling : kHintFootball);
}

}  // namespace game

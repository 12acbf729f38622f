/*
 * Settles a ball whose time has run out. Update polls two signals: a restart clears the flags,
 * while an expired ball starts MissProcedure. That coroutine removes the ball, charges a life and
 * a wide unless a score was counted, and after its waits resumes with an extra life, hides the
 * pause button at game over or starts the next ball. Wait runs beside it and clears the message on
 * its own timer.
 */
#include "game/scoring/script_plane_pitch.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/GameSignals.h"
#include "game/core/Records.h"
#include "game/scoring/PlaneSteps.h"
#include "game/shot/script_Player.h"

namespace game {

namespace {
constexpr std::string_view kSliotarTag = "sliotar";
}  // namespace

void script_plane_pitch::Start() {
  StartFunction();
}

void script_plane_pitch::StartFunction() {
  hasBeenRisen = false;
  hasBeenShot = false;
  playerDidNotSwing = false;
}

void script_plane_pitch::Update() {
  if (signals::kRestartPlanePitch.Take()) {
    StartFunction();
    // An expiry signalled in the same frame is not taken here; it stays set for the next Update.
    return;
  }
  if (!signals::kSliotarCanBeDestroyedAfterXSecs.Get()) return;
  // This flag and the signal below are lowered before the routine starts, so one expired ball is
  // settled once and not again in the next frame.
  hasBeenShot = false;
  signals::kSliotarCanBeDestroyedAfterXSecs.Set(false);
  boolMissAlreadyCalled = true;
  StartCoroutine(MissProcedure());
  boolMissAlreadyCalled = false;
}

ft::Routine script_plane_pitch::MissProcedure() {
  signals::kSliotarCanBeDestroyedAfterXSecs.Set(false);
  if (ft::GameObject* ball = scene().FindWithTag(kSliotarTag)) scene().Destroy(ball);
  hasBeenRisen = false;
  signals::kKillWind.Set(true);
  // A ball that has already scored costs neither a life nor a wide. The flag must be read before
  // SetHasScored(false) below clears it for the next ball.
  if (!GameManagerStatics::hasScored) {
    plane_steps::StartLoseLife(gameManagerScript);
    // Stays true until Wait resets it, kMessageShown seconds later.
    playerDidNotSwing = true;
    AddWide();
    if (!plane_steps::InTraining()) {
      if (auto* sound = gameObject()->GetComponent<ft::AudioSource>()) sound->Play();
    }
  }
  if (playerDidNotSwing) {
    // A verdict already on screen is not written over.
    if (plane_steps::LabelText(objTextInfo).empty())
      plane_steps::SetLabel(objTextInfo, signals::kSwungTooLate.Get() ? "SWIPED TOO LATE!" : "MISS!");
    StartCoroutine(Wait());
  }
  GameManagerStatics::SetHasScored(false);
  signals::kSliotarIsInPlay.Set(false);
  co_await ft::WaitForSeconds(kNextBallAfter);

  // Has to precede StartNextBall, because ResetSliotar places nothing while a ball counts as in
  // play.
  script_Player::setBoolSliotarAlreadyInPlay(false);
  // While the offer panel is open the time scale is 0, so this wait ends after the answer.
  if (signals::kExtraLifeRequested.Is(signals::OfferAnswer::Waiting)) co_await ft::WaitForSeconds(kOfferWait);
  // The answer is read afresh, since it may have gone from Waiting to Yes during the wait above.
  if (signals::kExtraLifeRequested.Is(signals::OfferAnswer::Yes)) {
    co_await ft::WaitForSeconds(kAfterExtraLife);
    plane_steps::ResumeWithExtraLife(playerScript, objTextInfo, objPanelAds, objPauseButton);
    co_return;
  }
  // LoseLife runs as a separate coroutine on the game manager, so the count is read here, after
  // the waits, and not where the life was charged.
  if (GameManagerStatics::lives <= 0) {
    plane_steps::SetActive(objPauseButton, false);  // the game is over
  } else {
    plane_steps::StartNextBall(playerScript);
    plane_steps::SetLabel(objTextInfo, "");
  }
}

ft::Routine script_plane_pitch::Wait() {
  co_await ft::WaitForSeconds(kMessageShown);
  playerDidNotSwing = false;
  plane_steps::SetLabel(objTextInfo, "");
}

void script_plane_pitch::AddWide() {
  Records::AddWide();
}

}  // namespace game

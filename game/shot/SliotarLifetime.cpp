// The ball's lifecycle: the tap lock after set-up, the life timer that ends a ball nothing else has
// ended, and the removal at the end of a timed game. Operations of script_sliotar.
#include "engine/device/Debug.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/GameSignals.h"
#include "game/shot/script_sliotar.h"

namespace game {

namespace {

constexpr double kTapLock = 0.2;
constexpr int kSwungTooLateCount = 5;  // 1.5 s after the timer started
constexpr int kShortenedCount = 21;    // 19 ticks (1.9 s) before expiry
constexpr double kAliveDelay = 0.1;
constexpr double kDestroyDelay = 0.5;
constexpr float kZoomSpeed = 1.0f;  // camera units per second

}  // namespace

bool script_sliotar::LifeIsOver() const {
  if (reachedScoringPlane_) return true;
  // Only the scoring plane settles a ball a bonus mark has made dead; one that never gets there
  // (turned aside on its way) is removed when its life runs out, like any ball that expires.
  return signals::kSliotarIsDead.Get() && !killedByBonusMark_;
}

ft::Routine script_sliotar::DelayAfterInstantiation() {
  co_await ft::WaitForSeconds(kTapLock);
  delayActiveAfterInstantiation = false;
}

ft::Routine script_sliotar::DestroyAfterXSecs() {
  co_await ft::WaitForSeconds(kLifeFirstWait);
  int counter = 0;
  for (;;) {
    if (LifeIsOver() || removalAsked_) co_return;
    co_await ft::WaitForSeconds(kLifeTick);
    if (LifeIsOver() || removalAsked_) co_return;
    if (signals::kSetTimeRemainingTo2Seconds.Take()) {
      // The first timer to tick after the time-limit volume was reached takes the request.
      counter = kShortenedCount;
      continue;
    }
    ++counter;
    if (counter >= kExpiryCount) {
      if (!LifeIsOver()) signals::kSliotarCanBeDestroyedAfterXSecs.Set(true);
      boolShotHasBeenTaken = false;
      removalAsked_ = true;
      co_return;
    }
    if (counter == kSwungTooLateCount && !boolShotHasBeenTaken) {
      signals::kSwungTooLate.Set(true);
      counter = kExpiryCount - 1;  // the next tick expires the timer
    }
  }
}

bool script_sliotar::DestroyAtEndOfTimedGame() {
  if (!GameManagerStatics::destroySliotarAtEndOfTime) return false;
  if (!gameObject()->isDestroying()) {
    ft::Debug::Log("test");
    scene().Destroy(gameObject());
  }
  return true;
}

void script_sliotar::CheckIfSliotarCanBeKilledEarly() {
  if (signals::kDestroySliotarEarly.Get()) signals::kSliotarCanBeDestroyedAfterXSecs.Set(true);
  signals::kDestroySliotarEarly.Set(false);
}

ft::Routine script_sliotar::DelayBeforeSayingBallIsAlive() {
  co_await ft::WaitForSeconds(kAliveDelay);
  signals::kSliotarIsDead.Set(false);
}

ft::Routine script_sliotar::DestroySliotarAfterDelay() {
  co_await ft::WaitForSeconds(kDestroyDelay);
  scene().Destroy(gameObject());
}

void script_sliotar::ZoomCamera() {
  if (ft::Camera* camera = ft::Camera::main())
    camera->transform().Translate(ft::Vector3(0.0f, 0.0f, kZoomSpeed * ft::Time::deltaTime()),
                                  ft::Space::Self);
}

}  // namespace game

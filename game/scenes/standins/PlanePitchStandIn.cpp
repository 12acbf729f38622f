/*
 * Polls two stored keys each frame: a restart resets the pitch statics, while an expired ball is
 * destroyed and passed to the shared next-ball coroutine.
 */
#include "game/scenes/standins/PlanePitchStandIn.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "game/core/PlanePitchStatics.h"
#include "game/core/PrefKeys.h"
#include "game/scenes/standins/NextBallHandOver.h"

namespace game::standins {

namespace {
bool KeyIsYes(std::string_view key) {
  return ft::Prefs::GetString(key) == flags::kYes;
}
}  // namespace

void PlanePitchStandIn::Start() {
  PlanePitchStatics::ResetStatics();
}

void PlanePitchStandIn::Update() {
  if (KeyIsYes(keys::kRestartPlanePitch)) {
    ft::Prefs::SetString(keys::kRestartPlanePitch, flags::kNo);
    PlanePitchStatics::ResetStatics();
    // A restart ends the frame here, so a time-up request stored alongside it waits for the next
    // Update.
    return;
  }
  if (!KeyIsYes(keys::kSliotarCanBeDestroyedAfterXSecs)) return;
  // Set back before acting, so one request starts one hand-over; left at "YES" it would start
  // another every frame.
  ft::Prefs::SetString(keys::kSliotarCanBeDestroyedAfterXSecs, flags::kNo);
  PlanePitchStatics::hasBeenShot = false;
  if (ft::GameObject* ball = scene().FindWithTag("sliotar")) scene().Destroy(ball);
  ft::Prefs::SetString(keys::kKillWind, flags::kYes);
  StartCoroutine(HandOverToNextBall(playerScript));
}

}  // namespace game::standins

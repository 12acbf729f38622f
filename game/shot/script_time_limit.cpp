/*
 * Switches five collision boxes on and reacts to the ball entering a trigger. Start, a restart
 * request polled in Update and any trigger entry activate the boxes; a collider tagged as the ball
 * also has its drag set by the sport in play and raises the signal that shortens its remaining
 * time. Awake registers two operations by name, one of which starts the coroutine that can switch
 * the boxes off again.
 */
#include "game/shot/script_time_limit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameSignals.h"

namespace game {

namespace {

constexpr std::string_view kSliotarTag = "sliotar";
constexpr double kEarlyWait = 0.016;
constexpr int kEarlyCount = 60;

bool IsDead() {
  return signals::kSliotarIsDead.Get();
}

}  // namespace

void script_time_limit::Awake() {
  RegisterOperation("StartFunction", [this] { StartFunction(); });
  RegisterOperation("CheckIfSliotarCanBeDestroyedEarly",
                    [this] { StartCoroutine(CheckIfSliotarCanBeDestroyedEarly()); });
}

void script_time_limit::Update() {
  if (signals::kRestartTimeLimit.Take()) StartFunction();
}

void script_time_limit::OnTriggerEnter(ft::Collider* other) {
  SetBoxesActive(true);
  if (!other || !other->gameObject() || !other->gameObject()->CompareTag(kSliotarTag)) return;
  ft::Rigidbody* body = other->attachedRigidbody();
  if (body) body->drag = IsHurling(signals::kHurlingOrFootball.Get()) ? kHurlingDrag : kFootballDrag;
  signals::kSetTimeRemainingTo2Seconds.Set(true);
}

ft::Routine script_time_limit::CheckIfSliotarCanBeDestroyedEarly() {
  int counter = 0;
  for (;;) {
    co_await ft::WaitForSeconds(kEarlyWait);
    if (IsDead()) co_return;
    // 60 waits of 0.016 s ask for 0.96 s in all. A ball that dies earlier ends the routine above,
    // with no signal raised and the boxes left as they are.
    if (++counter >= kEarlyCount) {
      if (!IsDead()) {
        signals::kDestroySliotarEarly.Set(true);
        SetBoxesActive(false);
      }
      co_return;
    }
  }
}

void script_time_limit::SetBoxesActive(bool active) {
  for (const ft::Ref<ft::GameObject>& box :
       {boxHurley, boxGoalkeeper, boxGoalkeeperFootball, boxLeftHand, boxRightHand})
    if (box) box->SetActive(active);
}

}  // namespace game

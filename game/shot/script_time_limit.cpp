#include "game/shot/script_time_limit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"

namespace game {

namespace {

using ft::Prefs;

constexpr std::string_view kSliotarTag = "sliotar";
constexpr double kEarlyWait = 0.016;
constexpr int kEarlyCount = 60;

bool IsDead() {
  return Prefs::GetString(keys::kSliotarIsDead) == flags::kYes;
}

}  // namespace

void script_time_limit::Awake() {
  RegisterOperation("StartFunction", [this] { StartFunction(); });
  RegisterOperation("CheckIfSliotarCanBeDestroyedEarly",
                    [this] { StartCoroutine(CheckIfSliotarCanBeDestroyedEarly()); });
}

void script_time_limit::Update() {
  if (Prefs::GetString(keys::kRestartTimeLimit) != flags::kYes) return;
  Prefs::SetString(keys::kRestartTimeLimit, flags::kNo);
  StartFunction();
}

void script_time_limit::OnTriggerEnter(ft::Collider* other) {
  SetBoxesActive(true);
  if (!other || !other->gameObject() || !other->gameObject()->CompareTag(kSliotarTag)) return;
  ft::Rigidbody* body = other->attachedRigidbody();
  if (body) body->drag = IsHurling(Prefs::GetString(keys::kHurlingOrFootball)) ? kHurlingDrag : kFootballDrag;
  Prefs::SetString(keys::kSetTimeRemainingTo2Seconds, flags::kYes);
}

ft::Routine script_time_limit::CheckIfSliotarCanBeDestroyedEarly() {
  int counter = 0;
  for (;;) {
    co_await ft::WaitForSeconds(kEarlyWait);
    if (IsDead()) co_return;
    if (++counter >= kEarlyCount) {
      if (!IsDead()) {
        Prefs::SetString(keys::kDestroySliotarEarly, flags::kYes);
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

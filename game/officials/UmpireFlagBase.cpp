/*
 * Polls the request flag and moves the flag object between two parents in a timed coroutine. With
 * the default times it returns 2.4 seconds after the request.
 */
#include "game/officials/UmpireFlagBase.h"

namespace game {

void UmpireFlagBase::Update() {
  if (!side_.request->Get()) return;
  // Cleared before the routine starts, so one request does not start another routine every frame.
  side_.request->Clear();
  StartCoroutine(showHideFlag());
}

ft::Routine UmpireFlagBase::showHideFlag() {
  co_await ft::WaitForSeconds(timePickUp);
  if (objFlagHand) {
    transform().SetParent(&objFlagHand->transform(), true);
    transform().SetLocalPosition(side_.handPosition);
    transform().SetLocalEulerAngles(side_.handEuler);
  }
  co_await ft::WaitForSeconds(timePutDown);
  if (objFlagOrigin) {
    transform().SetParent(&objFlagOrigin->transform(), true);
    transform().SetLocalPosition(kRestPosition);
    transform().SetLocalEulerAngles(kRestEuler);
    transform().SetLocalScale(kRestScale);
  }
}

}  // namespace game

/*
 * Reads the sport once, at start, so a later change of sport does not swap the balls; empty slots
 * are skipped.
 */
#include "game/shot/activateTrainingBalls.h"

#include "game/core/GameSignals.h"

namespace game {

void activateTrainingBalls::Start() {
  const bool hurling = IsHurling(signals::kHurlingOrFootball.Get());
  for (const auto& ball : objTrainingSliotars)
    if (ball) ball->SetActive(hurling);
  for (const auto& ball : objTrainingFootballs)
    if (ball) ball->SetActive(!hurling);
}

}  // namespace game

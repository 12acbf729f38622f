#pragma once
// Creates and wires the match clock of the game scene: the clock on the clock label, its ring (a
// radial-fill material drawn round the label by an overlay camera, pulsing in the last ten
// seconds), the opponent's score line and the way back to the menu from a match whose opponent is
// gone. Call after AttachPauseFlow (the way back leaves through the pause flow's quit).
#include "engine/scene/Scene.h"
#include "game/scenes/GameUi.h"

namespace game {

// The layer only the ring's overlay camera draws.
inline constexpr int kClockRingLayer = 8;

void AttachMatchClock(ft::Scene& scene, const GameUi& ui);

}  // namespace game

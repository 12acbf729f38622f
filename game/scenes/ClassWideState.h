#pragma once
// The game's class-wide state lives as long as the process and survives scene loads. Tests,
// benchmarks and bots that play many games in one process put all of it back to its start values.
namespace game {

// Resets every component's class-wide fields (game manager, pitch plane, strike flags, shot-taker,
// the ball's placement lock) to their values at process start.
void ResetClassWideState();

}  // namespace game

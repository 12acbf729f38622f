#pragma once
// How far along the goal line a ball can cross it, from where balls are placed, how far a swipe may
// turn them, how fast the strike sends them, how long they live and the strongest wind. The scoring
// plane and the ground under it are sized from this, so that every crossing a ball can reach is judged.

namespace game {

// The largest |x - goal centre x| of a crossing of the goal line by any ball of either sport.
float ReachableCrossingHalfWidth();

}  // namespace game

#pragma once
// Where the shot-taker places a ball: the zone of the pitch chosen by the shot number, and the
// fixed spots of training and penalties. World x runs along the goal line, z is negative in front
// of the goal.

namespace game {

struct Zone {
  float xLeft = 0.0f;
  float xRight = 0.0f;
  float zTop = 0.0f;  // near edge (closer to the goal)
  float zBot = 0.0f;  // far edge
};

class PlacementZone {
 public:
  static constexpr float kNearEdge = -25.0f;
  static constexpr int kBands = 6;
  static constexpr float kFixedSpotX = -3.25f;
  static constexpr float kTrainingZ = -30.0f;
  static constexpr float kPenaltyZ = -13.12f;

  // Depth of one band: 85/6 m in hurling, 7.5 m in football.
  static float BandDepth(bool hurling);
  // The zone of shot number `n` (the count before this ball); the long-range variant always gives the
  // furthest band at full width.
  static Zone ForShot(int n, bool hurling, bool longRange);
  // Height of a placed ball above the pitch.
  static float BallHeight(bool hurling) { return hurling ? 0.035f : 0.1f; }
};

}  // namespace game

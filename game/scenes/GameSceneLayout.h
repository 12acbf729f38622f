#pragma once
// Where the game scene's objects stand, in world metres: x along the goal line (+x to the right
// seen from the pitch), y up, the pitch at negative z. Balls are placed between x = -38 and 31 and
// from z = -13 (penalties) to z = -110 (the furthest hurling band).
#include "engine/scene/Transform.h"

namespace game::layout {

// The goal: posts at x = 0 and x = -6.5 standing 7 m tall, the crossbar's centre at y = 2.4.
inline constexpr ft::Vector3 kGoalCentre{-3.25f, 0.0f, 0.0f};
inline constexpr float kPostRightX = 0.0f;
inline constexpr float kPostLeftX = -6.5f;
inline constexpr float kCrossbarY = 2.4f;
inline constexpr float kPostHeight = 7.0f;
inline constexpr float kWoodThickness = 0.1f;
// The post sound's trigger reaches this far beyond the wood, so a ball touching it overlaps it.
inline constexpr float kPostTriggerMargin = 0.02f;
// Back of the net: stops a goal behind the line.
inline constexpr ft::Vector3 kNetBackCentre{-3.25f, 1.2f, 1.8f};
inline constexpr ft::Vector3 kNetBackSize{6.5f, 2.4f, 0.05f};

// The ground: one box whose top is y = 0, under the whole playing area and behind the goal; as
// wide as the scoring plane (GoalArea.cpp), so that a ball reaching the line far wide still rolls.
inline constexpr ft::Vector3 kPitchCentre{-3.25f, -0.5f, -55.0f};
inline constexpr float kPitchHeight = 1.0f;
inline constexpr float kPitchDepth = 190.0f;

// The scoring plane: a thin trigger just behind the goal line, its front face at the back of the
// woodwork, so that a ball touching a post or the bar from the pitch side never reaches it: a ball
// is judged only once it has crossed the line. Its width comes from GoalLineReach.h; it reaches from
// below the ground to far above the bar.
inline constexpr float kScoringPlaneFrontZ = kWoodThickness / 2.0f;
inline constexpr float kScoringPlaneDepth = 0.1f;
inline constexpr float kScoringPlaneBottom = -1.0f;
inline constexpr float kScoringPlaneTop = 81.0f;
// Beyond the widest reachable crossing, each side.
inline constexpr float kScoringPlaneMargin = 1.0f;
// The plane is laid in boxes at most this wide.
inline constexpr float kScoringPlaneTileWidth = 80.0f;

// The time-limit volume: a layer of air just above the grass in front of the goal, from the line
// out to 11 m. A ball that drops short near the goal, or comes back off the goalkeeper or the posts,
// rolls into it and is ended about 2 s later; shots in the air pass above it. It stops short of the
// penalty spot (z = -13.12) so a placed ball never starts inside it.
inline constexpr ft::Vector3 kTimeLimitCentre{-3.25f, 0.15f, -5.65f};
inline constexpr ft::Vector3 kTimeLimitSize{90.0f, 0.3f, 10.7f};

// The goalkeeper stands on the goal's centre; the placement sets its depth for each ball. Its
// figure with its collision boxes stands in front of it, that is in front of the line when it faces
// the ball.
inline constexpr ft::Vector3 kGoalkeeperRest{-3.25f, 0.0f, 0.54f};
// Its figure stands this far in front of it; a save places the figure's middle, this high above its
// feet, where the save reaches.
inline constexpr float kKeeperFigureZ = 0.8f;
inline constexpr float kKeeperMiddleHeight = 0.95f;
// The keeper's reach volume, in its own axes: from its collision boxes out 10 m towards the ball, the
// goal's width and more, up to 3.4 m. A ball 0.1 s inside it still has time for the keeper to dive.
// It reaches 1.6 m below the grass: the keeper looks up at each new ball from its feet, which tilts
// the volume's far end up off the grass (by 1.4 m for the nearest spot), and a ball along the grass
// must still enter it 10 m out.
inline constexpr ft::Vector3 kKeeperReachCentre{0.0f, 0.9f, 5.8f};
inline constexpr ft::Vector3 kKeeperReachSize{8.5f, 5.0f, 10.0f};
// The keeper's marker frame is fixed to the goal, on the line. Its scale draws the save bands (the
// marker's local position x 200) on the goal mouth: the far columns begin 2 m either side of the
// goal's centre (local x 0.15 is 2 m), the centre column spans 0.73 m to its left and 1.13 m to its
// right, the high row begins 1.5 m up and the low row ends 0.6 m up.
inline constexpr ft::Vector3 kSliotarLocationFrame{-3.25f, 1.5f, 0.0f};
inline constexpr ft::Vector3 kSliotarLocationScale{2.0f / 0.15f, 0.9f / 0.3f, 1.0f};

// Umpires beside the posts, just behind the line; they face the pitch.
inline constexpr ft::Vector3 kUmpireLeftRest{-8.0f, 0.0f, 0.6f};
inline constexpr ft::Vector3 kUmpireRightRest{1.5f, 0.0f, 0.6f};
// Each hand flag rests on a stand beside its umpire, in the umpire's own axes.
inline constexpr ft::Vector3 kFlagRestOnUmpire{-0.45f, 0.85f, 0.0f};
// The county flag's mast, behind the goal to the left.
inline constexpr ft::Vector3 kCountyFlagPosition{-14.25f, 0.0f, 10.5f};

// The shot-taker: its orientation (facing the goal) is given to every ball and mark it creates.
inline constexpr ft::Vector3 kPlayerPosition{-3.25f, 0.0f, -30.0f};
// The camera before the first ball: behind the training spot, looking at the goal.
inline constexpr ft::Vector3 kCameraStart{-3.25f, 0.57f, -31.1f};
// Where the camera looks for a penalty.
inline constexpr ft::Vector3 kPenaltyLookAt{-3.25f, 1.2f, 0.0f};

}  // namespace game::layout

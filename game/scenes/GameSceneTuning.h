#pragma once
// Physical settings of the game scene that make the shots playable. Gravity is the engine's
// 9.81 m/s^2 and the physics step 0.02 s. The ball hands its strike push to the physics engine as a
// force for one step, so the launch speed is |push| x 0.02 / mass; the push is fixed per sport
// (|(0, 100, 175)| = 201.56 for hurling, x 0.8 for football), so the mass sets the range.
#include "engine/scene/Transform.h"

namespace game::tuning {

// Hurling: 201.56 x 0.02 / 0.114 = 35.4 m/s, which carries about 110 m at 30 degrees (v^2 sin 60 /
// g), the far edge of the furthest hurling band. The lift (0, 25, 0) gives the sliotar 4.4 m/s
// upwards 0.345 s after the tap: it peaks about 1 m up and is still above 0.2 m about 0.7 s after
// the shot window opens (0.5 s after the tap). Struck early in the window with the meter at the
// bottom, the sliotar keeps the lift's remaining upward speed and crosses the goal line over the
// bar from every spot of the furthest band: about 5.4 m up from its centre (110 m), 3.4 to 4.3 m
// from its far corners (115 m). The strongest wind (0.5) moves such a shot about 28 m sideways,
// within what the 30-degree swipe can aim off.
inline constexpr float kHurlingMass = 0.114f;
// Football: at 0.114 kg the 0.8 push would leave 28.3 m/s, landing about 70 m out: short of the bar
// from the far corners of the furthest football band (78 m away; a football gets no lift). The
// football's template is lighter, 0.102 kg, for 31.6 m/s: the shot then crosses the line about 8 m
// up from the band's far centre (70 m) and 5.2 to 5.8 m up from its far corners. Its stronger
// wind (1.2 x 0.5 at most) moves it about 20 m sideways there.
inline constexpr float kFootballMass = 0.102f;
// No air drag in flight: the reach above is the vacuum reach. The time-limit volume raises the drag
// of a ball that drops short in front of the goal.
inline constexpr float kBallDrag = 0.0f;
inline constexpr float kBallAngularDrag = 0.05f;
// Bounce and grip of the ball on the grass and the woodwork (the mean of the two colliders counts).
inline constexpr float kBallBounciness = 0.5f;
inline constexpr float kBallFriction = 0.6f;
inline constexpr float kGrassBounciness = 0.3f;
inline constexpr float kGrassFriction = 0.8f;
// Grass resists rolling, so a ball along the ground slows and stops instead of rolling on at its
// strike speed. With the ball's own 0 the pair's mean is 0.0075: measured from 20 m/s, a rolling
// sliotar (0.035 m) loses 1.7 m/s each second and a football (0.082 m) 0.9 m/s.
inline constexpr float kGrassRollingFriction = 0.015f;
inline constexpr float kWoodBounciness = 0.6f;

// The ball template's scale: its sphere collider (radius 0.6 in hurling, 1.4 in football, in the
// ball's own units) becomes 0.035 m for the sliotar, resting on the grass where it is placed, and
// 0.082 m for the football, placed at 0.1 m and settling onto the grass.
inline constexpr float kBallScale = 0.035f / 0.6f;
inline constexpr float kHurlingRadius = 0.6f;
inline constexpr float kFootballRadius = 1.4f;

// The sliotar spins backwards in flight: one turn per 0.4 s.
inline constexpr float kSpinPeriod = 0.4f;

}  // namespace game::tuning

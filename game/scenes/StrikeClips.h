#pragma once
// The strike rigs' clips (scene data). Each turns the rig's pivot child, under which the visual is
// built: the hurley's swing holds itself at the top of the back-swing through a "Pause" event, then
// passes through the ball and follows through; the boot draws back, kicks through the ball and
// follows through. Both end back at rest.
#include <memory>
#include <string_view>

#include "engine/anim/AnimationClip.h"

namespace game {

inline constexpr std::string_view kHurleySwingPivot = "hurley_swing";
inline constexpr std::string_view kBootKickPivot = "boot_kick";
// Where the hurley's clip holds (the top of the back-swing) and where it meets the ball.
inline constexpr float kHurleyHoldTime = 0.45f;
inline constexpr float kHurleyStrikeTime = 0.6f;

std::shared_ptr<ft::AnimationClip> HurleySwingClip();
std::shared_ptr<ft::AnimationClip> BootKickClip();

}  // namespace game

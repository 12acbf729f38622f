#include "game/scenes/StrikeClips.h"

#include <string>

namespace game {

using ft::Vector3;

std::shared_ptr<ft::AnimationClip> HurleySwingClip() {
  auto clip = std::make_shared<ft::AnimationClip>();
  clip->name = "hurley_swing";
  clip->length = 1.4f;
  // Euler degrees of the pivot: up and back to the right, down through the ball, up to the left.
  clip->curves.push_back({std::string(kHurleySwingPivot),
                          {},
                          {{0.0f, Vector3(0.0f)},
                           {kHurleyHoldTime, Vector3(-25.0f, -5.0f, 20.0f)},
                           {kHurleyStrikeTime, Vector3(0.0f)},
                           {0.85f, Vector3(-50.0f, 15.0f, -30.0f)},
                           {1.4f, Vector3(0.0f)}},
                          {}});
  clip->events.push_back({kHurleyHoldTime, "Pause"});
  return clip;
}

std::shared_ptr<ft::AnimationClip> BootKickClip() {
  auto clip = std::make_shared<ft::AnimationClip>();
  clip->name = "boot_kick";
  clip->length = 1.3f;
  // The pivot is the rig's origin, two metres behind the boot, so the boot mostly moves: back and
  // up towards the player, forward through the ball, up and on towards the goal; turns stay small.
  clip->curves.push_back({std::string(kBootKickPivot),
                          {{0.0f, Vector3(0.0f)},
                           {0.2f, Vector3(0.1f, 0.2f, -0.8f)},
                           {0.4f, Vector3(-0.4f, 0.05f, -0.45f)},
                           {0.7f, Vector3(-0.4f, 0.45f, 0.5f)},
                           {1.3f, Vector3(0.0f)}},
                          {{0.0f, Vector3(0.0f)},
                           {0.2f, Vector3(-3.0f, 0.0f, 0.0f)},
                           {0.4f, Vector3(0.0f)},
                           {0.7f, Vector3(-4.0f, 3.0f, 0.0f)},
                           {1.3f, Vector3(0.0f)}},
                          {}});
  return clip;
}

}  // namespace game

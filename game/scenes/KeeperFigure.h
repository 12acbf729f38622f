#pragma once
// A goalkeeper's figure, built under its dive pivot, with collision boxes on the parts it saves
// with: each box fits its part as drawn, in the part's own frame, so the keeper stops a ball with
// what the player sees and never with the air beside a limb, and a limb the save turns carries its
// box with it (a dive's arms and legs along the grass). The pivot is a kinematic body carrying
// every box.
#include <string_view>

#include "engine/scene/GameObject.h"

namespace game {

struct KeeperFigure {
  ft::GameObject* figure = nullptr;
  ft::GameObject* body = nullptr;      // the torso's box
  ft::GameObject* hurley = nullptr;    // the bas's box, with the save sound's trigger (hurling)
  ft::GameObject* leftHand = nullptr;  // the palms' boxes
  ft::GameObject* rightHand = nullptr;
};

// Builds the figure under `pivot`, its feet at `at` (the pivot's frame), and makes the pivot its
// boxes' body; `bodyName` names the torso's box, the hand names (when given) the palms' boxes.
KeeperFigure BuildKeeperFigure(ft::GameObject& pivot, bool hurling, ft::Vector3 at, std::string_view bodyName,
                               std::string_view leftHandName = {}, std::string_view rightHandName = {});

}  // namespace game

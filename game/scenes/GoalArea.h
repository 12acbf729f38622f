#pragma once
// The playing area of the game scene: the ground, the goal (posts, crossbar, the post sound's
// triggers, the back of the net, the net's collider), the scoring plane on the goal line, the
// time-limit volume in front of the goal, the goalkeepers with their save choice, animator and
// collision boxes, the umpires with their animators and hand flags, and the county flag.
#include "engine/scene/GameObject.h"

namespace ft {
class Scene;
}

namespace game {

class UmpireFlagBase;
class script_flag;

struct GoalArea {
  ft::GameObject* pitch = nullptr;      // "plane_pitch"
  ft::GameObject* goalPosts = nullptr;  // the woodwork only
  ft::GameObject* goalNet = nullptr;
  ft::GameObject* clothCollider = nullptr;
  ft::GameObject* universalPlane = nullptr;
  ft::GameObject* timeLimit = nullptr;
  ft::GameObject* goalkeeper = nullptr;  // parent of both keepers
  ft::GameObject* goalkeeperHurling = nullptr;
  ft::GameObject* goalkeeperFootball = nullptr;
  ft::GameObject* boxGoalkeeper = nullptr;
  ft::GameObject* boxGoalkeeperFootball = nullptr;
  ft::GameObject* boxHurley = nullptr;
  ft::GameObject* boxLeftHand = nullptr;
  ft::GameObject* boxRightHand = nullptr;
  ft::GameObject* sliotarLocation = nullptr;  // the keeper's marker
  ft::GameObject* umpireLeft = nullptr;
  ft::GameObject* umpireRight = nullptr;
  UmpireFlagBase* goalFlag = nullptr;
  UmpireFlagBase* pointFlag = nullptr;
  script_flag* countyFlag = nullptr;
};

// Builds the objects with their colliders and sounds; components that refer to other parts of the
// scene are wired by the scene builder.
GoalArea BuildGoalArea(ft::Scene& scene);

}  // namespace game

#include "game/scenes/GoalArea.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "game/assets/Catalogue.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/GameSceneTuning.h"
#include "game/scenes/GoalLineReach.h"
#include "game/scenes/standins/SignalStandIn.h"
#include "game/shot/script_Player.h"
#include "game/shot/script_post.h"

namespace game {

namespace {

using ft::Vector3;

ft::GameObject* Object(ft::Scene& scene, std::string_view name, Vector3 position,
                       ft::Transform* parent = nullptr) {
  ft::GameObject* o = scene.CreateObject(std::string(name), parent);
  o->transform().SetPosition(position);
  return o;
}

ft::BoxCollider* Box(ft::GameObject* o, Vector3 size, bool trigger, float bounciness = 0.0f,
                     Vector3 center = Vector3(0.0f)) {
  auto* box = o->AddComponent<ft::BoxCollider>();
  box->size = size;
  box->center = center;
  box->isTrigger = trigger;
  box->bounciness = bounciness;
  return box;
}

// One piece of the woodwork: a solid box, and around it a slightly larger trigger that sounds the
// post and stops the ball's wind when the ball touches the wood.
struct WoodSpec {
  std::string_view name;
  std::string_view triggerName;
  Vector3 centre;
  Vector3 size;
};

void Wood(ft::Scene& scene, ft::Transform* goal, const WoodSpec& spec) {
  Box(Object(scene, spec.name, spec.centre, goal), spec.size, false, tuning::kWoodBounciness);
  ft::GameObject* trigger = Object(scene, spec.triggerName, spec.centre, goal);
  Box(trigger, spec.size + Vector3(2.0f * layout::kPostTriggerMargin), true);
  auto* sound = trigger->AddComponent<ft::AudioSource>();
  sound->clip = assets::Sound("post");
  trigger->AddComponent<script_post>();
}

void BuildGoal(ft::Scene& scene, GoalArea& area) {
  area.goalPosts = Object(scene, names::kGoalPosts, layout::kGoalCentre);
  ft::Transform* goal = &area.goalPosts->transform();
  const float t = layout::kWoodThickness;
  const float postY = layout::kPostHeight / 2.0f;
  const float width = layout::kPostRightX - layout::kPostLeftX;
  const WoodSpec woodwork[] = {
      {names::kPostLeft,
       names::kPostLeftTrigger,
       {layout::kPostLeftX, postY, 0.0f},
       {t, layout::kPostHeight, t}},
      {names::kPostRight,
       names::kPostRightTrigger,
       {layout::kPostRightX, postY, 0.0f},
       {t, layout::kPostHeight, t}},
      {names::kCrossbar,
       names::kCrossbarTrigger,
       {layout::kGoalCentre.x, layout::kCrossbarY, 0.0f},
       {width - t, t, t}},
  };
  for (const WoodSpec& w : woodwork) Wood(scene, goal, w);
}

// The net and the keeper's marker stand beside the woodwork, not under it: switching the goal's
// posts and bar off leaves the net, its collider and the marker working.
void BuildNet(ft::Scene& scene, GoalArea& area) {
  // The back of the net holds a goal; the net itself is cloth pushed by the net collider.
  area.goalNet = Object(scene, names::kGoalNet, layout::kNetBackCentre);
  Box(area.goalNet, layout::kNetBackSize, false);
  area.clothCollider = Object(scene, names::kClothCollider, script_Player::kClothColliderRest);
  area.clothCollider->tag = std::string(names::tags::kClothCollider);
  Object(scene, names::kSliotarLocation, layout::kSliotarLocationFrame);
}

// The ground and the scoring plane reach past the widest crossing a ball can make.
void BuildGroundAndPlane(ft::Scene& scene, GoalArea& area) {
  const float width = 2.0f * (ReachableCrossingHalfWidth() + layout::kScoringPlaneMargin);
  area.pitch = Object(scene, names::kPitch, layout::kPitchCentre);
  auto* grass =
      Box(area.pitch, {width, layout::kPitchHeight, layout::kPitchDepth}, false, tuning::kGrassBounciness);
  grass->friction = tuning::kGrassFriction;
  grass->rollingFriction = tuning::kGrassRollingFriction;
  area.pitch->AddComponent<ft::AudioSource>()->clip = assets::Sound("wide_groan");  // the miss sound

  const float height = layout::kScoringPlaneTop - layout::kScoringPlaneBottom;
  area.universalPlane = Object(scene, names::kUniversalPlane,
                               {layout::kGoalCentre.x, layout::kScoringPlaneBottom + height / 2.0f,
                                layout::kScoringPlaneFrontZ + layout::kScoringPlaneDepth / 2.0f});
  // Side by side boxes rather than one: a ray meets a box of this length only roughly.
  const int tiles = static_cast<int>(std::ceil(width / layout::kScoringPlaneTileWidth));
  const float tile = width / static_cast<float>(tiles);
  for (int i = 0; i < tiles; ++i) {
    const float centre = -width / 2.0f + (static_cast<float>(i) + 0.5f) * tile;
    Box(area.universalPlane, {tile, height, layout::kScoringPlaneDepth}, true, 0.0f, {centre, 0.0f, 0.0f});
  }
}

void BuildGoalkeepers(ft::Scene& scene, GoalArea& area) {
  area.goalkeeper = Object(scene, names::kGoalkeeper, layout::kGoalkeeperRest);
  area.goalkeeper->AddComponent<standins::SignalStandIn>()->consumedKeys = {
      std::string(keys::kResetGoalkeeper)};
  ft::Transform* keeper = &area.goalkeeper->transform();
  area.goalkeeperHurling = Object(scene, names::kGoalkeeperHurling, layout::kGoalkeeperRest, keeper);
  area.goalkeeperFootball = Object(scene, names::kGoalkeeperFootball, layout::kGoalkeeperRest, keeper);

  // Collision boxes, in the keeper's own axes (it faces the ball): the hurling keeper saves with
  // body and hurley, the football keeper with body and hands.
  auto box = [&](std::string_view name, ft::GameObject* owner, Vector3 centre, Vector3 size) {
    ft::GameObject* o = scene.CreateObject(std::string(name), &owner->transform());
    o->transform().SetLocalPosition(centre);
    Box(o, size, false, tuning::kBallBounciness);
    return o;
  };
  area.boxGoalkeeper =
      box(names::kBoxGoalkeeper, area.goalkeeperHurling, layout::kKeeperBodyCentre, layout::kKeeperBodySize);
  area.boxHurley =
      box(names::kBoxHurley, area.goalkeeperHurling, layout::kKeeperHurleyCentre, layout::kKeeperHurleySize);
  area.boxGoalkeeperFootball = box(names::kBoxGoalkeeperFootball, area.goalkeeperFootball,
                                   layout::kKeeperBodyCentre, layout::kKeeperBodySize);
  area.boxLeftHand = box(names::kBoxLeftHand, area.goalkeeperFootball, layout::kKeeperLeftHandCentre,
                         layout::kKeeperHandSize);
  area.boxRightHand = box(names::kBoxRightHand, area.goalkeeperFootball, layout::kKeeperRightHandCentre,
                          layout::kKeeperHandSize);
}

void BuildUmpires(ft::Scene& scene) {
  struct UmpireSpec {
    std::string_view name;
    Vector3 rest;
    std::string_view resetKey;
  };
  const UmpireSpec umpires[] = {{names::kUmpireLeft, layout::kUmpireLeftRest, keys::kResetUmpireLeft},
                                {names::kUmpireRight, layout::kUmpireRightRest, keys::kResetUmpireRight}};
  for (const UmpireSpec& u : umpires) {
    ft::GameObject* o = Object(scene, u.name, u.rest);
    o->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // facing the pitch
    o->AddComponent<standins::SignalStandIn>()->consumedKeys = {std::string(u.resetKey)};
  }
}

}  // namespace

GoalArea BuildGoalArea(ft::Scene& scene) {
  GoalArea area;
  BuildGroundAndPlane(scene, area);
  BuildGoal(scene, area);
  BuildNet(scene, area);
  area.timeLimit = Object(scene, names::kTimeLimit, layout::kTimeLimitCentre);
  Box(area.timeLimit, layout::kTimeLimitSize, true);
  BuildGoalkeepers(scene, area);
  BuildUmpires(scene);
  return area;
}

}  // namespace game

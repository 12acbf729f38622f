#include "game/scenes/GoalArea.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "game/assets/Catalogue.h"
#include "game/assets/Counties.h"
#include "game/assets/CountyTextures.h"
#include "game/assets/Figure.h"
#include "game/assets/Visuals.h"
#include "game/core/GameSignals.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/officials/Umpire_Left.h"
#include "game/officials/Umpire_Right.h"
#include "game/officials/scriptGoalkeeper.h"
#include "game/officials/scriptUmpireFlagLeft.h"
#include "game/officials/scriptUmpireFlagRight.h"
#include "game/officials/script_flag.h"
#include "game/officials/script_umpire_flag_right.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/GameSceneTuning.h"
#include "game/scenes/GoalLineReach.h"
#include "game/scenes/KeeperClips.h"
#include "game/scenes/KeeperFigure.h"
#include "game/scenes/OfficialClips.h"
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
  // The keeper's marker, in a frame fixed to the goal whose scale draws the save bands.
  ft::GameObject* frame = Object(scene, names::kSliotarLocationFrame, layout::kSliotarLocationFrame);
  frame->transform().SetLocalScale(layout::kSliotarLocationScale);
  area.sliotarLocation =
      Object(scene, names::kSliotarLocation, layout::kSliotarLocationFrame, &frame->transform());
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

// One keeper: its animator, save choice and reach volume on its object; under its dive pivot the
// figure with its collision boxes (in the keeper's own axes: it faces the ball, so they stand in
// front of the line), moved by the save clips.
KeeperFigure Keeper(ft::Scene& scene, std::string_view name, ft::Transform* parent, ft::GameObject* marker,
                    bool hurling, ft::GameObject*& keeperOut) {
  ft::GameObject* keeper = Object(scene, name, layout::kGoalkeeperRest, parent);
  keeper->AddComponent<ft::Animator>()->controller = GoalkeeperController();
  Box(keeper, layout::kKeeperReachSize, true, 0.0f, layout::kKeeperReachCentre);
  keeper->AddComponent<scriptGoalkeeper>()->sliotarLocationObject = marker;
  ft::GameObject* pivot = scene.CreateObject(std::string(kKeeperDivePivot), &keeper->transform());
  keeperOut = keeper;
  const Vector3 at(0.0f, 0.0f, layout::kKeeperFigureZ);
  // The hurling keeper saves with body and hurley, the football keeper with body and hands.
  if (hurling) return BuildKeeperFigure(*pivot, true, at, names::kBoxGoalkeeper);
  return BuildKeeperFigure(*pivot, false, at, names::kBoxGoalkeeperFootball, names::kBoxLeftHand,
                           names::kBoxRightHand);
}

void BuildGoalkeepers(ft::Scene& scene, GoalArea& area) {
  area.goalkeeper = Object(scene, names::kGoalkeeper, layout::kGoalkeeperRest);
  ft::Transform* keeper = &area.goalkeeper->transform();
  const KeeperFigure hurling =
      Keeper(scene, names::kGoalkeeperHurling, keeper, area.sliotarLocation, true, area.goalkeeperHurling);
  const KeeperFigure football =
      Keeper(scene, names::kGoalkeeperFootball, keeper, area.sliotarLocation, false, area.goalkeeperFootball);
  area.boxGoalkeeper = hurling.body;
  area.boxHurley = hurling.hurley;
  area.boxGoalkeeperFootball = football.body;
  area.boxLeftHand = football.leftHand;
  area.boxRightHand = football.rightHand;
}

// The umpires with their figures and animators, and their hand flags resting on stands beside
// them. The point flag's components come before the right umpire's: the flag reads the new ball's
// reset before the umpire takes it.
void BuildUmpires(ft::Scene& scene, GoalArea& area) {
  struct UmpireSpec {
    std::string_view name;
    Vector3 rest;
    bool goalFlag;
  };
  const UmpireSpec umpires[] = {{names::kUmpireLeft, layout::kUmpireLeftRest, true},
                                {names::kUmpireRight, layout::kUmpireRightRest, false}};
  for (const UmpireSpec& u : umpires) {
    ft::GameObject* o = Object(scene, u.name, u.rest);
    o->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // facing the pitch
    ft::GameObject* figure = assets::MakeUmpireVisual(*o);
    o->AddComponent<ft::Animator>()->controller = UmpireController();

    ft::GameObject* stand = scene.CreateObject(std::string(u.name) + "_flag_rest", &o->transform());
    stand->transform().SetLocalPosition(layout::kFlagRestOnUmpire);
    ft::GameObject* flag = scene.CreateObject(u.goalFlag ? "goal_flag" : "point_flag", &stand->transform());
    flag->transform().SetLocalPosition(UmpireFlagBase::kRestPosition);
    flag->transform().SetLocalEulerAngles(UmpireFlagBase::kRestEuler);
    flag->transform().SetLocalScale(UmpireFlagBase::kRestScale);
    // The pose's scale is the original model's; the visual undoes it within the flag's own axes.
    ft::GameObject* look = scene.CreateObject("flag_look", &flag->transform());
    look->transform().SetLocalScale(Vector3(1.0f) / UmpireFlagBase::kRestScale);
    assets::MakeUmpireFlagVisual(*look, u.goalFlag);

    UmpireFlagBase* carry = nullptr;
    if (u.goalFlag) {
      carry = flag->AddComponent<scriptUmpireFlagLeft>();
      o->AddComponent<Umpire_Left>();
      area.umpireLeft = o;
    } else {
      flag->AddComponent<ft::Animator>()->controller = PointFlagController();
      flag->AddComponent<script_umpire_flag_right>();
      carry = flag->AddComponent<scriptUmpireFlagRight>();
      o->AddComponent<Umpire_Right>();
      area.umpireRight = o;
    }
    carry->objFlagOrigin = stand;
    ft::Transform* hand = figure->transform().Find(assets::kFigureRightHandPath);
    carry->objFlagHand = hand ? hand->gameObject() : nullptr;
    (u.goalFlag ? area.goalFlag : area.pointFlag) = carry;
  }
}

// The county flag on its mast, in the player's county's colours, blown by the wind.
void BuildCountyFlag(ft::Scene& scene, GoalArea& area) {
  ft::GameObject* mast = Object(scene, names::kCountyFlag, layout::kCountyFlagPosition);
  ft::GameObject* visual = assets::MakeCountyFlagVisual(*mast, signals::kCountyInt.Get());
  ft::Transform* cloth = visual->transform().Find("cloth");
  if (!cloth) return;
  auto* flag = cloth->gameObject()->AddComponent<script_flag>();
  for (const assets::County& county : assets::Counties())
    flag->flagTextureArray.push_back(assets::Texture("flag_" + std::string(county.id)));
  area.countyFlag = flag;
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
  BuildUmpires(scene, area);
  BuildCountyFlag(scene, area);
  return area;
}

}  // namespace game

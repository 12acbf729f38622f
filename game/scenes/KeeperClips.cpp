#include "game/scenes/KeeperClips.h"

#include <cmath>
#include <string>

#include "game/scenes/GameSceneLayout.h"

namespace game {

namespace {

using Column = scriptGoalkeeper::Column;
using Row = scriptGoalkeeper::Row;
using ft::Vector3;

constexpr float kDegrees = 3.14159265f / 180.0f;
constexpr std::string_view kStanding = "standing";

// Per column: the body's middle across the goal, and its lean. Per row: its height (the low row has
// poses of its own, below); the centre column stands upright and jumps for a high ball.
struct ColumnPose {
  float across;
  float lean;
};
constexpr ColumnPose kColumnPoses[scriptGoalkeeper::kColumns] = {
    {-1.85f, -70.0f}, {-1.37f, -40.0f}, {0.2f, 0.0f}, {1.57f, 40.0f}, {1.85f, 70.0f}};
constexpr float kRowHeights[scriptGoalkeeper::kRows] = {0.3f, 1.05f, 1.95f};
// The low dives lie along the grass, the far ones head down into the corner, each just high enough
// that nothing of the keeper (boxes, limbs, hurley) goes into the ground: a ball lying there is
// struck by the boxes rather than pinned beneath them. The left dives lie higher, over the hurling
// keeper's hurley, which is then underneath. (The centre column stands upright in every row.)
constexpr SavePose kLowPoses[scriptGoalkeeper::kColumns] = {{-1.85f, 0.65f, -100.0f},
                                                            {-1.37f, 0.672f, -70.0f},
                                                            {0.2f, 0.0f, 0.0f},
                                                            {1.57f, 0.577f, 70.0f},
                                                            {1.85f, 0.59f, 100.0f}};
constexpr float kCentreJump = 0.45f;  // the upright keeper's rise for a high ball

std::shared_ptr<ft::AnimationClip> PoseClip(std::string name, Vector3 position, float roll, float length) {
  auto clip = std::make_shared<ft::AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->curves.push_back({std::string(kKeeperDivePivot),
                          {{0.0f, Vector3(0.0f)}, {length, position}},
                          {{0.0f, Vector3(0.0f)}, {length, Vector3(0.0f, 0.0f, roll)}},
                          {}});
  return clip;
}

}  // namespace

SavePose SavePoseFor(Column column, Row row) {
  const ColumnPose& c = kColumnPoses[static_cast<int>(column)];
  const float body = layout::kKeeperBodyCentre.y;
  if (c.lean == 0.0f) return {c.across, row == Row::High ? body + kCentreJump : body, 0.0f};
  if (row == Row::Low) return kLowPoses[static_cast<int>(column)];
  return {c.across, kRowHeights[static_cast<int>(row)], c.lean};
}

std::shared_ptr<ft::AnimatorController> GoalkeeperController() {
  auto controller = std::make_shared<ft::AnimatorController>();
  const std::string saving(scriptGoalkeeper::kSavingParameter);
  controller->states.push_back(
      {std::string(kStanding), PoseClip("keeper_stand", Vector3(0.0f), 0.0f, 0.01f)});
  controller->defaultState = std::string(kStanding);
  controller->transitions.push_back({"", std::string(kStanding), {{saving, ft::ConditionMode::Equals, 0}}});
  for (int r = 0; r < scriptGoalkeeper::kRows; ++r) {
    for (int c = 0; c < scriptGoalkeeper::kColumns; ++c) {
      const auto column = static_cast<Column>(c);
      const auto row = static_cast<Row>(r);
      const std::string zone(scriptGoalkeeper::ZoneParameter(column, row));
      // The keeper faces the pitch, so the goal's right is its own -x. Leaning turns the pivot (at
      // its feet) about the forward axis: the pivot moves so that the body's middle lands on the pose.
      const SavePose p = SavePoseFor(column, row);
      const float roll = p.lean * kDegrees;
      const float body = layout::kKeeperBodyCentre.y;
      const Vector3 pivot(-p.across + body * std::sin(roll), p.up - body * std::cos(roll), 0.0f);
      controller->states.push_back(
          {"save_" + zone, PoseClip("keeper_" + zone, pivot, p.lean, kKeeperDiveTime)});
      controller->transitions.push_back(
          {"", "save_" + zone, {{zone, ft::ConditionMode::If, 0}, {saving, ft::ConditionMode::Equals, 1}}});
    }
  }
  return controller;
}

}  // namespace game

#include "game/scenes/KeeperClips.h"

#include <cmath>
#include <string>

#include "game/scenes/GameSceneLayout.h"

namespace game {

namespace {

using Column = scriptGoalkeeper::Column;
using Row = scriptGoalkeeper::Row;
using assets::SideAngles;
using ft::Vector3;

constexpr float kDegrees = 3.14159265f / 180.0f;
constexpr std::string_view kStanding = "standing";
constexpr std::string_view kFigure = "figure";

// Per column: the figure's middle across the goal, and its lean. Per row: its height (a dive along
// the grass lies with the lower arm's outside on it); the centre column stands upright, jumps for a
// high ball and drops into the splits for a low one.
struct ColumnPose {
  float across;
  float lean;
};
constexpr ColumnPose kColumnPoses[scriptGoalkeeper::kColumns] = {
    {-1.85f, -70.0f}, {-1.37f, -40.0f}, {0.2f, 0.0f}, {1.57f, 40.0f}, {1.85f, 70.0f}};
constexpr float kRowHeights[scriptGoalkeeper::kRows] = {0.3f, 1.05f, 1.95f};
constexpr float kCentreJump = 0.45f;  // the upright keeper's rise for a high ball

// A full-length dive (every far save, and the near saves along the grass) lies on its side,
// stretched along the goal line: the lower arm straight past the head, the upper arm reaching over
// to meet it, the legs a little apart, the hurley turned out towards the ball. Along the grass the
// lower arm and leg lie on it, so that from the boots to the fingertips something drawn lies within
// a ball's height of the grass, and nothing goes into it.
constexpr SideAngles kLowerSide{188, 0, 0, 10, 8, 15};
constexpr SideAngles kUpperSide{203, 0, 0, 10, 3, 25};
// Off the grass both arms reach over, the hands crossing past the head, so that no ball slips
// between them.
constexpr SideAngles kReachingSide{208, 0, 0, 10, 3, 25};
constexpr float kHurleyTurnedOut = -90.0f;
// The middles of the full-length dives across the goal: the far dives' fingertips end 2.9 m from the
// centre along the grass (2.83 m off it), 0.3 m inside the posts.
constexpr float kFarDiveAcross = 1.78f;
constexpr float kNearGrassDiveAcross = 1.3f;
// A low ball at the upright keeper: it drops into the splits in the middle of the column, its legs
// along the grass to either side and its arms out, so that from boot to boot (the column's width)
// something lies within a grass ball's height of the grass; the middle of the figure then stands
// this high.
constexpr SideAngles kSplits{60, 25, 40, 0, 80, 0};
constexpr float kSplitsMiddle = 0.305f;

std::string LimbPath(std::string_view figurePath) {
  return std::string(kKeeperDivePivot) + "/" + std::string(kFigure) + "/" + std::string(figurePath);
}
const std::string kHurleyPath = std::string(assets::kFigureRightHandPath) + "/Hurley";

// The clip from standing (pivot at rest, the ready stance) to `position` and `roll` of the pivot
// and the joint angles of `pose`.
std::shared_ptr<ft::AnimationClip> PoseClip(std::string name, Vector3 position, float roll,
                                            const SavePose& pose, float length) {
  auto clip = std::make_shared<ft::AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->curves.push_back({std::string(kKeeperDivePivot),
                          {{0.0f, Vector3(0.0f)}, {length, position}},
                          {{0.0f, Vector3(0.0f)}, {length, Vector3(0.0f, 0.0f, roll)}},
                          {}});
  const SideAngles ready = assets::StanceAngles(assets::Stance::Ready);
  const auto from = assets::LimbTurns(ready, ready);
  const auto to = assets::LimbTurns(pose.left, pose.right);
  for (int i = 0; i < assets::kLimbTurns; ++i)
    clip->curves.push_back({LimbPath(to[i].path), {}, {{0.0f, from[i].euler}, {length, to[i].euler}}, {}});
  clip->curves.push_back({LimbPath(kHurleyPath),
                          {},
                          {{0.0f, Vector3(0.0f)}, {length, Vector3(pose.hurleyTurn, 0.0f, 0.0f)}},
                          {}});
  return clip;
}

}  // namespace

SavePose SavePoseFor(Column column, Row row) {
  const SideAngles ready = assets::StanceAngles(assets::Stance::Ready);
  const ColumnPose& c = kColumnPoses[static_cast<int>(column)];
  const float middle = layout::kKeeperMiddleHeight;
  if (c.lean == 0.0f) {
    if (row == Row::Low) return {c.across, kSplitsMiddle, 0.0f, kSplits, kSplits, 0.0f};
    return {c.across, row == Row::High ? middle + kCentreJump : middle, 0.0f, ready, ready, 0.0f};
  }
  const bool far = column == Column::LeftFar || column == Column::RightFar;
  if (!far && row != Row::Low)
    return {c.across, kRowHeights[static_cast<int>(row)], c.lean, ready, ready, 0.0f};
  // Diving right the keeper lies on its left side.
  const bool right = c.lean > 0.0f;
  const float across = far ? kFarDiveAcross : kNearGrassDiveAcross;
  const SideAngles& lower = row == Row::Low ? kLowerSide : kReachingSide;
  const SideAngles& upper = row == Row::Low ? kUpperSide : kReachingSide;
  const SideAngles& left = right ? lower : upper;
  const SideAngles& rightSide = right ? upper : lower;
  return {
      right ? across : -across, kRowHeights[static_cast<int>(row)], right ? 90.0f : -90.0f, left, rightSide,
      kHurleyTurnedOut};
}

std::shared_ptr<ft::AnimatorController> GoalkeeperController() {
  auto controller = std::make_shared<ft::AnimatorController>();
  const std::string saving(scriptGoalkeeper::kSavingParameter);
  const SideAngles ready = assets::StanceAngles(assets::Stance::Ready);
  controller->states.push_back(
      {std::string(kStanding),
       PoseClip("keeper_stand", Vector3(0.0f), 0.0f, SavePose{0.0f, 0.0f, 0.0f, ready, ready, 0.0f}, 0.01f)});
  controller->defaultState = std::string(kStanding);
  controller->transitions.push_back({"", std::string(kStanding), {{saving, ft::ConditionMode::Equals, 0}}});
  for (int r = 0; r < scriptGoalkeeper::kRows; ++r) {
    for (int c = 0; c < scriptGoalkeeper::kColumns; ++c) {
      const auto column = static_cast<Column>(c);
      const auto row = static_cast<Row>(r);
      const std::string zone(scriptGoalkeeper::ZoneParameter(column, row));
      // The keeper faces the pitch, so the goal's right is its own -x. Leaning turns the pivot (at
      // its feet) about the forward axis: the pivot moves so that the figure's middle lands on the pose.
      const SavePose p = SavePoseFor(column, row);
      const float roll = p.lean * kDegrees;
      const float middle = layout::kKeeperMiddleHeight;
      const Vector3 pivot(-p.across + middle * std::sin(roll), p.up - middle * std::cos(roll), 0.0f);
      controller->states.push_back(
          {"save_" + zone, PoseClip("keeper_" + zone, pivot, p.lean, p, kKeeperDiveTime)});
      controller->transitions.push_back(
          {std::string(kStanding),
           "save_" + zone,
           {{zone, ft::ConditionMode::If, 0}, {saving, ft::ConditionMode::Equals, 1}}});
    }
  }
  return controller;
}

}  // namespace game

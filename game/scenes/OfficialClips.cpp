/*
 * Builds in code the animation clips and state machines for the umpires and the point flag. Clip
 * wraps rotation keys for named parts, and each controller pairs its clips with states chosen by
 * the integer kUmpireAnimParameter. Both controllers use that one parameter, but with their own
 * values.
 */
#include "game/scenes/OfficialClips.h"

#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "game/officials/UmpireBase.h"

namespace game {

namespace {

using ft::Vector3;

// Paths to the turning parts. They must match the figure's object names, as the curves find their
// parts by path.
constexpr const char* kRightArm = "figure/Hips/Torso/UpperArmR";
constexpr const char* kLeftArm = "figure/Hips/Torso/UpperArmL";
constexpr const char* kHead = "figure/Hips/Torso/Head";

// The rotation keys of one part: times in seconds, angles in degrees.
struct Turn {
  const char* path;
  std::vector<ft::Keyframe> euler;
};

// Only the rotation keys are filled in; the curve's other channels stay empty. The turns are taken
// by value so that their keys can be moved into the clip.
std::shared_ptr<ft::AnimationClip> Clip(std::string name, float length, bool loop, std::vector<Turn> turns) {
  auto clip = std::make_shared<ft::AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->loop = loop;
  for (Turn& t : turns) clip->curves.push_back({t.path, {}, std::move(t.euler), {}});
  return clip;
}

// Every part an umpire's clips turn, at rest: entering the standing state puts them all back.
std::shared_ptr<ft::AnimationClip> Standing() {
  const std::vector<ft::Keyframe> rest{{0.0f, Vector3(0.0f)}};
  return Clip("umpire_standing", 0.01f, false, {{kRightArm, rest}, {kLeftArm, rest}, {kHead, rest}});
}

}  // namespace

std::shared_ptr<ft::AnimatorController> UmpireController() {
  auto controller = std::make_shared<ft::AnimatorController>();
  // The first and last keys are equal, so the loop repeats without a jump. The left arm mirrors
  // the right by negating the angle.
  const auto wide = Clip("umpire_wide", 0.8f, true,
                         {{kRightArm, {{0.0f, {0, 0, 100}}, {0.4f, {0, 0, 40}}, {0.8f, {0, 0, 100}}}},
                          {kLeftArm, {{0.0f, {0, 0, -100}}, {0.4f, {0, 0, -40}}, {0.8f, {0, 0, -100}}}}});
  // Plays once, so the arm goes up without swinging back to the start.
  const auto point =
      Clip("umpire_point", 0.3f, false, {{kRightArm, {{0.0f, Vector3(0.0f)}, {0.3f, {0, 0, 175}}}}});
  const auto goal = Clip("umpire_goal", 0.6f, true,
                         {{kRightArm, {{0.0f, {-95, 0, 0}}, {0.3f, {-95, 0, 25}}, {0.6f, {-95, 0, 0}}}}});
  const auto nod = Clip("umpire_nod", 0.5f, true,
                        {{kHead, {{0.0f, Vector3(0.0f)}, {0.25f, {18, 0, 0}}, {0.5f, Vector3(0.0f)}}}});
  struct State {
    UmpireSignal signal;
    std::shared_ptr<ft::AnimationClip> clip;
  };
  // Left and right signals share a clip, for the wide as for the nod.
  const State states[] = {{UmpireSignal::Standing, Standing()}, {UmpireSignal::WideRight, wide},
                          {UmpireSignal::Point, point},         {UmpireSignal::Goal, goal},
                          {UmpireSignal::NodLeft, nod},         {UmpireSignal::NodRight, nod},
                          {UmpireSignal::WideLeft, wide}};
  for (const State& s : states) {
    // The signal's number serves as both state name and condition value, so the default "signal_0"
    // needs a signal numbered 0. Transitions name no source state, which takes seven entries
    // instead of one for each pair.
    const int value = static_cast<int>(s.signal);
    const std::string name = "signal_" + std::to_string(value);
    controller->states.push_back({name, s.clip});
    controller->transitions.push_back({"", name, {{kUmpireAnimParameter, ft::ConditionMode::Equals, value}}});
  }
  controller->defaultState = "signal_0";
  return controller;
}

std::shared_ptr<ft::AnimatorController> PointFlagController() {
  auto controller = std::make_shared<ft::AnimatorController>();
  // Resting keys for the same cloth that the wave turns, so returning to still straightens it.
  const std::vector<ft::Keyframe> still{{0.0f, Vector3(0.0f)}};
  controller->states.push_back(
      {"still", Clip("point_flag_still", 0.01f, false, {{"flag_visual/cloth", still}})});
  controller->states.push_back(
      {"waving",
       Clip("point_flag_wave", 0.5f, true,
            {{"flag_visual/cloth", {{0.0f, Vector3(0.0f)}, {0.25f, {0, 25, 0}}, {0.5f, Vector3(0.0f)}}}})});
  controller->transitions.push_back({"", "waving", {{kUmpireAnimParameter, ft::ConditionMode::Equals, 1}}});
  controller->transitions.push_back({"", "still", {{kUmpireAnimParameter, ft::ConditionMode::Equals, 0}}});
  controller->defaultState = "still";
  return controller;
}

}  // namespace game

#pragma once
// Simple articulated people (goalkeeper, umpires): capsule limbs and torso as child objects with
// their pivots at the joints, so that clips can turn "UpperArmL" about the shoulder and so on.
//
// Hierarchy (names in figure_parts), the root standing on its local y = 0 facing local +z:
//   root
//     Hips (shorts or trousers)                     pivot at the hips
//       ThighL, ThighR -> ShinL, ShinR -> FootL, FootR
//     Torso (jersey or coat)                        pivot at the waist
//       Head (with Hair, and Helmet or Hat)
//       UpperArmL, UpperArmR -> ForearmL, ForearmR -> HandL, HandR (empty anchors at the palms)
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/assets/Palette.h"

namespace game::assets {

namespace figure_parts {
inline constexpr const char* kHips = "Hips";
inline constexpr const char* kTorso = "Torso";
inline constexpr const char* kHead = "Head";
inline constexpr const char* kUpperArmL = "UpperArmL";
inline constexpr const char* kUpperArmR = "UpperArmR";
inline constexpr const char* kForearmL = "ForearmL";
inline constexpr const char* kForearmR = "ForearmR";
inline constexpr const char* kHandL = "HandL";
inline constexpr const char* kHandR = "HandR";
inline constexpr const char* kThighL = "ThighL";
inline constexpr const char* kThighR = "ThighR";
inline constexpr const char* kShinL = "ShinL";
inline constexpr const char* kShinR = "ShinR";
}  // namespace figure_parts
// The right hand's anchor, as a path from the figure's root.
inline constexpr const char* kFigureRightHandPath = "Hips/Torso/UpperArmR/ForearmR/HandR";

struct Kit {
  glm::vec4 jersey{1.0f};
  glm::vec4 sleeves{1.0f};  // and the goalkeeper's gloves
  glm::vec4 shorts{1.0f};
  glm::vec4 socks{1.0f};
  glm::vec4 skin = palette::kSkin;
  glm::vec4 hair = palette::kHair;
  glm::vec4 boots = palette::kBoot;
  bool helmet = false;  // hurling helmet with its face guard
  glm::vec4 helmetColour{0.1f, 0.1f, 0.12f, 1.0f};
  bool coat = false;  // a long coat from the shoulders to the knees
  bool hat = false;   // a flat cap
};

// A goalkeeper's kit: a bright jersey that stands out from the posts and the crowd; helmet in hurling.
Kit KeeperKit(bool hurling);
// The umpires' white coats over dark trousers, with caps.
Kit UmpireKit();

enum class Stance { Standing, Ready };  // Ready: knees bent, arms spread (a goalkeeper waiting)

// The joint angles of one side of a figure, in degrees: the arm turned out from the body and forward
// at the shoulder (out 180 is straight up beside the head), the elbow, the thigh forward and out at
// the hip, the knee. The other side mirrors them.
struct SideAngles {
  float shoulderOut, shoulderForward, elbow, hipForward, hipOut, knee;
};
SideAngles StanceAngles(Stance stance);
// Where a limb turns: its path from the figure's root and its local Euler angles.
struct LimbTurn {
  const char* path;
  glm::vec3 euler;
};
inline constexpr int kLimbTurns = 10;
// The turns of both arms and legs for the figure's left and right sides; each boot turns back
// against its knee and hip, so that it stays flat.
std::array<LimbTurn, kLimbTurns> LimbTurns(const SideAngles& left, const SideAngles& right);

// Adds the figure's parts as children of `root` (whose transform stays as it is).
void BuildFigure(ft::GameObject& root, const Kit& kit, Stance stance = Stance::Standing);
// Adds a hurley ("Hurley", grip at its origin, hanging down) under `holder`, by default the
// figure's right hand; returns its object, or null when the figure has no right hand.
ft::GameObject* GiveHurley(ft::GameObject& figureRoot);
ft::GameObject* HangHurley(ft::GameObject& holder, glm::vec3 grip);

}  // namespace game::assets

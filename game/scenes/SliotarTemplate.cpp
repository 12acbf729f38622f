/*
 * Builds a complete ball each time the returned template is run: a root for physics and game
 * logic, and a spinning child that holds the visuals. MakeSliotarTemplate keeps a copy of the
 * wiring, and BuildSliotar uses it to fill the ball component's references and the raycast's
 * plane. The order inside the build matters: physics parts, then visuals, then the components that
 * refer to them. All balls share one spin clip.
 */
#include "game/scenes/SliotarTemplate.h"

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/assets/Visuals.h"
#include "game/core/GameSignals.h"
#include "game/core/SceneNames.h"
#include "game/scenes/GameSceneTuning.h"
#include "game/shot/DontGoThroughThings.h"
#include "game/shot/script_sliotar.h"
#include "game/shot/script_sliotar_raycast.h"
#include "game/shot/scriptsliotarvelocity.h"

namespace game {

namespace {

// Backspin: the spinning child turns once backwards about its own x axis per period.
std::shared_ptr<ft::AnimationClip> RotateClip() {
  // Built on the first call and kept until the program ends; since every ball is given this same
  // clip, a change to it would show on all of them.
  static const auto clip = [] {
    auto c = std::make_shared<ft::AnimationClip>();
    c->name = std::string(names::kRotateSliotarClip);
    c->length = tuning::kSpinPeriod;
    c->loop = true;
    ft::AnimationCurveSet spin;
    // 0 and -360 degrees are the same pose, so the loop restarts without a visible jump.
    spin.euler = {{0.0f, {0.0f, 0.0f, 0.0f}}, {tuning::kSpinPeriod, {-360.0f, 0.0f, 0.0f}}};
    c->curves.push_back(std::move(spin));
    return c;
  }();
  return clip;
}

ft::GameObject* Visual(ft::Scene& scene, std::string_view name, ft::Transform* parent) {
  ft::GameObject* v = scene.CreateObject(std::string(name), parent);
  v->SetActive(false);  // the ball shows its sport's visuals at its set-up
  return v;
}

ft::GameObject* BuildSliotar(ft::Scene& scene, const SliotarWiring& wiring) {
  // Read anew for each ball, so both the mass and the collider radius follow the sport set at that
  // moment.
  const bool hurling = IsHurling(signals::kHurlingOrFootball.Get());
  ft::GameObject* ball = scene.CreateObject(std::string(names::kSliotar));
  ball->tag = std::string(names::tags::kSliotar);
  ball->transform().SetLocalScale(ft::Vector3(tuning::kBallScale));

  // Physics first: the ball component finds these when it is created.
  auto* body = ball->AddComponent<ft::Rigidbody>();
  body->mass = hurling ? tuning::kHurlingMass : tuning::kFootballMass;
  body->drag = tuning::kBallDrag;
  body->angularDrag = tuning::kBallAngularDrag;
  body->useGravity = true;
  auto* sphere = ball->AddComponent<ft::SphereCollider>();
  sphere->radius = hurling ? tuning::kHurlingRadius : tuning::kFootballRadius;
  sphere->bounciness = tuning::kBallBounciness;
  sphere->friction = tuning::kBallFriction;
  ball->AddComponent<ft::ConstantForce>();

  // Turning a child instead of the root keeps the animation off the transform that the rigid body
  // moves.
  ft::GameObject* spin = scene.CreateObject(std::string(names::kSliotarSpin), &ball->transform());
  auto* animation = spin->AddComponent<ft::Animation>();
  animation->playAutomatically = false;  // it spins from the lift on
  animation->AddClip(RotateClip());
  ft::GameObject* visual1 = Visual(scene, names::kSliotarVisual1, &spin->transform());
  ft::GameObject* visual2 = Visual(scene, names::kSliotarVisual2, &spin->transform());
  ft::GameObject* football = Visual(scene, names::kFootballVisual, &spin->transform());
  assets::MakeSliotarVisual(*visual1, tuning::kHurlingRadius);
  assets::MakeSliotarSeamVisual(*visual2, tuning::kHurlingRadius);
  assets::MakeFootballVisual(*football, tuning::kFootballRadius);

  auto* sliotar = ball->AddComponent<script_sliotar>();
  sliotar->planeScript = wiring.planePitch;
  sliotar->generatedGoalPosts = wiring.goalPosts;
  sliotar->gameManagerScript = wiring.gameManager;
  sliotar->hurleyScript = wiring.hurley;
  sliotar->bootScript = wiring.boot;
  // The order is sliotar, its seam, football, so the first two belong to hurling and the last to
  // football.
  sliotar->gameSphereObjects = {visual1, visual2, football};
  sliotar->shootAngle = 0.0f;  // the ball keeps the strike's yaw after the strike
  ball->AddComponent<script_sliotar_raycast>()->UniversalPlane = wiring.universalPlane;
  ball->AddComponent<scriptsliotarvelocity>();
  ball->AddComponent<DontGoThroughThings>();
  return ball;
}

}  // namespace

// The lambda captures the wiring by value, so the caller's struct may go out of scope before the
// first ball is made.
ft::Template MakeSliotarTemplate(const SliotarWiring& wiring) {
  return [wiring](ft::Scene& scene) { return BuildSliotar(scene, wiring); };
}

}  // namespace game

#include "game/scenes/KeeperFigure.h"

#include <limits>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/assets/Catalogue.h"
#include "game/assets/Figure.h"
#include "game/assets/PropMeshes.h"
#include "game/assets/Visuals.h"
#include "game/core/SceneNames.h"
#include "game/officials/script_hurley_sound.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/GameSceneTuning.h"

namespace game {

namespace {

using ft::Vector3;

// The drawn parts that get a box, by path from the figure's root.
constexpr const char* kTorso = "Hips/Torso";
constexpr const char* kPalmL = "Hips/Torso/UpperArmL/ForearmL/HandL/Palm";
constexpr const char* kPalmR = "Hips/Torso/UpperArmR/ForearmR/HandR/Palm";
constexpr const char* kBoxedParts[] = {"Hips",
                                       kTorso,
                                       "Hips/Torso/Head",
                                       "Hips/ThighL",
                                       "Hips/ThighR",
                                       "Hips/ThighL/ShinL",
                                       "Hips/ThighR/ShinR",
                                       "Hips/ThighL/ShinL/FootL",
                                       "Hips/ThighR/ShinR/FootR",
                                       "Hips/Torso/UpperArmL",
                                       "Hips/Torso/UpperArmR",
                                       "Hips/Torso/UpperArmL/ForearmL",
                                       "Hips/Torso/UpperArmR/ForearmR",
                                       kPalmL,
                                       kPalmR};

struct Bounds {
  Vector3 lo{std::numeric_limits<float>::max()};
  Vector3 hi{-std::numeric_limits<float>::max()};
  bool empty() const { return lo.x > hi.x; }
};

// The bounds of the meshes drawn on `part` and under it, in `part`'s frame, of the vertices from
// `bottom` to `top` in its height.
Bounds DrawnBounds(const ft::GameObject& part, float bottom = -1e9f, float top = 1e9f) {
  Bounds b;
  const glm::mat4 toPart = part.transform().worldToLocalMatrix();
  for (const ft::MeshRenderer* r : part.GetComponentsInChildren<ft::MeshRenderer>()) {
    if (!r->mesh) continue;
    const glm::mat4 m = toPart * r->transform().localToWorldMatrix();
    for (const glm::vec3& v : r->mesh->positions) {
      const Vector3 p(m * glm::vec4(v, 1.0f));
      if (p.y < bottom || p.y > top) continue;
      b.lo = glm::min(b.lo, p);
      b.hi = glm::max(b.hi, p);
    }
  }
  return b;
}

// A solid box on its own child of `part`, fitted to `b`.
ft::GameObject* FittedBox(ft::GameObject& part, std::string name, const Bounds& b) {
  ft::GameObject* o = part.scene().CreateObject(std::move(name), &part.transform());
  auto* box = o->AddComponent<ft::BoxCollider>();
  box->center = (b.lo + b.hi) * 0.5f;
  box->size = b.hi - b.lo;
  box->bounciness = tuning::kBallBounciness;
  return o;
}

// The part's own mesh only (not the parts it holds): the renderer on the part itself.
Bounds OwnBounds(const ft::GameObject& part) {
  Bounds b;
  if (const auto* r = part.GetComponent<ft::MeshRenderer>(); r && r->mesh)
    for (const glm::vec3& v : r->mesh->positions) {
      b.lo = glm::min(b.lo, Vector3(v));
      b.hi = glm::max(b.hi, Vector3(v));
    }
  return b;
}

std::string LastName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The hurley's boxes: its handle, and the bas with the save sound's trigger around the whole hurley.
ft::GameObject* HurleyBoxes(ft::GameObject& hurley) {
  const float basTop = assets::kHurleyBasTopY;
  ft::GameObject* bas = FittedBox(hurley, std::string(names::kBoxHurley), DrawnBounds(hurley, -1e9f, basTop));
  FittedBox(*bas, "box_hurley_handle", DrawnBounds(hurley, basTop, 1e9f));
  const Bounds whole = DrawnBounds(hurley);
  auto* trigger = bas->AddComponent<ft::BoxCollider>();
  trigger->center = (whole.lo + whole.hi) * 0.5f;
  trigger->size = whole.hi - whole.lo + Vector3(2.0f * layout::kPostTriggerMargin);
  trigger->isTrigger = true;
  bas->AddComponent<ft::AudioSource>()->clip = assets::Sound("puck");  // the save
  bas->AddComponent<script_hurley_sound>();
  return bas;
}

}  // namespace

KeeperFigure BuildKeeperFigure(ft::GameObject& pivot, bool hurling, Vector3 at, std::string_view bodyName,
                               std::string_view leftHandName, std::string_view rightHandName) {
  KeeperFigure k;
  k.figure = assets::MakeKeeperVisual(pivot, hurling);
  k.figure->transform().SetLocalPosition(at);
  ft::Transform& root = k.figure->transform();
  // One kinematic body carries every box, so the physics knows how they move within a step.
  auto* body = pivot.AddComponent<ft::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  for (const char* path : kBoxedParts) {
    ft::Transform* part = root.Find(path);
    if (!part) continue;
    const std::string_view p(path);
    std::string name = "box_" + LastName(p);
    if (p == kTorso) name = std::string(bodyName);
    if (p == kPalmL && !leftHandName.empty()) name = std::string(leftHandName);
    if (p == kPalmR && !rightHandName.empty()) name = std::string(rightHandName);
    ft::GameObject* box = FittedBox(*part->gameObject(), std::move(name), OwnBounds(*part->gameObject()));
    if (p == kTorso) k.body = box;
    if (p == kPalmL) k.leftHand = box;
    if (p == kPalmR) k.rightHand = box;
  }
  if (ft::Transform* hurley = root.Find(std::string(assets::kFigureRightHandPath) + "/Hurley"))
    k.hurley = HurleyBoxes(*hurley->gameObject());
  return k;
}

}  // namespace game

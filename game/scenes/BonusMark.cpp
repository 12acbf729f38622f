/*
 * Builds the bonus mark and the label that reports a bonus won. BonusMarkTemplate returns a
 * function that makes a fresh mark per call: a trigger sphere on the parent, a textured quad as
 * its child, and an animation and script_bonus beside the trigger. The clip finds the quad by
 * name, so the child's name and the curve's must stay the same.
 */
#include "game/scenes/BonusMark.h"

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/assets/Catalogue.h"
#include "game/core/SceneNames.h"
#include "game/scenes/GameUi.h"
#include "game/scenes/WiringCheck.h"
#include "game/shot/BonusDraw.h"
#include "game/shot/script_bonus.h"
#include "game/shot/script_bonus_text.h"

namespace game {

namespace {

// The quad is twice this on each side, 3 metres, so its corners reach outside the trigger sphere.
constexpr float kMarkRadius = 1.5f;  // metres: the trigger and the face

// A ball through the mark: the face swells and settles.
std::shared_ptr<ft::AnimationClip> HitClip() {
  auto clip = std::make_shared<ft::AnimationClip>();
  clip->name = std::string(names::kBonusMarkHitClip);
  clip->length = 0.6f;
  // The curve scales the face and not the mark itself, so the trigger keeps its size while the
  // face grows to 1.4 times, 4.2 metres, at 0.2 seconds. The last key falls on the clip's length
  // and returns the face to normal.
  clip->curves.push_back({std::string(names::kBonusMarkFace),
                          {},
                          {},
                          {{0.0f, ft::Vector3(1.0f)}, {0.2f, ft::Vector3(1.4f)}, {0.6f, ft::Vector3(1.0f)}}});
  return clip;
}

}  // namespace

ft::Template BonusMarkTemplate() {
  return [](ft::Scene& scene) {
    ft::GameObject* mark = scene.CreateObject(std::string(names::kBonusMark));
    mark->tag = std::string(names::tags::kBonusTag);
    auto* volume = mark->AddComponent<ft::SphereCollider>();
    volume->radius = kMarkRadius;
    volume->isTrigger = true;
    ft::GameObject* face = scene.CreateObject(std::string(names::kBonusMarkFace), &mark->transform());
    face->AddComponent<ft::MeshRenderer>(ft::Mesh::Quad(2.0f * kMarkRadius, 2.0f * kMarkRadius),
                                         assets::Material("bonus_1"));
    auto* animation = mark->AddComponent<ft::Animation>();
    // Without this the swelling could play as soon as a mark appears, before a ball has hit it.
    animation->playAutomatically = false;
    animation->AddClip(HitClip());
    auto* bonus = mark->AddComponent<script_bonus>();
    // The material's number in its name equals its array index, so entry 2 holds "bonus_2".
    for (int i = 0; i < kBonusMaterialCount; ++i)
      bonus->bonusMaterialArray[static_cast<size_t>(i)] = assets::Material("bonus_" + std::to_string(i));
    return mark;
  };
}

void AttachBonusText(const GameUi& ui, WiringCheck& check) {
  ft::Text* label = check.Need(ui.textBonus, "the bonus label");
  if (!label) return;
  label->gameObject()->AddComponent<script_bonus_text>()->objTextBonus = label->gameObject();
}

}  // namespace game

#include "game/shot/script_bonus.h"

#include "engine/anim/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameSignals.h"
#include "game/core/SceneNames.h"
#include "game/shot/BonusDraw.h"
#include "game/shot/script_sliotar.h"

namespace game {

void script_bonus::ResetStatics(uint32_t seed) {
  drawStream_.seed(seed);
}

void script_bonus::Start() {
  StartFunction();
}

void script_bonus::StartFunction() {
  granted_ = false;
  const int r = std::uniform_int_distribution<int>(0, 4)(drawStream_);
  const BonusChoice choice =
      DrawBonus(r, {signals::kSelectedGameMode.Get(), signals::kLivesRemaining.Get(),
                    IsHurling(signals::kHurlingOrFootball.Get()), signals::kThisIsMultiplayer.Get(),
                    signals::kExtraTimeBonusCanBeDisplayed.Get()});
  signals::kPotentialBonus.Set(choice.text);
  SelectMaterial(choice.material);
}

void script_bonus::SelectMaterial(int i) {
  if (i < 0 || i >= static_cast<int>(bonusMaterialArray.size())) return;
  if (auto* renderer = gameObject()->GetComponentInChildren<ft::MeshRenderer>(true))
    renderer->SetMaterial(bonusMaterialArray[static_cast<size_t>(i)]);
}

void script_bonus::Update() {
  if (signals::kRestartBonus.Take()) StartFunction();
}

void script_bonus::OnTriggerEnter(ft::Collider* other) {
  if (!other || !other->gameObject()->CompareTag(names::tags::kSliotar)) return;
  // The ball is dead whether or not the mark has paid already: its life timers stop once it reaches
  // the scoring plane, and remove it if its life runs out first.
  signals::kSliotarIsDead.Set(true);
  if (auto* ball = other->gameObject()->GetComponent<script_sliotar>()) ball->KilledByBonusMark();
  if (granted_) return;  // a ball entering again wins nothing more
  granted_ = true;
  if (auto* animation = gameObject()->GetComponent<ft::Animation>()) animation->Play();
  const std::string bonus = signals::kPotentialBonus.Get();
  signals::kBonusAchieved.Set(bonus);
  if (bonus == values::kBonusExtraLife) signals::kLifeCanBeAdded.Set(true);
}

}  // namespace game

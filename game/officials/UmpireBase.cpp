/*
 * Turns text signals into an animator integer, using a table supplied by the derived umpire. Each
 * frame handles the reset first, then the rules in table order.
 */
#include "game/officials/UmpireBase.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

namespace game {

ft::Animator* FindAnimatorIn(const ft::Component& component) {
  if (auto* a = component.gameObject()->GetComponent<ft::Animator>()) return a;
  return component.gameObject()->GetComponentInChildren<ft::Animator>();
}

void UmpireBase::Start() {
  anim = FindAnimatorIn(*this);
}

void UmpireBase::Update() {
  auto signal = [this](UmpireSignal s) {
    if (ft::Animator* a = anim.get()) a->SetInteger(kUmpireAnimParameter, static_cast<int>(s));
  };
  // Taken before the rules, so a signal arriving in the same frame replaces the standing pose.
  if (side_.reset->Take()) signal(UmpireSignal::Standing);
  for (const UmpireRule& rule : side_.rules) {
    if (!rule.key->Is(rule.value)) continue;
    // Clearing the key makes one signal act once; unmatched values stay for another reader.
    rule.key->Set(flags::kEmpty);
    if (rule.flag) rule.flag->Set(true);
    signal(rule.signal);
  }
}

}  // namespace game

#include "game/officials/script_umpire_flag_right.h"

#include "engine/anim/Animator.h"
#include "game/core/GameSignals.h"
#include "game/officials/UmpireBase.h"

namespace game {

void script_umpire_flag_right::Start() {
  anim = FindAnimatorIn(*this);
}

void script_umpire_flag_right::Update() {
  ft::Animator* a = anim.get();
  // The new ball's reset is taken by the right umpire; the flag reads it before (it is built first).
  if (signals::kResetUmpireRight.Get() && a) a->SetInteger(kUmpireAnimParameter, 0);
  if (signals::kFlagAction.Is(values::kFlagPoint)) {
    signals::kFlagAction.Set(flags::kEmpty);
    if (a) a->SetInteger(kUmpireAnimParameter, 1);
  }
}

}  // namespace game

#pragma once
// What the two umpires share: each drives its animator's "AnimPar" from the scoring plane's
// signals, in the order of its table, clearing only the signals it acts on, and stands again with
// every new ball. Umpire_Left and Umpire_Right give their tables.
#include <array>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/Signals.h"

namespace ft {
class Animator;
}

namespace game {

inline constexpr const char* kUmpireAnimParameter = "AnimPar";

// "AnimPar" values of the umpires.
enum class UmpireSignal : int {
  Standing = 0,
  WideRight = 1,
  Point = 2,
  Goal = 3,
  NodLeft = 4,
  NodRight = 5,
  WideLeft = 6,
};

// When `key` reads `value`: clear it, raise `flag` (the flag's pick-up) if there is one, and signal.
struct UmpireRule {
  const signals::TextKey* key;
  std::string_view value;
  const signals::YesNoFlag* flag;
  UmpireSignal signal;
};

struct UmpireSide {
  const signals::YesNoFlag* reset;
  std::array<UmpireRule, 3> rules;
};

// The animator on the component's object or, failing that, on one of its children.
ft::Animator* FindAnimatorIn(const ft::Component& component);

class UmpireBase : public ft::Component {
 public:
  ft::Ref<ft::Animator> anim;

  void Start() override;
  void Update() override;

 protected:
  explicit UmpireBase(const UmpireSide& side) : side_(side) {}

 private:
  const UmpireSide& side_;
};

}  // namespace game

/*
 * Turns a drawn number into a bonus value paired with its material. Draws 0, 2 and 4 have fixed
 * results, 3 depends on the game state, and any other number, 1 included, gives the penalty.
 */
#include "game/shot/BonusDraw.h"

#include "game/core/PrefKeys.h"

namespace game {

namespace {

constexpr BonusChoice kPenalty{values::kBonusPenalty, kMaterialPenalty};

// In the main game 2 lives give an extra life, but 3 give the penalty.
BonusChoice ModeBonus(const BonusDrawState& s) {
  if (s.mode == modes::kMainGame) {
    if (s.livesRemaining == 3) return kPenalty;  // a full set of lives has no room for one more
    return {values::kBonusExtraLife, s.hurling ? kMaterialExtraLifeHurling : kMaterialExtraLifeFootball};
  }
  if (s.mode == modes::kTimedGame && !s.multiplayer && s.extraTimeShown)
    return {values::kBonusExtraTime, kMaterialExtraTime};
  return kPenalty;
}

}  // namespace

BonusChoice DrawBonus(int r, const BonusDrawState& state) {
  switch (r) {
    case 0:
      return {values::kBonusNoWind, kMaterialNoWind};
    case 2:
      return {values::kBonusDoublePoints, kMaterialDoublePoints};
    case 3:
      return ModeBonus(state);
    case 4:
      return {values::kBonusNoGoalkeeper, kMaterialNoGoalkeeper};
    default:
      return kPenalty;
  }
}

}  // namespace game

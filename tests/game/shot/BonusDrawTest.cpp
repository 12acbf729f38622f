// The bonus a new mark offers for each draw, by mode, lives, sport and clock.
#include <gtest/gtest.h>

#include <string>

#include "game/core/PrefKeys.h"
#include "game/shot/BonusDraw.h"

namespace game {
namespace {

// The drawn number and the game state are both passed in, so every outcome is checked directly,
// without a scene, the store or a random draw.
TEST(BonusDraw, EachDrawGivesItsBonusAndMaterial) {
  struct Case {
    const char* what;
    int r;
    BonusDrawState state;
    std::string_view text;
    int material;
  };
  const std::string_view main = modes::kMainGame, timed = modes::kTimedGame, sudden = modes::kSuddenDeath,
                         training = modes::kTraining;
  // Draws 0, 1, 2 and 4 are tried in one state only; draw 3 is the one whose result varies with
  // the state. With two lives in hurling it gives an extra life with material 3, but with three
  // lives it falls back to the penalty with material 1. In a timed game the late clock turns it
  // into extra time, unless the match is head-to-head.
  const Case cases[] = {
      {"no wind", 0, {main, 3}, values::kBonusNoWind, 0},
      {"penalty", 1, {main, 3}, values::kBonusPenalty, 1},
      {"double points", 2, {main, 3}, values::kBonusDoublePoints, 2},
      {"no goalkeeper", 4, {main, 3}, values::kBonusNoGoalkeeper, 6},
      {"hurling extra life with two lives", 3, {main, 2, true}, values::kBonusExtraLife, 3},
      {"football extra life with one life", 3, {main, 1, false}, values::kBonusExtraLife, 5},
      {"three lives: a penalty, never a life", 3, {main, 3, true}, values::kBonusPenalty, 1},
      {"three lives in football", 3, {main, 3, false}, values::kBonusPenalty, 1},
      {"sudden death", 3, {sudden, 1}, values::kBonusPenalty, 1},
      {"timed game, more than 50 s left", 3, {timed, 100, true, false, false}, values::kBonusPenalty, 1},
      {"timed game, 50 s or less", 3, {timed, 100, true, false, true}, values::kBonusExtraTime, 4},
      {"head-to-head timed game", 3, {timed, 100, true, true, true}, values::kBonusPenalty, 1},
      {"a mode with no bonus of its own", 3, {training, 100}, values::kBonusPenalty, 1},
      {"an unknown mode", 3, {"", 2}, values::kBonusPenalty, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BonusChoice got = DrawBonus(c.r, c.state);
    EXPECT_EQ(got.text, c.text);
    // Text alone cannot tell the sports apart: the extra life reads the same in both, with
    // material 3 for hurling and 5 for football.
    EXPECT_EQ(got.material, c.material);
  }
}

}  // namespace
}  // namespace game

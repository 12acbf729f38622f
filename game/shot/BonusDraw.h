#pragma once
// The bonus a new mark offers: the draw of a whole number 0..4 read against the game's state, and
// the mark's material index for it. Pure, so every case can be checked without a scene.
#include <string_view>

namespace game {

struct BonusDrawState {
  std::string_view mode;        // "selectedGameMode"
  int livesRemaining = 0;       // "Lives Remaining"
  bool hurling = true;          // "HurlingOrFootball" is "H"
  bool multiplayer = false;     // "this_is_multiplayer"
  bool extraTimeShown = false;  // "extra time bonus can be displayed"
};

struct BonusChoice {
  std::string_view text;  // the "potential bonus" text
  int material = 0;       // index into the mark's seven materials
};

// Material indices of the seven marks.
inline constexpr int kMaterialNoWind = 0, kMaterialPenalty = 1, kMaterialDoublePoints = 2,
                     kMaterialExtraLifeHurling = 3, kMaterialExtraTime = 4, kMaterialExtraLifeFootball = 5,
                     kMaterialNoGoalkeeper = 6, kBonusMaterialCount = 7;

// `r` is the draw, 0..4 (other values give "PENALTY!"). A draw of 3 gives the mode's own bonus where
// it has one and "PENALTY!" otherwise, so the mark never shows a bonus it cannot pay.
BonusChoice DrawBonus(int r, const BonusDrawState& state);

}  // namespace game

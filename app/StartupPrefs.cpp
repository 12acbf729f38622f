#include "app/StartupPrefs.h"

#include "engine/prefs/Prefs.h"
#include "game/core/GameSignals.h"
#include "game/frontend/SoundVolume.h"

namespace {

struct ModeKeys {
  const char* flag;
  std::string_view mode;
  bool longRange;
};

// --mode values and the two keys a mode button writes.
constexpr ModeKeys kModes[] = {
    {"main", game::modes::kMainGame, false},      {"long", game::modes::kMainGame, true},
    {"sudden", game::modes::kSuddenDeath, false}, {"timed", game::modes::kTimedGame, false},
    {"training", game::modes::kTraining, false},
};

}  // namespace

void ApplyStartupPrefs(const AppOptions& o) {
  for (const auto& [k, v] : o.prefs) ft::Prefs::SetString(k, v);
  for (const auto& [k, v] : o.prefInts) ft::Prefs::SetInt(k, v);
  for (const auto& [k, v] : o.prefFloats) ft::Prefs::SetFloat(k, v);
  // With no mode chosen yet (the menus choose it), the game starts as a main game.
  const std::string mode = o.mode.empty() && game::signals::kSelectedGameMode.Get().empty() ? "main" : o.mode;
  for (const ModeKeys& m : kModes) {
    if (mode == m.flag) {
      game::signals::kSelectedGameMode.Set(m.mode);
      game::signals::kLongRangeMode.Set(m.longRange);
      // Chosen as on the game-select scene, which is not a head-to-head match.
      game::signals::kThisIsMultiplayer.Set(false);
    }
  }
  // A game started straight from the flags skips the splash, which names a new player: the same
  // default name, so that a post from it is not refused for an empty name.
  if (game::signals::kUserName1.Get().empty()) game::signals::kUserName1.Set(game::values::kDefaultUserName);
  if (!o.sport.empty())
    game::signals::kHurlingOrFootball.Set(o.sport == "hurling" ? game::modes::kHurling
                                                               : game::modes::kFootball);
  game::menu::ApplySoundVolume();
}

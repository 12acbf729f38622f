#include "app/StartupPrefs.h"

#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/SoundVolume.h"

namespace {

struct ModeKeys {
  const char* flag;
  std::string_view mode;
  std::string_view longRange;
};

// --mode values and the two keys a mode button writes.
constexpr ModeKeys kModes[] = {
    {"main", game::modes::kMainGame, "no"},      {"long", game::modes::kMainGame, game::flags::kYesLower},
    {"sudden", game::modes::kSuddenDeath, "no"}, {"timed", game::modes::kTimedGame, "no"},
    {"training", game::modes::kTraining, "no"},
};

}  // namespace

void ApplyStartupPrefs(const AppOptions& o) {
  for (const auto& [k, v] : o.prefs) ft::Prefs::SetString(k, v);
  for (const auto& [k, v] : o.prefInts) ft::Prefs::SetInt(k, v);
  for (const auto& [k, v] : o.prefFloats) ft::Prefs::SetFloat(k, v);
  // With no mode chosen yet (the menus choose it), the game starts as a main game.
  const std::string mode =
      o.mode.empty() && ft::Prefs::GetString(game::keys::kSelectedGameMode).empty() ? "main" : o.mode;
  for (const ModeKeys& m : kModes) {
    if (mode == m.flag) {
      ft::Prefs::SetString(game::keys::kSelectedGameMode, m.mode);
      ft::Prefs::SetString(game::keys::kLongRangeMode, m.longRange);
      // Chosen as on the game-select scene, which is not a head-to-head match.
      ft::Prefs::SetString(game::keys::kThisIsMultiplayer, game::flags::kNo);
    }
  }
  if (!o.sport.empty())
    ft::Prefs::SetString(game::keys::kHurlingOrFootball, o.sport == "hurling" ? "H" : "F");
  game::menu::ApplySoundVolume();
}

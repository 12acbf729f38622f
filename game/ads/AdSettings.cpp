/*
 * Reads the advert settings, building both a unit's setting key and its fallback identifier from
 * the same kind name.
 */
#include "game/ads/AdSettings.h"

#include "engine/runtime/Settings.h"

namespace game::ads {

namespace {

// Indexed by AdKind, so the order must follow the enum.
constexpr std::string_view kKindNames[] = {"banner", "interstitial", "rewarded"};

}  // namespace

bool AdsEnabled() {
  return ft::Settings::Get(kAdsSetting) != "false";
}

std::string AdUnitSetting(AdKind kind, bool hurling) {
  return "adUnits." + std::string(kKindNames[static_cast<int>(kind)]) + (hurling ? "Hurling" : "Football");
}

std::string AdUnitId(AdKind kind, bool hurling) {
  // Rewarded football, for example, reads "adUnits.rewardedFootball" and falls back to
  // "house-rewarded-football".
  const std::string fallback =
      "house-" + std::string(kKindNames[static_cast<int>(kind)]) + (hurling ? "-hurling" : "-football");
  return ft::Settings::Get(AdUnitSetting(kind, hurling), fallback);
}

ft::AdRequest KeywordRequest() {
  return {{ft::Settings::Get(kKeywordSetting, kDefaultKeyword)}};
}

}  // namespace game::ads

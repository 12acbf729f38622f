#pragma once
// The adverts' installation settings: the switch that turns every advert off ("ads": false), the
// ad unit identifiers (one per advert kind and sport, in an "adUnits" object: "bannerHurling",
// "bannerFootball", "interstitialHurling", ...) and the keyword that interstitial and rewarded
// requests carry ("adKeyword"). Unset identifiers and keyword fall back to the house's own.
#include <string>
#include <string_view>

#include "engine/ads/AdsPlatform.h"

namespace game::ads {

enum class AdKind { Banner, Interstitial, Rewarded };

inline constexpr std::string_view kAdsSetting = "ads";
inline constexpr std::string_view kKeywordSetting = "adKeyword";
inline constexpr std::string_view kDefaultKeyword = "gaelic games";

// False only when the "ads" setting reads false.
bool AdsEnabled();
// The ad unit identifier of `kind` for the sport.
std::string AdUnitId(AdKind kind, bool hurling);
// The setting that holds it ("adUnits.interstitialHurling", ...).
std::string AdUnitSetting(AdKind kind, bool hurling);
// A request carrying the keyword (interstitial and rewarded loads).
ft::AdRequest KeywordRequest();

}  // namespace game::ads

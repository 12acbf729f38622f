/*
 * Turns an advert's load result into a log line and, on success, a call to the caller's
 * continuation, with the wording looked up by advert kind.
 */
#include "game/ads/AdLoadLog.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/device/Debug.h"

namespace game::ads {

namespace {

struct LoadWords {
  std::string_view failed;
  std::string_view loaded;
};

// Indexed by AdKind; the banner's load is not reported.
constexpr LoadWords kWords[] = {
    {"", ""},
    {"interstitial ad failed to load an ad with error : ", "Interstitial ad loaded with response : "},
    {"Rewarded ad failed to load an ad with error : ", "Rewarded ad loaded with response : "},
};

}  // namespace

std::function<void(const ft::AdLoadResult&)> LoggedLoad(AdKind kind, std::function<void()> loaded) {
  const LoadWords& words = kWords[static_cast<int>(kind)];
  // The captured words are views of string literals, so the callback can still read them after
  // this function returns.
  return [words, loaded = std::move(loaded)](const ft::AdLoadResult& r) {
    if (!r.loaded) {
      ft::Debug::Log("ads", std::string(words.failed) + r.error);
      return;
    }
    ft::Debug::Log("ads", std::string(words.loaded) + r.responseInfo);
    // An empty `loaded` is allowed: the success is then only logged.
    if (loaded) loaded();
  };
}

}  // namespace game::ads

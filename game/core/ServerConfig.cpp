#include "game/core/ServerConfig.h"

#include <cstdlib>

#include "engine/runtime/Settings.h"

namespace game {

std::string ServerBaseUrl() {
  std::string url = ft::Settings::Get(kServerSetting);
  if (url.empty()) {
    const char* env = std::getenv(kServerEnvironment);
    url = (env && *env) ? env : std::string(kDefaultServerBaseUrl);
  }
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

std::string ServerUrl(std::string_view pathAndQuery) {
  return ServerBaseUrl() + std::string(pathAndQuery);
}

std::string ReachabilityUrl() {
  return ft::Settings::Get(kReachabilitySetting, kDefaultReachabilityUrl);
}

}  // namespace game

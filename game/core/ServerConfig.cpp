/*
 * Works out the server and reachability addresses afresh on each call, so a changed setting
 * applies from the next call.
 */
#include "game/core/ServerConfig.h"

#include <cstdlib>

#include "engine/runtime/Settings.h"

namespace game {

namespace {

// The setting, else the environment variable, else the default.
std::string Configured(std::string_view setting, const char* environment, std::string_view fallback) {
  std::string value = ft::Settings::Get(setting);
  if (!value.empty()) return value;
  const char* env = std::getenv(environment);
  // A variable that is set but empty counts as unset.
  return (env && *env) ? env : std::string(fallback);
}

}  // namespace

std::string ServerBaseUrl() {
  // Trailing slashes go because paths bring their own: "host//" and "/a" join as "host/a".
  std::string url = Configured(kServerSetting, kServerEnvironment, kDefaultServerBaseUrl);
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

std::string ServerUrl(std::string_view pathAndQuery) {
  return ServerBaseUrl() + std::string(pathAndQuery);
}

std::string ReachabilityUrl() {
  return Configured(kReachabilitySetting, kReachabilityEnvironment, kDefaultReachabilityUrl);
}

}  // namespace game

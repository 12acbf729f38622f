#pragma once
// Where the game's web server and the reachability test live. Both are installation settings; the
// program fills them at start-up (settings file, then environment, then flags).
#include <string>
#include <string_view>

namespace game {

// Name of the setting holding the server's base address (scheme, host and port, no path).
inline constexpr std::string_view kServerSetting = "server";
// Environment variable read when the setting is absent (a test or tool without the program's loader).
inline constexpr const char* kServerEnvironment = "FREETAKER_SERVER";
inline constexpr std::string_view kDefaultServerBaseUrl = "http://127.0.0.1:8080";

// Name of the setting holding the public address the reachability test opens.
inline constexpr std::string_view kReachabilitySetting = "reachabilityUrl";
// Environment variable read when the setting is absent, as for the server.
inline constexpr const char* kReachabilityEnvironment = "FREETAKER_REACHABILITY_URL";
inline constexpr std::string_view kDefaultReachabilityUrl = "https://www.example.com/";

// The server's base address without a trailing slash: the "server" setting, else FREETAKER_SERVER,
// else http://127.0.0.1:8080.
std::string ServerBaseUrl();
// The base address followed by `pathAndQuery` (which starts with '/').
std::string ServerUrl(std::string_view pathAndQuery);
// The address the reachability test opens: the "reachabilityUrl" setting, else
// FREETAKER_REACHABILITY_URL, else https://www.example.com/.
std::string ReachabilityUrl();

}  // namespace game

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace freetaker::server {

struct ServerConfig {
  std::string bind = "127.0.0.1";
  uint16_t port = 8080;
  std::string dbPath = "freetaker-server.db";
  std::string secret;  // the leaderboard digest's shared secret; never built in
  int threads = 4;
  int maxClientConnections = 1000;  // open connections one client address may hold
  std::string timeZone = "Europe/Dublin";
  std::string webRoot;                      // folder of the browser game, served at /play/ ("" serves none)
  std::vector<std::string> trustedProxies;  // whose X-Forwarded-For names the client
  std::string accessLog = "-";              // "-" standard output, "off", or a file
  // Requests a minute from one client address (0: no limit).
  int postsPerMinute = 60;
  int gamesPerMinute = 60;
  int statsPerMinute = 1200;
  // Recorded opponents kept for each combined score, the latest (older ones are deleted).
  int recordingsPerScore = 10;
};

}  // namespace freetaker::server

#pragma once

#include <cstdint>
#include <string>

namespace freetaker::server {

struct ServerConfig {
  std::string bind = "127.0.0.1";
  uint16_t port = 8080;
  std::string dbPath = "freetaker-server.db";
  std::string secret;  // the leaderboard digest's shared secret; never built in
  int threads = 4;
  int maxClientConnections = 1000;  // open connections one client address may hold
  std::string timeZone = "Europe/Dublin";
  std::string webRoot;  // folder of the browser game, served at /play/ ("" serves none)
};

}  // namespace freetaker::server

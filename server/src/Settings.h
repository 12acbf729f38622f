#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ServerConfig.h"

namespace freetaker::server {

// The server's settings: a JSON file (--settings), then environment variables, then flags, each
// overriding the one before.
//
//   flag             environment              JSON key       default
//   --bind ADDR      FREETAKER_BIND           "bind"         127.0.0.1
//   --port N         FREETAKER_PORT           "port"         8080 (0 picks a free port)
//   --db PATH        FREETAKER_DB             "db"           freetaker-server.db
//   --secret-file F  FREETAKER_SECRET_FILE    "secret_file"  (none)
//                    FREETAKER_SECRET                        (none; the secret itself)
//   --threads N      FREETAKER_THREADS        "threads"      4
//   --time-zone TZ   FREETAKER_TIME_ZONE      "time_zone"    Europe/Dublin
//   --max-client-connections N  FREETAKER_MAX_CLIENT_CONNECTIONS  "max_client_connections"  1000
class Settings {
 public:
  using Environment = std::function<std::optional<std::string>(const std::string& name)>;

  // nullopt with a message in error on a bad value, an unreadable file or a missing secret.
  // help is set for --help, and nullopt returned with an empty error.
  // needSecret false: the operator's commands, which sign nothing.
  static std::optional<ServerConfig> Load(const std::vector<std::string>& args, const Environment& env,
                                          std::string& error, bool& help, bool needSecret = true);

  static std::string Usage();
};

}  // namespace freetaker::server

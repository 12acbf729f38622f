#pragma once

#include <ostream>
#include <string>

#include "ServerConfig.h"

namespace freetaker::server {

// The operator's commands beside serving:
//   backup FILE      a consistent copy of the SQLite database while the server runs
//   remove-score ID  takes a score (a cheat's) off every board, and says what it removed
class ServerCommands {
 public:
  static bool IsCommand(const std::string& word) { return word == "backup" || word == "remove-score"; }

  // The exit status: 0 done, 1 failed (told on err), 2 a bad operand.
  static int Run(const std::string& command, const std::string& operand, const ServerConfig& config,
                 std::ostream& out, std::ostream& err);
};

}  // namespace freetaker::server

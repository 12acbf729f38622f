#pragma once

#include <string>

namespace freetaker::server {

// A consistent copy of a live SQLite database through SQLite's online backup API: the server keeps
// serving while the pages are copied, and the copy is restarted where a write changed them.
class SqliteBackup {
 public:
  // Writes the copy to a new or existing file, readable by its owner only. False with a message in
  // error when either file cannot be used.
  static bool Copy(const std::string& from, const std::string& to, std::string& error);
};

}  // namespace freetaker::server

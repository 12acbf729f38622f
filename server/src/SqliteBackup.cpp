/*
 * Copies a live SQLite database to another file in small steps and reports failure through a
 * message. The destination is created and narrowed to owner-only access before SQLite opens it, so
 * no page lands in a file with wider permissions.
 */
#include "SqliteBackup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace freetaker::server {
namespace {

struct Connection {
  sqlite3* db = nullptr;
  // A failed open can still leave a handle to close, and closing null does nothing, so early
  // returns need no cleanup of their own.
  ~Connection() { sqlite3_close(db); }
};

}  // namespace

bool SqliteBackup::Copy(const std::string& from, const std::string& to, std::string& error) {
  Connection source, copy;
  if (sqlite3_open_v2(from.c_str(), &source.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    error = "cannot open database " + from + ": " + sqlite3_errmsg(source.db);
    return false;
  }
  // The copy holds the head-to-head tags as the database does.
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot create " + to;
    return false;
  }
  ::fchmod(fd, 0600);
  ::close(fd);
  if (sqlite3_open_v2(to.c_str(), &copy.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    error = "cannot open " + to + ": " + sqlite3_errmsg(copy.db);
    return false;
  }
  sqlite3_backup* backup = sqlite3_backup_init(copy.db, "main", source.db, "main");
  if (!backup) {
    error = std::string("cannot start the backup: ") + sqlite3_errmsg(copy.db);
    return false;
  }
  int rc;
  // A few hundred pages at a time, so that the server's writes get in between the steps.
  while ((rc = sqlite3_backup_step(backup, 256)) == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
    if (rc != SQLITE_OK) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // Frees the backup handle while both connections are still open; rc keeps the last step's
  // result, which decides success.
  sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) {
    error = std::string("backup failed: ") + sqlite3_errstr(rc);
    return false;
  }
  return true;
}

}  // namespace freetaker::server

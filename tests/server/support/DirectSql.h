#pragma once

#include <string>

struct sqlite3;
struct pg_conn;

// The test's own connection to a server's database (a SQLite file, or a postgresql:// URI), to look
// at what is stored and to hold locks or add faults behind the server's back.
class DirectSql {
 public:
  explicit DirectSql(const std::string& db);
  ~DirectSql();
  DirectSql(const DirectSql&) = delete;
  DirectSql& operator=(const DirectSql&) = delete;

  bool IsPostgres() const { return pg_ != nullptr; }
  // Runs one or more statements; false when one fails, with the reason in Error().
  bool Exec(const std::string& sql);
  // The first column of every row of a query as text, joined by commas; empty (and the reason in
  // Error()) when the query fails.
  std::string Column(const std::string& sql);
  const std::string& Error() const { return error_; }

 private:
  sqlite3* sqlite_ = nullptr;
  pg_conn* pg_ = nullptr;
  std::string error_;
};

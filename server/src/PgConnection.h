#pragma once

#include <libpq-fe.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace freetaker::server {

// The rows of one statement's answer, read as text.
class PgResult {
 public:
  explicit PgResult(PGresult* result) : result_(result, &PQclear) {}
  int Rows() const { return PQntuples(result_.get()); }
  int Changed() const;  // rows an INSERT, UPDATE or DELETE touched
  std::string Text(int row, int column) const { return PQgetvalue(result_.get(), row, column); }
  int64_t Int(int row, int column) const;

 private:
  std::unique_ptr<PGresult, decltype(&PQclear)> result_;
};

// One libpq connection. Statements travel with their parameters apart from the SQL text, so no
// value can change what a statement does. A lock not granted in time, a conflict between servers or
// a lost connection throws StoreBusy (the request can be sent again); other failures throw
// std::runtime_error.
class PgConnection {
 public:
  using Param = std::optional<std::string>;

  // Throws StoreBusy when the database cannot be reached.
  explicit PgConnection(const std::string& uri);
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  PgResult Exec(const std::string& sql, std::initializer_list<Param> params = {});
  // Several statements with no parameters, such as a schema migration.
  void ExecScript(const std::string& sql);
  // BEGIN, body, COMMIT; ROLLBACK when body throws.
  template <typename Body>
  auto InTransaction(Body body) {
    Exec("BEGIN");
    try {
      if constexpr (std::is_void_v<decltype(body())>) {
        body();
        Exec("COMMIT");
      } else {
        auto result = body();
        Exec("COMMIT");
        return result;
      }
    } catch (...) {
      RollBack();
      throw;
    }
  }

  bool Healthy() const { return PQstatus(conn_) == CONNECTION_OK; }
  PGconn* Raw() { return conn_; }

  static std::string Number(int64_t value) { return std::to_string(value); }

 private:
  void RollBack();
  // The result, or the failure thrown.
  PgResult Checked(PGresult* raw);
  PGconn* conn_;
};

}  // namespace freetaker::server

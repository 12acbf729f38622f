#include "DirectSql.h"

#include <libpq-fe.h>
#include <sqlite3.h>

DirectSql::DirectSql(const std::string& db) {
  if (db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0) {
    pg_ = PQconnectdb(db.c_str());
    if (PQstatus(pg_) != CONNECTION_OK) error_ = PQerrorMessage(pg_);
  } else if (sqlite3_open(db.c_str(), &sqlite_) != SQLITE_OK) {
    error_ = sqlite3_errmsg(sqlite_);
  }
}

DirectSql::~DirectSql() {
  if (pg_) PQfinish(pg_);
  if (sqlite_) sqlite3_close(sqlite_);
}

bool DirectSql::Exec(const std::string& sql) {
  if (pg_) {
    PGresult* result = PQexec(pg_, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!ok) error_ = PQresultErrorMessage(result);
    PQclear(result);
    return ok;
  }
  char* message = nullptr;
  const bool ok = sqlite3_exec(sqlite_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
  if (!ok) error_ = message ? message : sqlite3_errmsg(sqlite_);
  sqlite3_free(message);
  return ok;
}

std::string DirectSql::Column(const std::string& sql) {
  std::string out;
  const auto add = [&](const char* value) {
    if (!out.empty()) out += ',';
    out += value ? value : "NULL";
  };
  if (pg_) {
    PGresult* result = PQexec(pg_, sql.c_str());
    if (PQresultStatus(result) == PGRES_TUPLES_OK) {
      for (int row = 0; row < PQntuples(result); ++row)
        add(PQgetisnull(result, row, 0) ? nullptr : PQgetvalue(result, row, 0));
    } else {
      error_ = PQresultErrorMessage(result);
    }
    PQclear(result);
    return out;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(sqlite_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    error_ = sqlite3_errmsg(sqlite_);
    return out;
  }
  int step;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW)
    add(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  if (step != SQLITE_DONE) error_ = sqlite3_errmsg(sqlite_);
  sqlite3_finalize(statement);
  return out;
}

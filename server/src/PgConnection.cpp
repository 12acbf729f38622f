#include "PgConnection.h"

#include <stdexcept>
#include <vector>

#include "Store.h"

namespace freetaker::server {
namespace {

// Failures another try can get past: a lock not granted within lock_timeout, a statement cancelled
// by statement_timeout, a conflict between transactions, a server shutting down or unreachable.
bool IsTransient(const char* state) {
  if (!state) return false;
  const std::string code = state;
  return code == "55P03" || code == "57014" || code == "40001" || code == "40P01" ||
         code.rfind("57P", 0) == 0 || code.rfind("08", 0) == 0;
}

void Quiet(void*, const char*) {}  // notices ("already exists, skipping") are not problems

}  // namespace

int PgResult::Changed() const {
  const char* text = PQcmdTuples(result_.get());
  return text && *text ? std::stoi(text) : 0;
}

int64_t PgResult::Int(int row, int column) const {
  return std::stoll(PQgetvalue(result_.get(), row, column));
}

PgConnection::PgConnection(const std::string& uri) : conn_(PQconnectdb(uri.c_str())) {
  if (PQstatus(conn_) != CONNECTION_OK) {
    std::string why = conn_ ? PQerrorMessage(conn_) : "out of memory";
    while (!why.empty() && why.back() == '\n') why.pop_back();
    PQfinish(conn_);
    throw StoreBusy("cannot reach the database: " + why);
  }
  PQsetNoticeProcessor(conn_, &Quiet, nullptr);
  // A post waits at most this long for a row another server holds; then it is answered 503.
  Exec("SET lock_timeout = '2s'");
  Exec("SET statement_timeout = '10s'");
}

PgConnection::~PgConnection() {
  PQfinish(conn_);
}

PgResult PgConnection::Exec(const std::string& sql, std::initializer_list<Param> params) {
  std::vector<const char*> values;
  for (const Param& p : params) values.push_back(p ? p->c_str() : nullptr);
  return Checked(PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                              nullptr, nullptr, 0));
}

void PgConnection::ExecScript(const std::string& sql) {
  Checked(PQexec(conn_, sql.c_str()));
}

PgResult PgConnection::Checked(PGresult* raw) {
  const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return PgResult(raw);
  std::string why = raw ? PQresultErrorMessage(raw) : PQerrorMessage(conn_);
  while (!why.empty() && why.back() == '\n') why.pop_back();
  const bool transient = IsTransient(raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr) ||
                         PQstatus(conn_) != CONNECTION_OK;
  PQclear(raw);
  if (transient) throw StoreBusy("database busy or unreachable: " + why);
  throw std::runtime_error("database: " + why);
}

void PgConnection::RollBack() {
  PQclear(PQexec(conn_, "ROLLBACK"));
}

}  // namespace freetaker::server

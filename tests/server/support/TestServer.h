#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "HttpClient.h"
#include "ManualClock.h"
#include "ServerApp.h"
#include "tests/support/TempDir.h"

// A server on 127.0.0.1 with a free port, a fresh database in a temporary folder and a clock the
// test sets. Restart() keeps the database.
class TestServer {
 public:
  static constexpr const char* kSecret = "test-secret";
  // 2026-12-23 12:00:00 UTC, a Wednesday (noon in Dublin, GMT in winter).
  static constexpr int64_t kNoonWednesday = 1798027200;

  // maxClientConnections: how many connections one client address may hold open.
  explicit TestServer(int maxClientConnections = freetaker::server::ServerConfig{}.maxClientConnections);
  // adjust changes the test settings (no rate limits, no access log) before every start.
  explicit TestServer(std::function<void(freetaker::server::ServerConfig&)> adjust);
  ~TestServer();

  void Restart();
  void Stop();
  std::string Base() const;
  int Port() const { return app_ ? app_->Port() : 0; }
  // The database: a SQLite file, or a PostgreSQL URI when the tests run on PostgreSQL.
  std::string DbPath() const { return dbPath_; }
  HttpClient Client() const { return HttpClient(Base()); }
  freetaker::server::ManualClock& Clock() { return clock_; }

  // The query of a valid post for these values, with its digest.
  static std::string PostQuery(const std::string& name, int goals, int points, const std::string& county,
                               const std::string& mode, const std::string& secret = kSecret);

 private:
  const ft::test::TempDir temp_{"freetaker-server-test"};
  const std::filesystem::path& dir_ = temp_.path();
  std::string dbPath_;
  freetaker::server::ManualClock clock_{kNoonWednesday};
  std::unique_ptr<freetaker::server::ServerApp> app_;
  int maxClientConnections_;
  std::function<void(freetaker::server::ServerConfig&)> adjust_;
};

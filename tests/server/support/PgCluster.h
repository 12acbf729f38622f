#pragma once

#include <filesystem>
#include <memory>
#include <string>

// A throwaway PostgreSQL server for the tests: initdb into a temporary folder, reached over a unix
// socket there (no TCP port), run as the unprivileged user "nobody" when the tests run as root, and
// stopped when the test program ends.
class PgCluster {
 public:
  // The store the tests use: "sqlite" unless FREETAKER_TEST_STORE says "postgresql".
  static bool TestsUsePostgres();

  // The program's cluster, started on first use; nullptr with the reason in why when PostgreSQL is
  // not installed or does not start.
  static PgCluster* Shared(std::string& why);

  // A new empty database in the cluster, as a postgresql:// URI.
  std::string NewDatabase();

  // A new empty database of the store the tests use: a SQLite file in folder, or a PostgreSQL
  // database in the shared cluster (an added failure when there is none).
  static std::string NewTestDatabase(const std::filesystem::path& folder);
  ~PgCluster();

 private:
  PgCluster() = default;
  bool Start(std::string& why);
  // Runs a PostgreSQL program as the cluster's owner; its exit status.
  int Run(const std::string& program, const std::string& args) const;

  std::filesystem::path dir_;
  std::string bin_;
  bool asNobody_ = false;
  bool running_ = false;
  int databases_ = 0;
};

#include "PgCluster.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kPort = 5432;  // names the socket file only; nothing listens on TCP

// The folder of initdb and pg_ctl: pg_config's answer, else Debian's versioned folders.
std::string FindBinaries() {
  if (FILE* out = popen("pg_config --bindir 2>/dev/null", "r")) {
    std::array<char, 512> line{};
    std::string dir = fgets(line.data(), line.size(), out) ? line.data() : "";
    pclose(out);
    while (!dir.empty() && (dir.back() == '\n' || dir.back() == '\r')) dir.pop_back();
    if (!dir.empty() && std::filesystem::exists(dir + "/initdb")) return dir;
  }
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
    if (std::filesystem::exists(entry.path() / "bin/initdb")) return (entry.path() / "bin").string();
  }
  return "";
}

// Skips every test of a PostgreSQL run when there is no PostgreSQL to run them on.
class PgEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!PgCluster::TestsUsePostgres()) return;
    std::string why;
    if (!PgCluster::Shared(why)) GTEST_SKIP() << "PostgreSQL store tests skipped: " << why;
  }
};

[[maybe_unused]] const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new PgEnvironment);

}  // namespace

bool PgCluster::TestsUsePostgres() {
  const char* store = std::getenv("FREETAKER_TEST_STORE");
  return store && std::string(store) == "postgresql";
}

PgCluster* PgCluster::Shared(std::string& why) {
  static std::string failure;
  static std::unique_ptr<PgCluster> cluster = [] {
    std::unique_ptr<PgCluster> made(new PgCluster);
    if (!made->Start(failure)) made.reset();
    return made;
  }();
  why = failure;
  return cluster.get();
}

int PgCluster::Run(const std::string& program, const std::string& args) const {
  const std::string command = (asNobody_ ? "runuser -u nobody -- " : "") + bin_ + "/" + program + " " + args +
                              " >>" + (dir_ / "setup.log").string() + " 2>&1";
  return std::system(command.c_str());
}

bool PgCluster::Start(std::string& why) {
  bin_ = FindBinaries();
  if (bin_.empty()) {
    why = "no PostgreSQL server programs (initdb, pg_ctl) found; scripts/install-deps.sh installs them";
    return false;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "freetaker-pg-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    why = "cannot make a temporary folder";
    return false;
  }
  dir_ = pattern;
  // PostgreSQL refuses to run as root.
  if (geteuid() == 0) {
    const passwd* nobody = getpwnam("nobody");
    if (!nobody || chown(dir_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
      why = "running as root and cannot hand the folder to the user nobody";
      return false;
    }
    asNobody_ = true;
  }
  const std::string data = (dir_ / "data").string();
  if (Run("initdb", "-D " + data + " -A trust -U freetaker -E UTF8 --locale=C --no-sync") != 0) {
    why = "initdb failed (see " + (dir_ / "setup.log").string() + ")";
    return false;
  }
  const std::string options = "-k " + dir_.string() + " -p " + std::to_string(kPort) +
                              " -c listen_addresses='' -c fsync=off -c synchronous_commit=off "
                              "-c full_page_writes=off -c max_connections=300";
  if (Run("pg_ctl", "-D " + data + " -w -t 30 -l " + (dir_ / "server.log").string() + " -o \"" + options +
                        "\" start") != 0) {
    why = "pg_ctl start failed (see " + (dir_ / "server.log").string() + ")";
    return false;
  }
  running_ = true;
  return true;
}

std::string PgCluster::NewDatabase() {
  const std::string name = "test_" + std::to_string(getpid()) + "_" + std::to_string(databases_++);
  const std::string base = "?host=" + dir_.string() + "&port=" + std::to_string(kPort) + "&user=freetaker";
  PGconn* admin = PQconnectdb(("postgresql:///postgres" + base).c_str());
  PGresult* made = PQexec(admin, ("CREATE DATABASE " + name).c_str());
  EXPECT_EQ(PQresultStatus(made), PGRES_COMMAND_OK) << PQerrorMessage(admin);
  PQclear(made);
  PQfinish(admin);
  return "postgresql:///" + name + base;
}

PgCluster::~PgCluster() {
  if (running_) Run("pg_ctl", "-D " + (dir_ / "data").string() + " -m immediate -w stop");
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::string PgCluster::NewTestDatabase(const std::filesystem::path& folder) {
  if (!TestsUsePostgres()) return (folder / "scores.db").string();
  std::string why;
  PgCluster* cluster = Shared(why);
  if (!cluster) {
    ADD_FAILURE() << why;
    return "postgresql:///none";
  }
  return cluster->NewDatabase();
}

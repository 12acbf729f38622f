#pragma once
// The real freetaker-server program on 127.0.0.1, a free port, with a fresh database and a secret
// file in a temporary folder of its own. Stop() ends it as an operator would (SIGTERM).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ServerProcess.h"
#include "tests/support/TempDir.h"

namespace e2e {

// Today's running totals as "/master/get_points_running.php" answers them.
struct RunningTotals {
  int games = 0;
  int shots = 0;
  int points = 0;
  bool operator==(const RunningTotals&) const = default;
};

// Reads a "games*shots*points" body; nullopt unless it is exactly three decimal integers.
std::optional<RunningTotals> ParseRunningTotals(const std::string& body);
std::string Describe(const std::optional<RunningTotals>& totals);

class LiveServer {
 public:
  static constexpr const char* kSecret = "e2e-shared-secret";

  LiveServer();
  ~LiveServer();
  LiveServer(const LiveServer&) = delete;
  LiveServer& operator=(const LiveServer&) = delete;

  bool Running() const { return port_ > 0 && !stopped_; }
  int Port() const { return port_; }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  const std::filesystem::path& Dir() const { return dir_; }
  std::filesystem::path SecretFile() const { return dir_ / "secret"; }
  // What the program printed, for failure messages.
  std::string Output() const;

  // Today's totals, asked over a connection of its own; nullopt when the server does not answer.
  std::optional<RunningTotals> Totals() const;
  // The totals once they read `expected`, or as they read after `timeoutMs`: a report the client
  // stopped waiting for may still be under way in the server.
  std::optional<RunningTotals> WaitForTotals(const RunningTotals& expected, int timeoutMs = 3000) const;
  // SIGTERM, then the exit status (nullopt if it did not exit in time).
  std::optional<int> Stop();

 private:
  const ft::test::TempDir temp_{"freetaker-e2e"};
  const std::filesystem::path& dir_ = temp_.path();
  std::unique_ptr<ServerProcess> process_;
  int port_ = 0;  // kept after Stop(), so a test can look for it
  bool stopped_ = false;
};

}  // namespace e2e

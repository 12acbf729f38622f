/*
 * Runs the server as a child process and reads its totals over HTTP, as a client would. The
 * constructor writes the secret, starts the process and waits for its port; a port of 0 means it
 * did not start, so tests check Running() first. After Stop(), Totals() gives nullopt without
 * asking, while Output() still works because the process object is kept.
 */
#include "LiveServer.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "HttpClient.h"

namespace e2e {

namespace {

// The whole text must be used up: "12" gives 12, while "", "12\n", " 12" and a number too large
// for int give nullopt.
std::optional<int> ParseCount(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<RunningTotals> ParseRunningTotals(const std::string& body) {
  const size_t a = body.find('*');
  // Without a first star, b becomes npos too, as a + 1 would wrap round to 0. For "1*2*13", a is 1
  // and b is 3, so the parts are "1", "2" and "13".
  const size_t b = a == std::string::npos ? a : body.find('*', a + 1);
  if (b == std::string::npos || body.find('*', b + 1) != std::string::npos) return std::nullopt;
  const std::string_view text(body);
  auto games = ParseCount(text.substr(0, a));
  auto shots = ParseCount(text.substr(a + 1, b - a - 1));
  auto points = ParseCount(text.substr(b + 1));
  if (!games || !shots || !points) return std::nullopt;
  return RunningTotals{*games, *shots, *points};
}

std::string Describe(const std::optional<RunningTotals>& t) {
  if (!t) return "(no totals)";
  return std::to_string(t->games) + "*" + std::to_string(t->shots) + "*" + std::to_string(t->points);
}

LiveServer::LiveServer() {
  std::ofstream(SecretFile()) << kSecret << "\n";
  process_ = std::make_unique<ServerProcess>(
      std::vector<std::string>{"--bind", "127.0.0.1", "--port", "0", "--db", (dir_ / "e2e.db").string(),
                               "--secret-file", SecretFile().string(), "--threads", "2"},
      std::vector<std::string>{});
  port_ = process_->WaitForPort().value_or(0);
}

LiveServer::~LiveServer() {
  Stop();
  process_.reset();
}

std::string LiveServer::Output() const {
  return process_ ? process_->Stdout() + process_->Stderr() : "";
}

std::optional<RunningTotals> LiveServer::Totals() const {
  if (!Running()) return std::nullopt;
  HttpClient client(Base());
  client.SetTimeout(5000);
  const HttpClient::Result reply = client.Get("/master/get_points_running.php");
  if (reply.status != 200) return std::nullopt;
  return ParseRunningTotals(reply.body);
}

std::optional<RunningTotals> LiveServer::WaitForTotals(const RunningTotals& expected, int timeoutMs) const {
  std::optional<RunningTotals> totals = Totals();
  // A missing answer also differs from `expected` and is retried. Only the sleeps count as waited,
  // so 3000 allows 150 retries, plus the time the requests take.
  for (int waited = 0; totals != expected && waited < timeoutMs; waited += 20) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    totals = Totals();
  }
  return totals;
}

std::optional<int> LiveServer::Stop() {
  if (!process_) return std::nullopt;
  process_->Signal(SIGTERM);
  stopped_ = true;
  return process_->WaitForExit();
}

}  // namespace e2e

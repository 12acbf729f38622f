// A process that writes preferences the way the game does (every frame, flushed by Tick about once
// a second) is killed with SIGKILL at seeded random moments. Each time, the file it leaves must be
// sound, open without complaint, and hold one consistent flush that is at most about a second old.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "PrefTestSupport.h"
#include "engine/prefs/PrefStore.h"

namespace ft {
namespace {

using Clock = std::chrono::steady_clock;  // CLOCK_MONOTONIC: the same clock in parent and child

constexpr int kSlots = 16;  // each step writes one text and one float slot besides the counter "n"

// What the writer tells the parent after each step: the step and when it was written.
struct Report {
  int32_t step;
  int64_t writtenAtNs;
};

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

std::string TextKey(int slot) {
  return "text " + std::to_string(slot);
}
std::string FloatKey(int slot) {
  return "float " + std::to_string(slot);
}
std::string TextOf(int step) {
  return "step " + std::to_string(step) + std::string(40, '.');
}

// The writer: continues from the stored counter, one step about every millisecond, ticking the
// store with the real time that passed, and reports each step once it is written to the store.
[[noreturn]] void WriteForever(const std::string& path, int reportFd) {
  PrefStore store(path);
  auto last = Clock::now();
  for (int32_t step = store.GetInt("n") + 1;; ++step) {
    store.SetInt("n", step);
    store.SetString(TextKey(step % kSlots), TextOf(step));
    store.SetFloat(FloatKey(step % kSlots), static_cast<float>(step) * 0.5f);
    const auto now = Clock::now();
    store.Tick(std::chrono::duration<double>(now - last).count());
    last = now;
    const Report report{step, NowNs()};
    if (::write(reportFd, &report, sizeof report) != sizeof report) ::_exit(3);
    ::usleep(1000);
  }
}

std::string IntegrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result = "could not open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return result;
}

// Starts the writer, collects its reports until killAfter has passed, kills it and collects the
// reports it wrote before it died. Returns the kill moment in ns.
int64_t RunAndKill(const std::string& path, std::chrono::milliseconds killAfter,
                   std::vector<Report>& reports) {
  int fds[2];
  if (::pipe(fds) != 0) ADD_FAILURE() << "pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    WriteForever(path, fds[1]);
  }
  ::close(fds[1]);
  auto readSome = [&](int timeoutMs) {
    pollfd p{fds[0], POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    Report batch[256];
    const ssize_t n = ::read(fds[0], batch, sizeof batch);
    if (n <= 0) return false;
    reports.insert(reports.end(), batch, batch + n / sizeof(Report));
    return true;
  };
  const auto deadline = Clock::now() + killAfter;
  while (Clock::now() < deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    readSome(static_cast<int>(left.count()) + 1);
  }
  const int64_t killedAt = NowNs();
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  while (readSome(0)) {
  }
  ::close(fds[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";
  return killedAt;
}

TEST(PrefStoreKill, EveryKillLeavesASoundFileWithOneFlushAtMostASecondOld) {
  constexpr int kKills = 20;
  constexpr uint32_t kSeed = 19;
  // Values must be on disk one second after they were written; the margin covers a busy machine
  // that runs the writer late (the store flushes on the writer's own clock).
  constexpr int64_t kKeptAfterNs = 1'250'000'000;
  std::mt19937 rng(kSeed);
  std::uniform_int_distribution<int> killAfterMs(50, 2500);
  test::TempDir dir;
  const std::string path = dir.File("prefs.db");
  int previousSteps = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const int delayMs = killAfterMs(rng);
    SCOPED_TRACE("seed " + std::to_string(kSeed) + ", kill " + std::to_string(kill) + " after " +
                 std::to_string(delayMs) + " ms");
    std::vector<Report> reports;
    const int64_t killedAt = RunAndKill(path, std::chrono::milliseconds(delayMs), reports);

    ASSERT_EQ(IntegrityCheck(path), "ok");
    PrefStore store(path);
    ASSERT_TRUE(store.opened()) << MessageOf(store.opened());
    const int stored = store.GetInt("n");
    int mustHave = previousSteps;  // what an earlier run left on disk stays there
    for (const Report& r : reports)
      if (killedAt - r.writtenAtNs > kKeptAfterNs) mustHave = r.step;
    const int lastWritten = reports.empty() ? previousSteps : reports.back().step;
    EXPECT_GE(stored, mustHave) << "a value written more than a second before the kill was lost";
    // The step in flight when the kill came may be stored before it was reported.
    EXPECT_LE(stored, lastWritten + 1);
    // Every slot holds what the stored step's flush wrote: no flush is half on disk.
    for (int slot = 0; slot < kSlots; ++slot) {
      int latest = stored - ((stored - slot) % kSlots + kSlots) % kSlots;
      if (latest <= 0) {
        EXPECT_FALSE(store.HasKey(TextKey(slot))) << slot;
        continue;
      }
      EXPECT_EQ(store.GetString(TextKey(slot)), TextOf(latest)) << slot;
      EXPECT_EQ(store.GetFloat(FloatKey(slot)), static_cast<float>(latest) * 0.5f) << slot;
    }
    previousSteps = stored;
  }
  EXPECT_GT(previousSteps, 0) << "the writer never reached the disk";
}

}  // namespace
}  // namespace ft

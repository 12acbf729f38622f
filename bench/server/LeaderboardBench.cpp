// Leaderboard reads and posts in process, from a store of 100,000 scores.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "FormCodec.h"
#include "Leaderboard.h"
#include "ManualClock.h"
#include "ScoreSeeder.h"
#include "SqliteStore.h"

using namespace freetaker::server;

namespace {

constexpr int kScores = 100000;
constexpr int64_t kNow = 1798027200;  // 2026-12-23 12:00 UTC
constexpr const char* kSecret = "bench-secret";

// One seeded store file for the whole run, removed at exit.
struct SeededStore {
  std::filesystem::path dir;
  std::unique_ptr<SqliteStore> store;
  std::optional<LocalCalendar> calendar;
  ManualClock clock{kNow};

  SeededStore() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ft-server-bench-XXXXXX").string();
    dir = ::mkdtemp(tmpl.data());
    std::string error;
    calendar = LocalCalendar::Open("Europe/Dublin", error);
    store = SqliteStore::Open((dir / "scores.db").string(), error);
    if (!store || !calendar) throw std::runtime_error(error);
    ScoreSeeder::Seed(*store, *calendar, kScores, kNow);
  }
  ~SeededStore() {
    store.reset();
    std::filesystem::remove_all(dir);
  }
  static SeededStore& Get() {
    static SeededStore seeded;
    return seeded;
  }
};

Request BoardRequest(const std::string& mode, const std::string& span) {
  Request request{"GET", "/master/get_score_master(1).php", {}, "", "127.0.0.1"};
  request.query.Add("mode", mode);
  request.query.Add("version", "94");
  request.query.Add("timespan", span);
  return request;
}

const char* const kSpans[] = {"today", "week", "this_month", "all_time"};
const char* const kCountySpans[] = {"county_today", "county_week", "county_month", "county_all_time"};

// A board as the server sends it while no post has come in since the last read (the cache answers).
void BM_FetchBoardCached(benchmark::State& state) {
  auto& s = SeededStore::Get();
  Leaderboard board(*s.store, s.clock, *s.calendar, kSecret);
  const Request request = BoardRequest("main_game_free", kSpans[state.range(0)]);
  size_t bytes = 0;
  for (auto _ : state) {
    Reply reply = board.Fetch(request, true);
    bytes = reply.Body().size();
    benchmark::DoNotOptimize(reply);
  }
  state.counters["reply_bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FetchBoardCached)->DenseRange(0, 3)->ArgName("span");

// A board read from SQLite and rendered, as after every post: up to 1000 rows.
void BM_FetchBoardUncached(benchmark::State& state) {
  auto& s = SeededStore::Get();
  const Request request = BoardRequest("main_game_free", kSpans[state.range(0)]);
  size_t bytes = 0;
  for (auto _ : state) {
    Leaderboard board(*s.store, s.clock, *s.calendar, kSecret);  // an empty cache
    Reply reply = board.Fetch(request, true);
    bytes = reply.Body().size();
    benchmark::DoNotOptimize(reply);
  }
  state.counters["reply_bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FetchBoardUncached)->DenseRange(0, 3)->ArgName("span")->Unit(benchmark::kMicrosecond);

void BM_FetchCountyBoardUncached(benchmark::State& state) {
  auto& s = SeededStore::Get();
  const Request request = BoardRequest("county_total", kCountySpans[state.range(0)]);
  for (auto _ : state) {
    Leaderboard board(*s.store, s.clock, *s.calendar, kSecret);
    benchmark::DoNotOptimize(board.Fetch(request, true));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FetchCountyBoardUncached)->DenseRange(0, 3)->ArgName("span")->Unit(benchmark::kMicrosecond);

// A checked, stored post: digest, bounds, one score row and eight best/county upserts.
void BM_PostScore(benchmark::State& state) {
  auto& s = SeededStore::Get();
  Leaderboard board(*s.store, s.clock, *s.calendar, kSecret);
  std::vector<Request> posts;
  for (const auto& target : ScoreSeeder::PostTargets(1000, kSecret)) {
    auto query = FormCodec::ParseQuery(target.substr(target.find('?') + 1));
    posts.push_back(Request{"POST", "/master/add_score_master.php", *query, "bench (Linux)", "127.0.0.1"});
  }
  size_t i = 0;
  for (auto _ : state) {
    // Each round of the same posts comes after the repeat window, so that every post is stored.
    if (i % posts.size() == 0) s.clock.Advance(Leaderboard::kRepeatWindow);
    Reply reply = board.Post(posts[i++ % posts.size()]);
    if (reply.status != 200) state.SkipWithError(reply.error.c_str());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PostScore)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

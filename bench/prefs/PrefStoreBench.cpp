#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"

namespace {

// A store file in a fresh temporary directory, removed afterwards.
struct BenchStore {
  std::string dir;
  std::unique_ptr<ft::PrefStore> store;
  BenchStore() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ft-prefs-bench-XXXXXX").string();
    dir = ::mkdtemp(tmpl.data());
    store = std::make_unique<ft::PrefStore>(dir + "/prefs.db");
  }
  ~BenchStore() {
    store.reset();
    std::filesystem::remove_all(dir);
  }
};

std::vector<std::string> Names(const char* prefix, int n) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

// One frame's worth of game writes (10 flags, 10 counters, every value changing) and the frame's Tick,
// which does not reach the one-second flush.
void BM_FrameWritesAndTick(benchmark::State& state) {
  BenchStore b;
  const auto flags = Names("Restart script_", 10);
  const auto counters = Names("Total Shots Main Game ", 10);
  for (const auto& k : flags) b.store->SetString(k, "NO");
  static_cast<void>(b.store->Flush());
  int32_t frame = 0;
  for (auto _ : state) {
    ++frame;
    for (const auto& k : flags) b.store->SetString(k, (frame & 1) ? "YES" : "NO");
    for (const auto& k : counters) b.store->SetInt(k, frame);
    b.store->Tick(1e-9);
  }
}
BENCHMARK(BM_FrameWritesAndTick);

// Flushing 100 changed keys (50 texts, 50 ints) to the file in one transaction.
void BM_Flush100DirtyKeys(benchmark::State& state) {
  BenchStore b;
  const auto texts = Names("UserName", 50);
  const auto ints = Names("Best Score ", 50);
  int32_t round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    for (const auto& k : texts) b.store->SetString(k, "Player" + std::to_string(round));
    for (const auto& k : ints) b.store->SetInt(k, round);
    state.ResumeTiming();
    static_cast<void>(b.store->Flush());
  }
}
BENCHMARK(BM_Flush100DirtyKeys);

}  // namespace

BENCHMARK_MAIN();

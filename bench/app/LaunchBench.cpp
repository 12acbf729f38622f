// Whole-process launch times: the windowed game from exec to its first frame shown (a script prints a
// line once it is), beside a bare SDL program that opens a window, shows one cleared frame and says
// so; each also reports its time to exit ("exit_ms"). The headless game through one frame; and a whole
// main game played by the bot headless, with its game time over its wall time ("x_real_time"). Windowed cases
// need a display: run under Xvfb with software GL, e.g.
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1080x1920x24" build/.../bench/app/bench_launch
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  double seconds = 0.0;
  double firstOutput = -1.0;  // seconds from exec to the first byte on standard output
  std::string output;
  bool ok = false;
};

// Runs `args` to its end with standard output captured and standard error discarded.
Run Launch(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int out[2];
  Run run;
  if (pipe(out) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return run;
  }
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    if (run.firstOutput < 0.0)
      run.firstOutput = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.output.append(buffer, size_t(n));
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

bool HasDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

enum class Until { Exit, FirstOutput };

// Times one command per iteration, to its exit or to its first output; `check` may read the output
// and set counters.
template <class Check>
void TimeProcess(benchmark::State& state, const std::vector<std::string>& args, Check check,
                 Until until = Until::Exit) {
  double exitSeconds = 0.0;
  for (auto _ : state) {
    Run run = Launch(args);
    if (!run.ok || (until == Until::FirstOutput && run.firstOutput < 0.0)) {
      state.SkipWithError(("failed: " + args[0]).c_str());
      return;
    }
    state.SetIterationTime(until == Until::Exit ? run.seconds : run.firstOutput);
    exitSeconds += run.seconds;
    check(state, run);
  }
  if (until == Until::FirstOutput && state.iterations() > 0)
    state.counters["exit_ms"] = 1000.0 * exitSeconds / double(state.iterations());
}
void NoCheck(benchmark::State&, const Run&) {}

std::string PrefsFile() {
  return "/tmp/freetaker-launch-bench-" + std::to_string(getpid()) + ".sqlite";
}

// The game's first frame: a script played in the window prints a line once that frame is shown (after
// the second frame's step, which the window paces at 60 a second: up to 1/60 s of that is included).
void BM_WindowedGameToFirstFrame(benchmark::State& state) {
  if (!HasDisplay()) return state.SkipWithError("no display (run under xvfb-run)");
  const std::string prefs = PrefsFile(), script = prefs + ".script";
  if (FILE* f = std::fopen(script.c_str(), "w")) {
    std::fputs("wait 2f\nprint-pref first frame shown\n", f);
    std::fclose(f);
  }
  TimeProcess(state, {FREETAKER_GAME, "--scene", "game scene", "--script", script, "--prefs", prefs}, NoCheck,
              Until::FirstOutput);
  std::remove(prefs.c_str());
  std::remove(script.c_str());
}
BENCHMARK(BM_WindowedGameToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_BareSdlWindowOneFrame(benchmark::State& state) {
  if (!HasDisplay()) return state.SkipWithError("no display (run under xvfb-run)");
  TimeProcess(state, {FREETAKER_BARE_WINDOW}, NoCheck, Until::FirstOutput);
}
BENCHMARK(BM_BareSdlWindowOneFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_HeadlessGameOneFrame(benchmark::State& state) {
  TimeProcess(state, {FREETAKER_GAME, "--headless", "--frames", "1"}, NoCheck);
}
BENCHMARK(BM_HeadlessGameOneFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_BotMainGameProcess(benchmark::State& state) {
  const std::regex gameTime(R"(in ([0-9.]+) s of game time)");
  double gameSeconds = 0.0, wallSeconds = 0.0;
  TimeProcess(state, {FREETAKER_GAME, "--bot", "main", "--sport", "hurling"},
              [&](benchmark::State& s, const Run& run) {
                std::smatch m;
                if (!std::regex_search(run.output, m, gameTime))
                  return s.SkipWithError("no game time printed");
                gameSeconds += std::stod(m[1]);
                wallSeconds += run.seconds;
              });
  if (wallSeconds > 0.0) state.counters["x_real_time"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_BotMainGameProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();

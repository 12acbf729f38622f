// Whole-process launch times: the windowed game from exec to its first frame shown (a script prints a
// line once it is), beside a bare SDL program that opens a window, shows one cleared frame and says
// so; each also reports its time to exit ("exit_ms"). The headless game through one frame; and a whole
// main game played by the bot headless, with its game time over its wall time ("x_real_time"). With
// FREETAKER_BASELINE_GAME naming another build of the game, one more case launches that build, this one
// and the bare window in turn and reports the median of each ("before_ms", "after_ms", "bare_ms").
// The game's kept files (its linked shader programs among them) go to a folder of the benchmark's own,
// so the first launch fills it and the others find it. Windowed cases need a display: run under Xvfb
// with software GL, e.g.
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1080x1920x24" build/.../bench/app/bench_launch
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// A command and the environment variables ("NAME=value") it gets beside the benchmark's own.
struct Command {
  std::vector<std::string> args;
  std::vector<std::string> env;
  Command(std::initializer_list<std::string> a) : args(a) {}
  Command(std::vector<std::string> a, std::vector<std::string> e) : args(std::move(a)), env(std::move(e)) {}
};

// Runs the command to its end with standard output captured and standard error discarded.
Run Launch(const Command& command) {
  std::vector<char*> argv, envp;
  for (const std::string& a : command.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : command.env) envp.push_back(const_cast<char*>(e.c_str()));  // first: they win
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  envp.push_back(nullptr);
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
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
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
void TimeProcess(benchmark::State& state, const Command& command, Check check, Until until = Until::Exit) {
  double exitSeconds = 0.0;
  for (auto _ : state) {
    Run run = Launch(command);
    if (!run.ok || (until == Until::FirstOutput && run.firstOutput < 0.0)) {
      state.SkipWithError(("failed: " + command.args[0]).c_str());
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
// The preference file and the game's folder of kept files are the benchmark's own, removed at the end.
struct FirstFrameScript {
  std::string prefs = PrefsFile(), script = prefs + ".script", data = prefs + ".data";
  FirstFrameScript() {
    if (FILE* f = std::fopen(script.c_str(), "w")) {
      std::fputs("wait 2f\nprint-pref first frame shown\n", f);
      std::fclose(f);
    }
  }
  ~FirstFrameScript() {
    std::remove(prefs.c_str());
    std::remove(script.c_str());
    std::filesystem::remove_all(data);
  }
  Command For(const std::string& game) const {
    return {{game, "--scene", "game scene", "--script", script, "--prefs", prefs}, {"XDG_DATA_HOME=" + data}};
  }
};

void BM_WindowedGameToFirstFrame(benchmark::State& state) {
  if (!HasDisplay()) return state.SkipWithError("no display (run under xvfb-run)");
  const FirstFrameScript script;
  TimeProcess(state, script.For(FREETAKER_GAME), NoCheck, Until::FirstOutput);
}
BENCHMARK(BM_WindowedGameToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// FREETAKER_BASELINE_GAME, this build and the bare window launched in turn, to their first frame shown.
void BM_WindowedFirstFrameBeforeAfterBare(benchmark::State& state) {
  const char* baseline = std::getenv("FREETAKER_BASELINE_GAME");
  if (!baseline || !*baseline) return state.SkipWithError("FREETAKER_BASELINE_GAME is not set");
  if (!HasDisplay()) return state.SkipWithError("no display (run under xvfb-run)");
  const FirstFrameScript script;
  const std::vector<Command> commands = {
      script.For(baseline), script.For(FREETAKER_GAME), {FREETAKER_BARE_WINDOW}};
  std::vector<double> seconds[3];
  for (auto _ : state) {
    for (size_t i = 0; i < commands.size(); ++i) {
      const Run run = Launch(commands[i]);
      if (!run.ok || run.firstOutput < 0.0)
        return state.SkipWithError(("failed: " + commands[i].args[0]).c_str());
      seconds[i].push_back(run.firstOutput);
    }
    state.SetIterationTime(seconds[1].back());
  }
  state.counters["before_ms"] = 1000.0 * Median(seconds[0]);
  state.counters["after_ms"] = 1000.0 * Median(seconds[1]);
  state.counters["bare_ms"] = 1000.0 * Median(seconds[2]);
}
BENCHMARK(BM_WindowedFirstFrameBeforeAfterBare)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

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

/*
 * Starts the game with posix_spawn, polls until it exits or runs out of time, and hands back its
 * exit status and printed text. Script and settings files, the child's home folder and its
 * captured output all share dir_. A test first writes its input with WriteFile, then passes the
 * returned paths to Run as arguments.
 */
#include "GameProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The `=` keeps a match to the whole name: `HOME=/x` is dropped, `HOMEPAGE=/x` stays. `FREETAKER_`
// has none, so it drops the whole family.
bool Inherited(std::string_view entry) {
  for (std::string_view prefix : {"FREETAKER_", "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "HOME="})
    if (entry.substr(0, prefix.size()) == prefix) return false;
  return true;
}

}  // namespace

std::filesystem::path GameProgram::WriteFile(const std::string& name, const std::string& text) const {
  const std::filesystem::path path = dir_ / name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

ProgramRun GameProgram::Run(const std::vector<std::string>& args, int timeoutMs,
                            const std::vector<std::string>& env) const {
  std::vector<std::string> argStore = {FREETAKER_GAME_EXE};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e)
    if (Inherited(*e)) envStore.emplace_back(*e);
  envStore.push_back("HOME=" + dir_.string());
  envStore.push_back("XDG_CONFIG_HOME=" + (dir_ / "config").string());
  envStore.push_back("XDG_DATA_HOME=" + (dir_ / "data").string());
  envStore.insert(envStore.end(), env.begin(), env.end());
  // Pointers are taken only once both stores are complete: a growing vector moves its strings and
  // would leave them dangling.
  std::vector<char*> argv, envp;
  for (auto& a : argStore) argv.push_back(a.data());
  for (auto& e : envStore) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  // With files instead of pipes, the child cannot block on a full pipe while the parent only polls
  // for its exit.
  const std::filesystem::path outPath = dir_ / "stdout", errPath = dir_ / "stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);

  ProgramRun run;
  if (spawned != 0) {
    run.err = "could not start " + argStore[0];
    return run;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int raw = 0;
    if (waitpid(pid, &raw, WNOHANG) == pid) {
      // Death by a signal is reported as 128 plus its number, so SIGABRT (6) gives 134.
      run.exitStatus = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Reaps the killed child; exitStatus stays empty, and what it printed until then is still
      // read below.
      waitpid(pid, nullptr, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  run.out = ReadText(outPath);
  run.err = ReadText(errPath);
  return run;
}

}  // namespace e2e

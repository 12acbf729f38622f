// The longest frame of the leaderboard scene and of the game scene (with its leaderboard panel open
// and today's board asked for) while the server is down, answers only after 5 s, or answers garbage:
// no frame may wait on the network. Frames are paced at about 60 a second for 7 s of wall-clock time,
// so that the slow server's answers arrive inside the run.
#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/runtime/Harness.h"
#include "engine/runtime/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameSignals.h"
#include "game/core/ServerConfig.h"
#include "game/frontend/MenuNames.h"
#include "game/online/Load_Data.h"
#include "game/online/ScorePost.h"
#include "game/scenes/ClassWideState.h"
#include "game/scenes/Scenes.h"

namespace {

enum class Behaviour { Down, SlowFiveSeconds, Garbage };

// A loopback listener that answers every request as told (or, when down, a port nobody listens on).
class FakeServer {
 public:
  explicit FakeServer(Behaviour b) : behaviour_(b) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    if (b == Behaviour::Down) {
      close(fd_);
      fd_ = -1;
      return;
    }
    listen(fd_, 64);
    acceptor_ = std::thread([this] { Accept(); });
  }
  ~FakeServer() {
    stop_ = true;
    if (fd_ >= 0) {
      shutdown(fd_, SHUT_RDWR);
      close(fd_);
    }
    if (acceptor_.joinable()) acceptor_.join();
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  void Accept() {
    while (!stop_) {
      const int c = accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      std::thread([c, b = behaviour_] { Answer(c, b); }).detach();
    }
  }
  static void Answer(int c, Behaviour b) {
    char buf[4096];
    std::string request;
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = read(c, buf, sizeof buf);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    std::string body;
    if (b == Behaviour::SlowFiveSeconds) {
      std::this_thread::sleep_for(std::chrono::seconds(5));
      const std::string sep(25, '*');
      for (int r = 1; r <= 200; ++r)
        body += (r > 1 ? sep : "") + std::to_string(r) + sep + "P" + std::to_string(r) + sep + "Cork" + sep +
                "1-2" + sep + "6";
    } else {
      for (int i = 0; i < 300000; ++i) body += static_cast<char>("[{\"*]}\x01\xff\\"[i % 10]);
    }
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                              "\r\nConnection: close\r\n\r\n" + body;
    size_t sent = 0;
    while (sent < reply.size()) {
      const ssize_t n = write(c, reply.data() + sent, reply.size() - sent);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    close(c);
  }

  Behaviour behaviour_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
};

void WriteFinishedGame() {
  namespace s = game::signals;
  s::kUserName1.Set("Bench");
  s::kCountyInt.Set(5);
  s::kHurlingOrFootball.Set("H");
  s::kSelectedGameMode.Set(game::modes::kMainGame);
  s::kCurrentGameMode.Set(game::values::kBoardMainGame);
  s::kRunningScorePoints.Set(5);
  s::kCurrentScore.Set(5);
  s::kAllowToPostScore.Set(true);
}

void BM_LongestFrame(benchmark::State& state) {
  const auto behaviour = static_cast<Behaviour>(state.range(0));
  const bool gameScene = state.range(1) == 1;
  static const char* kBehaviours[] = {"server down", "answers after 5 s", "answers garbage"};
  state.SetLabel(std::string(gameScene ? "game scene + panel, " : "leaderboard scene, ") +
                 kBehaviours[state.range(0)]);
  game::RegisterScenes();
  std::vector<double> frames;
  size_t rows = 0;
  for (auto _ : state) {
    FakeServer server(behaviour);
    game::ResetClassWideState();
    ft::Settings::Set(game::kServerSetting, server.Base());
    ft::Settings::Set(game::online::kSecretSetting, "bench");
    {
      ft::Harness h;
      WriteFinishedGame();
      h.Load(std::string(gameScene ? game::names::kGameScene : game::names::kLeaderboardScene));
      if (gameScene) {
        // What the game-over panel's POST SCORE does: the panel opens and asks for the post.
        WriteFinishedGame();
        h.scene().Find("PanelLeaderboard", true)->SetActive(true);
        game::signals::kShowGameSceneScores.Set(true);
      }
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(7);
      auto next = std::chrono::steady_clock::now();
      while (std::chrono::steady_clock::now() < end) {
        const auto t0 = std::chrono::steady_clock::now();
        h.Frames(1);
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
      }
      // Rows the list drew from the last reply: the slow server's board does arrive inside the run.
      if (auto* list = h.scene().FindObjectOfType<game::Load_Data>(true)) rows = list->LbData.size();
    }
    ft::Settings::Clear();
  }
  std::sort(frames.begin(), frames.end());
  state.counters["rows_drawn"] = static_cast<double>(rows);
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["median_frame_ms"] = frames[frames.size() / 2];
  state.counters["longest_frame_ms"] = frames.back();
}
BENCHMARK(BM_LongestFrame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
BENCHMARK_MAIN();

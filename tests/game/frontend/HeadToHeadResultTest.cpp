// The head-to-head result scene: both players' names, counties and final scores, and the verdict from
// the opponent's final score as the server answers it (a canned reply on a loopback port).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "MenuFixture.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Settings.h"
#include "game/core/PrefKeys.h"
#include "game/core/ServerConfig.h"
#include "game/frontend/HeadToHeadResult.h"
#include "game/frontend/MenuNames.h"
#include "game/frontend/StartOrJoinGame.h"

namespace menu_test {
namespace {

namespace names = game::names;
namespace keys = game::keys;
using Result = game::HeadToHeadResult;

// Answers every request on a free loopback port with one status and body, and keeps the last
// request line.
class CannedServer {
 public:
  CannedServer(int status, std::string body) : status_(status), body_(std::move(body)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(at);
    bind(listener_, reinterpret_cast<sockaddr*>(&at), size);
    listen(listener_, 8);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size);
    port_ = ntohs(at.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~CannedServer() {
    stop_ = true;
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    thread_.join();
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  void Serve() {
    while (!stop_) {
      const int c = accept(listener_, nullptr, nullptr);
      if (c < 0) return;
      char buffer[4096];
      (void)!read(c, buffer, sizeof buffer);
      const std::string reply = "HTTP/1.1 " + std::to_string(status_) +
                                " X\r\nContent-Length: " + std::to_string(body_.size()) +
                                "\r\nConnection: close\r\n\r\n" + body_;
      (void)!write(c, reply.data(), reply.size());
      close(c);
    }
  }
  int status_;
  std::string body_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class HeadToHeadResultTest : public MenuTest {
 protected:
  // This player (Aoife of Westmeath) scored `goals`-`points`; the server answers `reply`.
  void Show(int goals, int points, int status, const std::string& reply) {
    CannedServer server(status, reply);
    ft::Settings::Set(game::kServerSetting, server.Base());
    ft::Prefs::SetString(keys::kUserName1, "Aoife");
    ft::Prefs::SetInt(keys::kCountyInt, 29);
    ft::Prefs::SetInt(keys::kRunningScoreGoal, goals);
    ft::Prefs::SetInt(keys::kRunningScorePoints, points);
    ft::Prefs::SetString(keys::kMultiplayer1Or2, "1");
    ft::Prefs::SetString(keys::kCurrentGameTag, "AAAAAAAAAAAAAAAAAAAAAA");
    game::StartOrJoinGame::strOpponentName = "Ciara";
    game::StartOrJoinGame::strOpponentCounty = "Cork";
    h->PaceToRealTime(true);  // the reply takes real time to come
    Load(std::string(names::kHeadToHeadGameOverScene));
    h->RunUntil([&] { return !Label(names::kTextVerdict).empty(); }, 10.0);
  }
  std::string Label(std::string_view name) const { return h->LabelText(std::string(name)); }
};

TEST_F(HeadToHeadResultTest, ShowsBothPlayersTheirScoresAndWhoWon) {
  struct Case {
    int goals, points;
    const char* reply;  // the opponent's final goals and points
    const char* ownLine;
    const char* opponentLine;
    std::string_view verdict;
  };
  const Case cases[] = {
      {2, 3, "1*****2", "2-3 (9)", "1-2 (5)", Result::kWon},
      {0, 4, "2*****0", "0-4 (4)", "2-0 (6)", Result::kLost},
      {1, 3, "2*****0", "1-3 (6)", "2-0 (6)", Result::kDraw},  // the same total in other ways
      {0, 0, "0*****0", "0-0 (0)", "0-0 (0)", Result::kDraw},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    Show(c.goals, c.points, 200, c.reply);
    EXPECT_EQ(Label(names::kTextOwnName), "Aoife");
    EXPECT_EQ(Label(names::kTextOwnCounty), "Westmeath");
    EXPECT_EQ(Label(names::kTextOpponentName), "Ciara");
    EXPECT_EQ(Label(names::kTextOpponentCounty), "Cork");
    EXPECT_EQ(Label(names::kTextOwnScore), c.ownLine);
    EXPECT_EQ(Label(names::kTextOpponentScore), c.opponentLine);
    EXPECT_EQ(Label(names::kTextVerdict), c.verdict);
  }
}

// No verdict from a reply that is not the opponent's score: a refusal, a garbled body.
TEST_F(HeadToHeadResultTest, AnUnusableReplyGivesNoVerdict) {
  struct Case {
    int status;
    const char* reply;
  };
  for (const Case& c : {Case{403, ""}, Case{200, "<html>"}, Case{200, "1*****"}, Case{200, "x*****2"}}) {
    SCOPED_TRACE(c.reply);
    Show(3, 0, c.status, c.reply);
    EXPECT_EQ(Label(names::kTextVerdict), game::StartOrJoinGame::kCannotReach);
    EXPECT_EQ(Label(names::kTextOpponentScore), "");
    EXPECT_EQ(Label(names::kTextOwnScore), "3-0 (9)");
  }
}

}  // namespace
}  // namespace menu_test

// The freetaker-server program itself: start-up messages, settings errors, and stopping on a signal.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "support/ServerProcess.h"
#include "support/TestServer.h"
#include "tests/support/TempDir.h"

namespace {

// Runs the server program as a child process with chosen arguments and environment, and judges it
// by its exit status, its output and what its port answers. Tests that need a working server pass
// port 0, so the system picks a free one, and wait for the port to be known before connecting.
// HttpClient sends whole requests, while RawConnection lets a test stop in the middle of one and
// signal the server at that moment. The last test starts the program twice on one database file to
// see what survives.
const std::string kBoard = "/master/get_score_master(1).php?mode=main_game_free&version=94&timespan=all_time";

TEST(ServerProcess, RefusesToStartWithAClearMessage) {
  // The exit code tells the two kinds of failure apart: 2 where a setting is missing or malformed,
  // 1 where the settings read well but the server cannot start with them, as with an unknown time
  // zone or a database in a folder that does not exist.
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    int exitCode;
    std::string message;
  } cases[] = {
      {{}, {}, 2, "no shared secret: set FREETAKER_SECRET or give --secret-file"},
      {{"--port", "http"}, {"FREETAKER_SECRET=x"}, 2, "the port must be a whole number"},
      {{"--bind", "localhost", "--port", "0"},
       {"FREETAKER_SECRET=x"},
       1,
       "\"localhost\" is not an IP address"},
      {{"--time-zone", "Mars/Olympus", "--port", "0"},
       {"FREETAKER_SECRET=x"},
       1,
       "time zone \"Mars/Olympus\" is not installed"},
      {{"--db", "no/such/folder/x.db", "--port", "0"}, {"FREETAKER_SECRET=x"}, 1, "cannot open database"},
  };
  for (const auto& c : cases) {
    ServerProcess server(c.args, c.env);
    EXPECT_EQ(server.WaitForExit(), c.exitCode) << c.message;
    EXPECT_NE(server.Stderr().find("freetaker-server: " + c.message), std::string::npos) << server.Stderr();
    // A server that is going to fail must not first announce that it is listening.
    EXPECT_EQ(server.Stdout().find("listening"), std::string::npos);
  }
}

TEST(ServerProcess, APortInUseIsReported) {
  ServerProcess first({"--port", "0"}, {"FREETAKER_SECRET=x"});
  auto port = first.WaitForPort();
  ASSERT_TRUE(port) << first.Stderr();
  // The second server has its own database file, so the port is the only thing the two contend
  // for.
  ServerProcess second({"--port", std::to_string(*port), "--db", "other.db"}, {"FREETAKER_SECRET=x"});
  EXPECT_EQ(second.WaitForExit(), 1);
  EXPECT_NE(second.Stderr().find("cannot bind 127.0.0.1:" + std::to_string(*port)), std::string::npos)
      << second.Stderr();
}

TEST(ServerProcess, AnswersInFlightRequestsAndClosesIdleOnesWhenSignalled) {
  // Both signals must lead to the same orderly stop with status 0.
  for (int signal : {SIGTERM, SIGINT}) {
    ServerProcess server({"--port", "0", "--threads", "2"}, {"FREETAKER_SECRET=env-secret"});
    auto port = server.WaitForPort();
    ASSERT_TRUE(port) << server.Stderr();
    EXPECT_EQ(HttpClient("http://127.0.0.1:" + std::to_string(*port)).Get("/health").body, "ok\n");

    RawConnection idle(*port);
    RawConnection halfSent(*port);
    ASSERT_TRUE(idle.Connected() && halfSent.Connected());
    // The blank line that ends the headers is held back, so the request is incomplete when the
    // signal arrives.
    halfSent.Send("GET /master/get_points_running.php HTTP/1.1\r\nHost: test\r\n");  // a store call
    // Without this wait the signal could overtake the bytes, and the connection would look idle
    // instead of having a request under way.
    ASSERT_TRUE(halfSent.WaitUntilRead()) << "the server reads the first part";
    server.Signal(signal);
    // Once nothing listens the shutdown has begun; then the request's last line arrives.
    for (int i = 0; i < 500 && RawConnection(*port).Connected(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The pause gives the shutdown time to deal with open connections, so the blank line below
    // completes a request that has outlived its start.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    halfSent.Send("\r\n");
    const std::string answer = halfSent.ReadUntilClosed();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\n")) << answer;
    // The client is told not to reuse the connection, since the server is about to go.
    EXPECT_NE(answer.find("Connection: close\r\n"), std::string::npos) << answer;
    EXPECT_TRUE(answer.ends_with("\r\n\r\n0*0*0")) << answer;
    // The idle connection never sent anything, so it is closed without a single byte in reply.
    EXPECT_EQ(idle.ReadUntilClosed(), "");

    EXPECT_EQ(server.WaitForExit(), 0) << server.Stderr();
    EXPECT_NE(server.Stdout().find("freetaker-server: stopped"), std::string::npos) << server.Stdout();
    EXPECT_EQ(RawConnection(*port).Connected(), false) << "nothing listens any more";
  }
}

TEST(ServerProcess, ARequestStillArrivingAtShutdownHasAShortGraceNotTheIdleTimeout) {
  ServerProcess server({"--port", "0", "--threads", "2"}, {"FREETAKER_SECRET=env-secret"});
  auto port = server.WaitForPort();
  ASSERT_TRUE(port) << server.Stderr();
  RawConnection halfSent(*port);
  ASSERT_TRUE(halfSent.Connected());
  halfSent.Send("GET /health HTTP/1.1\r\nHost: test\r\n");  // the rest never comes
  ASSERT_TRUE(halfSent.WaitUntilRead()) << "the server reads the first part";
  server.Signal(SIGTERM);
  // Closed unanswered after the grace of 5 s, and the server exits: long before the 60 s an idle
  // connection is given.
  EXPECT_EQ(halfSent.ReadUntilClosed(20000), "");
  EXPECT_EQ(server.WaitForExit(20000), 0) << server.Stderr();
}

TEST(ServerProcess, KeepsScoresAcrossARestartAndNeverPrintsTheSecret) {
  const ft::test::TempDir folder("freetaker-restart");
  const std::string db = folder.File("scores.db");
  const std::string secretFile = folder.File("secret");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // a server reads it. Its line end is not part of the secret.
  std::ofstream(secretFile) << "file-secret\n";
  {
    ServerProcess server({"--port", "0", "--db", db}, {"FREETAKER_SECRET=env-secret"});
    auto port = server.WaitForPort();
    ASSERT_TRUE(port) << server.Stderr();
    HttpClient client("http://127.0.0.1:" + std::to_string(*port));
    EXPECT_EQ(client.Post(TestServer::PostQuery("Kept", 1, 2, "Mayo", "main_game_free", "env-secret")).status,
              200);
    server.Signal(SIGTERM);
    EXPECT_EQ(server.WaitForExit(), 0);
    // The output is searched after the exit, so messages written while stopping are covered as
    // well.
    EXPECT_EQ((server.Stdout() + server.Stderr()).find("env-secret"), std::string::npos);
  }
  {
    // The environment is empty this time, so the secret can come only from the file, while the
    // database is the one the first server wrote.
    ServerProcess server({"--port", "0", "--db", db, "--secret-file", secretFile}, {});
    auto port = server.WaitForPort();
    ASSERT_TRUE(port) << server.Stderr();
    HttpClient client("http://127.0.0.1:" + std::to_string(*port));
    EXPECT_EQ(client.Get(kBoard).body,
              "1*************************Kept*************************Mayo"
              "*************************1-2*************************0");
    // The secret has changed with the restart: a post signed with the old one gets 403, though the
    // score accepted under it is still on the board.
    EXPECT_EQ(client.Post(TestServer::PostQuery("Old", 1, 2, "Mayo", "main_game_free", "env-secret")).status,
              403);
    EXPECT_EQ(client.Post(TestServer::PostQuery("New", 1, 2, "Mayo", "main_game_free", "file-secret")).status,
              200);
    EXPECT_EQ((server.Stdout() + server.Stderr()).find("file-secret"), std::string::npos);
  }
}

}  // namespace

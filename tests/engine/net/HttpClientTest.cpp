/*
 * Runs the HTTP client against a server on the loopback address in the same process. Get and Post
 * hand back a shared request at once; Poll, called with a frame number, or WaitAll then carries it
 * forward until it is done. From then on the request holds its status, text, outcome and the frame
 * it completed in. Failures are reported through the outcome, whose message is empty on success.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "TestHttpServer.h"

namespace ft {
namespace {

using test::TestHttpServer;

// Polls frame after frame until the request is done (or a generous bound of frames passes) and returns
// the frame in which it completed.
uint64_t PollUntilDone(HttpClient& client, const WebRequestPtr& r) {
  // Frames are numbered from 1. The bound of 5000 frames with 2 ms sleeps gives at least about 10
  // s; if it runs out, the request is still not done, so callers check isDone themselves.
  uint64_t frame = 0;
  while (!r->isDone() && frame < 5000) {
    client.Poll(++frame);
    if (!r->isDone()) ::usleep(2000);
  }
  return frame;
}

TEST(HttpClient, GetDeliversTheQueryAndTheReply) {
  TestHttpServer server;
  HttpClient client;
  auto r = client.Get(server.Url("/master/get_score_master(1).php?mode=main_game&span=today"));
  // Get only queues the request: it is pending and unfinished until the first Poll.
  EXPECT_FALSE(r->isDone());
  EXPECT_EQ(client.pending(), 1u);
  uint64_t frame = PollUntilDone(client, r);

  ASSERT_TRUE(r->isDone());
  EXPECT_TRUE(r->outcome()) << MessageOf(r->outcome());
  EXPECT_EQ(r->status(), 200);
  EXPECT_EQ(MessageOf(r->outcome()), "");
  // The server echoes the target it received, which shows that the parentheses and the query were
  // sent as written.
  EXPECT_EQ(r->text(), "GET /master/get_score_master(1).php?mode=main_game&span=today\n");
  EXPECT_EQ(r->completedFrame(), frame);
  EXPECT_EQ(client.pending(), 0u);
  auto seen = server.seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].headers["user-agent"], "freetaker/0.1 (Linux)");
}

TEST(HttpClient, PostSendsTheFormBody) {
  TestHttpServer server;
  HttpClient client({.userAgent = "probe/1"});
  auto withBody = client.Post(server.Url("/master/add_score_master.php?name=Player+1"), "a=1&b=%C3%BA");
  // A POST with no body must still send its form content type and a content length of 0, which the
  // loop below checks.
  auto empty = client.Post(server.Url("/multiplayer/ready.php?tag=x"));
  client.WaitAll(10);

  ASSERT_TRUE(withBody->outcome()) << MessageOf(withBody->outcome());
  ASSERT_TRUE(empty->outcome()) << MessageOf(empty->outcome());
  EXPECT_EQ(withBody->text(), "POST /master/add_score_master.php?name=Player+1\na=1&b=%C3%BA");
  EXPECT_EQ(empty->text(), "POST /multiplayer/ready.php?tag=x\n");
  // The two requests run side by side and may be recorded in either order, so these checks hold
  // for both.
  for (auto& s : server.seen()) {
    EXPECT_EQ(s.method, "POST");
    EXPECT_EQ(s.headers["content-type"], "application/x-www-form-urlencoded");
    EXPECT_EQ(s.headers["user-agent"], "probe/1");
    EXPECT_EQ(s.headers["content-length"], std::to_string(s.body.size()));
  }
}

TEST(HttpClient, FailuresCarryTheirReason) {
  TestHttpServer server;
  server.slowMs = 3000;
  // Each limit is set to be hit by one case: the slow reply takes 3000 ms against 300 in total,
  // and the big one has 5000 bytes against 1000.
  HttpClient client({.connectTimeoutMs = 2000, .totalTimeoutMs = 300, .maxReplyBytes = 1000});
  struct Case {
    std::string url;
    long status;
    std::string errorPart;
    std::string text;
  };
  // Only the 404 keeps a status and its body. The others end with status 0 and no text, even the
  // redirect, whose own 302 is not reported because its file: target is refused. "onnect" matches
  // the word with or without a capital.
  const std::vector<Case> cases = {
      {server.Url("/404/get_points_running.php"), 404, "HTTP 404", "no such page"},
      {"http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/", 0, "onnect", ""},
      {server.Url("/slow"), 0, "timed out", ""},
      {server.Url("/big"), 0, "reply longer than 1000 bytes", ""},
      {"file:///etc/hostname", 0, "file", ""},
      {server.Url("/to-file"), 0, "file", ""},
  };
  std::vector<WebRequestPtr> requests;
  for (const auto& c : cases) requests.push_back(client.Get(c.url));
  client.WaitAll(10);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].url);
    const auto& r = requests[i];
    ASSERT_TRUE(r->isDone());
    EXPECT_FALSE(r->outcome());
    EXPECT_EQ(r->status(), cases[i].status);
    EXPECT_NE(MessageOf(r->outcome()).find(cases[i].errorPart), std::string::npos) << MessageOf(r->outcome());
    EXPECT_EQ(r->text(), cases[i].text);
  }
}

TEST(HttpClient, ConnectTimeoutFails) {
  test::StalledListener stalled;
  // The total limit is fifty times the connect limit, so it is the connect phase that runs out
  // first.
  HttpClient client({.connectTimeoutMs = 200, .totalTimeoutMs = 10000});
  auto r = client.Get("http://127.0.0.1:" + std::to_string(stalled.port()) + "/");
  client.WaitAll(10);
  ASSERT_TRUE(r->isDone());
  EXPECT_EQ(r->status(), 0);
  // libcurl words it "Timeout was reached" or, when the connect phase runs out under load,
  // "Connection timeout after 200 ms".
  std::string why = MessageOf(r->outcome());
  // Lower case makes both wordings match; the unsigned char parameter matters because tolower is
  // undefined for negative values.
  std::transform(why.begin(), why.end(), why.begin(), [](unsigned char c) { return std::tolower(c); });
  EXPECT_NE(why.find("timeout"), std::string::npos) << MessageOf(r->outcome());
}

// Name lookups must not stall Poll: libcurl has to resolve in the background.
TEST(HttpClient, LibcurlResolvesNamesAsynchronously) {
  EXPECT_TRUE(curl_version_info(CURLVERSION_NOW)->features & CURL_VERSION_ASYNCHDNS);
}

TEST(HttpClient, PollNeverWaitsForASlowServer) {
  TestHttpServer server;
  server.slowMs = 2000;
  HttpClient client;
  auto r = client.Get(server.Url("/slow"));
  // The server holds its reply for 2000 ms, and the loop does not sleep. A Poll that blocked for
  // the reply would leave the request done within these 20 frames.
  for (uint64_t frame = 1; frame <= 20; ++frame) {
    client.Poll(frame);
    ASSERT_FALSE(r->isDone()) << "Poll waited for the reply in frame " << frame;
  }
  EXPECT_EQ(server.answered(), 0);
  EXPECT_EQ(client.pending(), 1u);
  client.WaitAll(10);
  EXPECT_TRUE(r->outcome()) << MessageOf(r->outcome());
  EXPECT_EQ(r->text(), "slow reply");
  // WaitAll has no frame number of its own, so the request carries that of the last Poll.
  EXPECT_EQ(r->completedFrame(), 20u);
}

TEST(HttpClient, DestroyingTheClientAbortsWhatIsPending) {
  TestHttpServer server;
  WebRequestPtr r;
  {
    // The inner scope destroys the client while the shared pointer keeps the request alive, so its
    // final state can still be read.
    HttpClient client;
    r = client.Get(server.Url("/slow"));
    client.Poll(3);
  }
  ASSERT_TRUE(r->isDone());
  EXPECT_FALSE(r->outcome());
  EXPECT_EQ(r->status(), 0);
  EXPECT_EQ(MessageOf(r->outcome()), "aborted");
  EXPECT_EQ(r->completedFrame(), 3u);
}

// Completes requests by hand, with no client or server, to test how a status and a transport error
// combine.
TEST(WebRequest, CompleteJudgesTheStatus) {
  struct Case {
    long status;
    std::string error;
    bool succeeded;
    std::string expectedError;
  };
  // A 2xx status without an error succeeds; 301 and 500 become "HTTP 301" and "HTTP 500". A
  // transport error keeps its own words.
  const Case cases[] = {
      {200, "", true, ""},
      {204, "", true, ""},
      {301, "", false, "HTTP 301"},
      {500, "", false, "HTTP 500"},
      {0, "Could not resolve host: nowhere", false, "Could not resolve host: nowhere"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    WebRequest r(WebRequest::Method::Get, "http://127.0.0.1/");
    EXPECT_FALSE(r.isDone());
    // An unfinished request also counts as not successful, so a false outcome means failure only
    // once isDone is true.
    EXPECT_FALSE(r.outcome());
    r.Complete(c.status, "body", c.error.empty() ? Result<void>() : Error{c.error}, 9);
    EXPECT_TRUE(r.isDone());
    EXPECT_EQ(r.outcome().has_value(), c.succeeded);
    EXPECT_EQ(MessageOf(r.outcome()), c.expectedError);
    EXPECT_EQ(r.completedFrame(), 9u);
  }
}

}  // namespace
}  // namespace ft

/*
 * Checks that the static web calls go through the client bound at the time, and what a call does
 * when none is bound.
 */
#include "engine/net/Web.h"

#include <gtest/gtest.h>

#include "TestHttpServer.h"

namespace ft {
namespace {

TEST(Web, SendsThroughTheBoundClient) {
  test::TestHttpServer server;
  HttpClient client;
  Web::Bind(&client);
  EXPECT_EQ(Web::Client(), &client);
  auto get = Web::Get(server.Url("/master/get_points_running.php"));
  auto post = Web::Post(server.Url("/master/increment_running_stats.php"), "x=1");
  EXPECT_EQ(client.pending(), 2u);
  client.WaitAll(10);
  EXPECT_EQ(get->text(), "GET /master/get_points_running.php\n");
  EXPECT_EQ(post->text(), "POST /master/increment_running_stats.php\nx=1");
  // The client is a local, so it is unbound before it goes; the static pointer would otherwise
  // outlive it.
  Web::Bind(nullptr);
  EXPECT_EQ(Web::Client(), nullptr);
}

TEST(WebDeathTest, UnboundUseAssertsInDebugAndFailsTheRequestInRelease) {
  Web::Bind(nullptr);
  // With asserts on, the block must die with a message containing "bound"; with NDEBUG it runs
  // normally and its own checks count.
  EXPECT_DEBUG_DEATH(
      {
        auto r = Web::Get("http://127.0.0.1/");
        EXPECT_TRUE(r->isDone());
        EXPECT_EQ(MessageOf(r->outcome()), "no web client");
      },
      "bound");
}

}  // namespace
}  // namespace ft

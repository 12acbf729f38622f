// The head-to-head protocol: pairing, readiness, scores, cancel and expiry.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "FormCodec.h"
#include "GameTag.h"
#include "support/DirectSql.h"
#include "support/TestServer.h"

namespace {

using freetaker::server::FormCodec;
using freetaker::server::GameTag;

// The body of a claim reply when no waiting game can be handed out. Otherwise the body is the
// game's tag, so the tests tell the two apart by comparing with this text.
const std::string kNoGame = "next_game_available";

// Plays both sides of a match against one running server. The creator holds slot 1 and the joiner
// slot 2, and both sides' requests go through the same client, so the slot number and tag in a
// request, not the connection, say who is speaking. A match runs Create, FindGame, Join, Ready for
// both slots, Score as often as wanted, then Finish for both slots. GoogleTest builds a new
// fixture for each test, so no game carries over from one test to the next.
class MatchProtocol : public ::testing::Test {
 protected:
  // Drops the status: a refusal with an empty body looks the same here as an empty success. Tests
  // that must tell them apart go through client or the helpers that return a whole Result.
  std::string Get(const std::string& target) { return client->Get(target).body; }
  std::string FindGame() { return Get("/multiplayer/insert_or_update_game.php"); }
  std::string Create(const std::string& name, const std::string& county) {
    // Names and counties are encoded because they may hold bytes outside ASCII, as in "Séan". Tags
    // go into the other targets as they are, which TagsAreUnguessableAndUrlSafe shows to be
    // possible.
    return Get("/multiplayer/insert_new_game.php?name=" + FormCodec::Encode(name) +
               "&county=" + FormCodec::Encode(county));
  }
  HttpClient::Result Join(const std::string& name, const std::string& county, const std::string& tag) {
    // Returns the whole Result, since a failed join is told by its status: 409 when the place is
    // taken, 410 when the game was cancelled, 404 when the tag is unknown.
    return client->Get("/multiplayer/join_game.php?name=" + FormCodec::Encode(name) +
                       "&county=" + FormCodec::Encode(county) + "&game_tag=" + tag);
  }
  std::string WaitForJoin(const std::string& tag) {
    return Get("/multiplayer/wait_for_player_2_to_join.php?game_tag=" + tag);
  }
  std::string Ready(int slot, const std::string& tag) {
    return Get("/multiplayer/update_status_to_ready.php?player=" + std::to_string(slot) + "&game_tag=" + tag);
  }
  std::string WaitReady(const std::string& tag) {
    return Get("/multiplayer/wait_for_other_player_to_be_ready.php?&game_tag=" + tag);
  }
  std::string Score(int slot, const std::string& tag, const std::string& extra = "") {
    // One request both reports and reads: extra may carry the sender's own goals and points, while
    // the reply holds the other slot's. Score(2, tag, "&goals=1&points=4") sets slot 2 to 1-4 and
    // returns the score of slot 1. Without extra nothing is reported and the sender's stored score
    // stays.
    return Get("/multiplayer/get_opponents_score.php?player=" + std::to_string(slot) + "&game_tag=" + tag +
               extra);
  }
  std::string Finish(int slot, const std::string& tag, int goals, int points) {
    return Get("/multiplayer/update_status_to_finished.php?player=" + std::to_string(slot) +
               "&game_tag=" + tag + "&goals=" + std::to_string(goals) + "&points=" + std::to_string(points));
  }
  std::string WaitFinish(const std::string& tag) {
    return Get("/multiplayer/wait_for_other_player_to_be_finished.php?&game_tag=" + tag);
  }

  // A finish with the sender's running score through the match.
  HttpClient::Result FinishWith(int slot, const std::string& tag, int goals, int points,
                                const std::string& timeline) {
    // The timeline is a comma-separated list of pieces such as 17:1:1, where the first number
    // rises from piece to piece and the other two are the goals and points reached. It is encoded
    // because it holds colons and commas. An empty timeline is still sent as a parameter, which
    // differs from Finish, where the parameter is absent.
    return client->Get("/multiplayer/update_status_to_finished.php?player=" + std::to_string(slot) +
                       "&game_tag=" + tag + "&goals=" + std::to_string(goals) +
                       "&points=" + std::to_string(points) + "&timeline=" + FormCodec::Encode(timeline));
  }
  HttpClient::Result Recorded(int score) {
    // The score asked for is the combined one, a goal counting three points: a side that finished
    // 1-2 is found at 1 * 3 + 2 = 5.
    return client->Get("/multiplayer/get_recorded_opponent.php?score=" + std::to_string(score));
  }

  // A game created by "Niamh" of Westmeath and joined by "Séan" of Cork.
  std::string PairedGame() { return ReadyGame("Niamh", "Westmeath", "Séan", "Cork", false); }

  // A game created by host and joined by guest, and both ready when ready is set.
  std::string ReadyGame(const std::string& host, const std::string& hostCounty, const std::string& guest,
                        const std::string& guestCounty, bool ready = true) {
    // No claimable game may be left when this is called. Otherwise the claim after Create could
    // return an older game instead of the new tag. These checks are EXPECT and not ASSERT because
    // a GoogleTest ASSERT returns without a value, which a function returning a string does not
    // allow.
    EXPECT_EQ(FindGame(), kNoGame);
    std::string tag = Create(host, hostCounty);
    EXPECT_EQ(FindGame(), tag);
    EXPECT_EQ(Join(guest, guestCounty, tag).body, host + "*****" + hostCounty);
    if (ready) {
      EXPECT_EQ(Ready(1, tag), "OK");
      EXPECT_EQ(Ready(2, tag), "OK");
    }
    return tag;
  }

  // Must stay declared before client, whose initializer calls server.Base(): members are
  // initialized in the order of their declaration.
  TestServer server;
  // Held by pointer so that a test can replace it, either after a restart or to speak to another
  // server.
  std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>(server.Base());
};

// Follows one match in the order real clients send their requests. Each wait is checked both
// before and after the event that ends it, so a server that answered "ready" or "finished" too
// early would fail.
TEST_F(MatchProtocol, AWholeMatchFromLobbyToResult) {
  EXPECT_EQ(FindGame(), kNoGame);
  EXPECT_EQ(WaitForJoin(""), "") << "the creator's first poll may carry no tag";
  std::string tag = Create("Niamh", "Westmeath");
  EXPECT_TRUE(GameTag::IsWellFormed(tag)) << tag;
  EXPECT_EQ(WaitForJoin(tag), "");
  EXPECT_EQ(FindGame(), tag);
  EXPECT_EQ(FindGame(), kNoGame) << "a claimed game is handed out once";
  EXPECT_EQ(Join("Séan", "Cork", tag).body, "Niamh*****Westmeath");
  EXPECT_EQ(WaitForJoin(tag), "Séan*****Cork");

  EXPECT_EQ(Ready(1, tag), "OK");
  // One side being ready is not enough. The check is that the body differs from "ready", leaving
  // open what a waiting player is told.
  EXPECT_NE(WaitReady(tag), "ready");
  EXPECT_EQ(Ready(2, tag), "OK");
  EXPECT_EQ(WaitReady(tag), "ready");

  EXPECT_EQ(Score(1, tag), "0*****0");
  EXPECT_EQ(Score(2, tag, "&goals=1&points=4"), "0*****0");
  // Slot 1 reports 0-2 and reads the 1-4 that slot 2 sent just before. The next line reads the 0-2
  // back without reporting anything.
  EXPECT_EQ(Score(1, tag, "&goals=0&points=2"), "1*****4");
  EXPECT_EQ(Score(2, tag), "0*****2");

  EXPECT_EQ(Finish(1, tag, 2, 3), "OK");
  EXPECT_NE(WaitFinish(tag), "finished");
  // Slot 1 has finished with 2-3, yet slot 2 is still playing: its running 2-0 must be stored, as
  // the next line reads back. Once slot 2 has finished with 2-1, its 9-9 is ignored.
  EXPECT_EQ(Score(2, tag, "&goals=2&points=0"), "2*****3");
  EXPECT_EQ(Score(1, tag), "2*****0");
  EXPECT_EQ(Finish(2, tag, 2, 1), "OK");
  EXPECT_EQ(Score(2, tag, "&goals=9&points=9"), "2*****3") << "late running scores do not move a final one";
  EXPECT_EQ(Score(1, tag), "2*****1");
  EXPECT_EQ(WaitFinish(tag), "finished");
}

// Sends request 1 from kClients connections at once and returns every reply.
std::vector<std::string> ClaimAtOnce(TestServer& server, int clients) {
  // Sized before any thread starts, so each thread writes its own element without a lock and the
  // vector never reallocates beneath them.
  std::vector<std::string> replies(clients);
  std::vector<std::thread> threads;
  // Counts the connected threads and serves as the starting gate: each spins until the count
  // reaches clients, so the claims go out close together instead of one after another as threads
  // start.
  std::atomic<int> arrived{0};
  for (int i = 0; i < clients; ++i) {
    // The index is captured by value because the loop goes on changing i while the thread runs.
    // The rest is captured by reference, which holds because every thread is joined before this
    // function returns.
    threads.emplace_back([&, i] {
      HttpClient own = server.Client();
      own.Get("/health");  // connect first so the requests below start together
      ++arrived;
      while (arrived < clients) std::this_thread::yield();
      replies[i] = own.Get("/multiplayer/insert_or_update_game.php").body;
    });
  }
  for (auto& t : threads) t.join();
  return replies;
}

TEST_F(MatchProtocol, ManyClientsAskingAtOnceNeverShareAGame) {
  // One game for 32 clients and five for 64 make many clients compete for few games; 40 for 40
  // requires that no client leaves empty-handed while a game is waiting.
  struct Case {
    int games;
    int clients;
  } cases[] = {{1, 32}, {5, 64}, {40, 40}};
  for (const auto& c : cases) {
    std::set<std::string> waiting;
    for (int g = 0; g < c.games; ++g) waiting.insert(Create("Host" + std::to_string(g), "Clare"));
    auto replies = ClaimAtOnce(server, c.clients);
    // A multiset keeps duplicates. If one game of five went to two clients, the set built from it
    // would still equal waiting, but its size would be 6 against 5.
    std::multiset<std::string> handedOut;
    for (const auto& reply : replies) {
      if (reply != kNoGame) handedOut.insert(reply);
    }
    EXPECT_EQ(std::set<std::string>(handedOut.begin(), handedOut.end()), waiting)
        << c.games << " games: each handed out";
    EXPECT_EQ(handedOut.size(), waiting.size()) << c.games << " games: none handed out twice";
    // Also leaves no claimable game for the next case, which runs on the same server.
    EXPECT_EQ(FindGame(), kNoGame);
  }
}

TEST_F(MatchProtocol, TagsAreUnguessableAndUrlSafe) {
  std::set<std::string> tags;
  // An empty county is accepted when creating a game, unlike an unknown one, which
  // BadRequestsAreRefusedWithEmptyBodies expects to be refused.
  for (int i = 0; i < 50; ++i) tags.insert(Create("p" + std::to_string(i), ""));
  EXPECT_EQ(tags.size(), 50u);
  for (const auto& tag : tags) {
    EXPECT_TRUE(GameTag::IsWellFormed(tag)) << tag;
    EXPECT_EQ(FormCodec::Encode(tag), tag);
  }
}

TEST_F(MatchProtocol, SecondJoinerIsTurnedAwayAndRetryOfTheSameJoinIsAnswered) {
  std::string tag = PairedGame();
  // The same name and county as the holder of slot 2 count as a retry, for a player whose first
  // reply was lost, and get the same answer. Any other player gets 409, and the creator still sees
  // the first joiner.
  EXPECT_EQ(Join("Séan", "Cork", tag).body, "Niamh*****Westmeath");
  auto other = Join("Intruder", "Mayo", tag);
  EXPECT_EQ(other.status, 409);
  EXPECT_EQ(other.body, "");
  EXPECT_EQ(WaitForJoin(tag), "Séan*****Cork");
}

TEST_F(MatchProtocol, CancelledGamesAreNotHandedOut) {
  std::string tag = Create("Leaving", "Laois");
  EXPECT_EQ(Get("/multiplayer/cancel_game.php?game_tag=" + tag), "OK");
  EXPECT_EQ(FindGame(), kNoGame);
  // A cancelled game answers 410, not the 404 of a tag no game ever had.
  EXPECT_EQ(Join("Late", "Louth", tag).status, 410);
  std::string joined = PairedGame();
  // Once somebody has joined, the creator can no longer cancel.
  EXPECT_EQ(client->Get("/multiplayer/cancel_game.php?game_tag=" + joined).status, 409);
}

TEST_F(MatchProtocol, GamesWhoseCreatorStopsPollingExpire) {
  std::string quiet = Create("Quiet", "Sligo");
  std::string polling = Create("Polling", "Kerry");
  // Four rounds of 10 s. At the end one game was polled just now and the other was last heard of
  // at its creation, 40 s ago. The silent one is the older, so it would be offered first if it
  // still counted.
  for (int s = 0; s < 40; s += 10) {
    server.Clock().Advance(10);
    EXPECT_EQ(WaitForJoin(polling), "");
  }
  EXPECT_EQ(FindGame(), polling) << "the older game stopped polling 40 s ago";
  EXPECT_EQ(FindGame(), kNoGame);
}

TEST_F(MatchProtocol, AClaimWithoutAJoinLapsesAndTheGameIsOfferedAgain) {
  std::string tag = Create("Patient", "Galway");
  EXPECT_EQ(FindGame(), tag);
  // Moves the clock 25 s in steps of 5. The polling matters: without it the game itself could
  // expire, and the test could not show that the claim alone lapsed.
  for (int s = 0; s < 25; s += 5) {
    server.Clock().Advance(5);
    WaitForJoin(tag);
  }
  EXPECT_EQ(FindGame(), tag);
}

TEST_F(MatchProtocol, AJoinerWhoseJoinWasLostStillMakesTheGameReady) {
  std::string tag = Create("Creator", "Down");
  EXPECT_EQ(FindGame(), tag);
  // On a claimed game nobody has joined, a ready request from slot 2 also counts as the join. It
  // carries no name here, so the creator gets an empty name and an empty county around the
  // separator.
  EXPECT_EQ(Ready(2, tag), "OK");
  EXPECT_EQ(WaitForJoin(tag), "*****") << "joined, with no name known";
  EXPECT_EQ(Ready(1, tag), "OK");
  EXPECT_EQ(WaitReady(tag), "ready");

  std::string named = Create("Creator", "Down");
  EXPECT_EQ(FindGame(), named);
  EXPECT_EQ(
      Get("/multiplayer/update_status_to_ready.php?player=2&game_tag=" + named + "&name=Lost&county=Cork"),
      "OK");
  EXPECT_EQ(WaitForJoin(named), "Lost*****Cork") << "joined by the name the ready request carried";
}

TEST_F(MatchProtocol, OnlyTheSlotsHolderWritesIntoAMatch) {
  // "Stale" claimed the game, let the claim lapse, and "Séan" of Cork joined it in the meantime.
  std::string tag = PairedGame();
  // Created after PairedGame, which needs an empty queue, and never claimed. That is why slot 2 is
  // refused here, while the claimed game in the test above lets a ready request join.
  std::string waiting = Create("Alone", "Kerry");
  const std::string stale = "&name=Stale&county=Mayo";
  // Written already encoded: %C3%A9 is "é" in UTF-8, so this names the same player as PairedGame
  // does.
  const std::string holder2 = "&name=S%C3%A9an&county=Cork";
  const std::string holder1 = "&name=Niamh&county=Westmeath";
  // Name and county must both match the slot's holder: the right name with the wrong county gets
  // 403, and so does the guest's identity on slot 1. A name containing a star is a malformed
  // request, 400, as the replies use stars as their separator.
  struct Case {
    std::string target;
    long status;
  } cases[] = {
      {"/multiplayer/update_status_to_ready.php?player=2&game_tag=" + tag + stale, 403},
      {"/multiplayer/update_status_to_ready.php?player=2&game_tag=" + tag + "&name=S%C3%A9an&county=Mayo",
       403},
      {"/multiplayer/update_status_to_ready.php?player=1&game_tag=" + tag + holder2, 403},
      {"/multiplayer/get_opponents_score.php?player=2&game_tag=" + tag + stale + "&goals=9&points=9", 403},
      {"/multiplayer/update_status_to_finished.php?player=2&game_tag=" + tag + stale + "&goals=9&points=9",
       403},
      {"/multiplayer/update_status_to_ready.php?player=2&game_tag=" + waiting, 403},
      {"/multiplayer/get_opponents_score.php?player=2&game_tag=" + waiting + "&goals=9&points=9", 403},
      {"/multiplayer/update_status_to_finished.php?player=2&game_tag=" + waiting + "&goals=9&points=9", 403},
      {"/multiplayer/update_status_to_ready.php?player=2&game_tag=" + tag + "&name=a*b", 400},
  };
  for (const auto& c : cases) {
    auto r = client->Get(c.target);
    EXPECT_EQ(r.status, c.status) << c.target;
    EXPECT_EQ(r.body, "") << c.target;
  }
  EXPECT_NE(WaitReady(tag), "ready");
  EXPECT_EQ(Score(1, tag), "0*****0") << "the refused requests changed nothing";
  EXPECT_NE(WaitFinish(tag), "finished");
  EXPECT_EQ(WaitForJoin(waiting), "") << "a refused slot-2 request does not join a waiting game";

  // The holders themselves, named or not, are answered as before.
  EXPECT_EQ(Get("/multiplayer/update_status_to_ready.php?player=2&game_tag=" + tag + holder2), "OK");
  EXPECT_EQ(Get("/multiplayer/update_status_to_ready.php?player=1&game_tag=" + tag + holder1), "OK");
  EXPECT_EQ(WaitReady(tag), "ready");
  EXPECT_EQ(
      Get("/multiplayer/get_opponents_score.php?player=2&game_tag=" + tag + holder2 + "&goals=1&points=2"),
      "0*****0");
  EXPECT_EQ(Score(1, tag), "1*****2");
}

TEST_F(MatchProtocol, BadRequestsAreRefusedWithEmptyBodies) {
  std::string tag = PairedGame();
  // Has the length of a real tag but belongs to no game, so its 404 comes from the lookup. An
  // empty tag in a ready request is a 400 instead.
  const std::string unknown(GameTag::kLength, 'A');
  // Goals and points must come together: a lone goals=1 is refused even on the score request,
  // where leaving out both is allowed.
  struct Case {
    std::string target;
    long status;
  } cases[] = {
      {"/multiplayer/insert_new_game.php?name=a*b&county=Cork", 400},
      {"/multiplayer/insert_new_game.php?name=ok&county=Narnia", 400},
      {"/multiplayer/insert_new_game.php?county=Cork", 400},
      {"/multiplayer/join_game.php?name=x&county=Cork&game_tag=" + unknown, 404},
      {"/multiplayer/join_game.php?name=x&county=Cork&game_tag='%20OR%201=1", 404},
      {"/multiplayer/update_status_to_ready.php?player=3&game_tag=" + tag, 400},
      {"/multiplayer/update_status_to_ready.php?player=1&game_tag=", 400},
      {"/multiplayer/update_status_to_ready.php?player=1&game_tag=" + unknown, 404},
      {"/multiplayer/get_opponents_score.php?player=1&game_tag=" + tag + "&goals=1", 400},
      {"/multiplayer/get_opponents_score.php?player=1&game_tag=" + tag + "&goals=x&points=1", 400},
      {"/multiplayer/update_status_to_finished.php?player=1&game_tag=" + tag + "&goals=1", 400},
      {"/multiplayer/update_status_to_finished.php?player=1&game_tag=" + tag + "&goals=1&points=99999", 400},
      {"/multiplayer/wait_for_other_player_to_be_finished.php?&game_tag=" + unknown, 404},
  };
  for (const auto& c : cases) {
    auto r = client->Get(c.target);
    EXPECT_EQ(r.status, c.status) << c.target;
    EXPECT_EQ(r.body, "") << c.target;
  }
  EXPECT_EQ(client->Post("/multiplayer/insert_or_update_game.php").status, 405);
  EXPECT_EQ(Score(2, tag), "0*****0") << "nothing above changed the game";
}

TEST_F(MatchProtocol, GamesSurviveARestart) {
  std::string tag = PairedGame();
  EXPECT_EQ(Ready(1, tag), "OK");
  server.Restart();
  // The client is built anew from Base() after the restart. Slot 1 was ready before it and slot 2
  // becomes ready after it, so "ready" can only come if the first was stored.
  client = std::make_unique<HttpClient>(server.Base());
  EXPECT_EQ(Ready(2, tag), "OK");
  EXPECT_EQ(WaitReady(tag), "ready");
}

// A side that finishes with its running score is kept as a recording; a later player asking for an
// opponent of a score gets the nearest, with its timeline exactly as it was reported.
TEST_F(MatchProtocol, FinishedSidesAreKeptAsRecordingsAndTheNearestIsServedExactly) {
  const auto recorded = [&](int score) {
    return client->Get("/multiplayer/get_recorded_opponent.php?score=" + std::to_string(score));
  };
  EXPECT_EQ(recorded(5).status, 404) << "no match has finished yet";
  const std::string tag = PairedGame();
  ASSERT_EQ(Ready(1, tag), "OK");
  ASSERT_EQ(Ready(2, tag), "OK");
  const auto finish = [&](int slot, int goals, int points, const std::string& timeline) {
    return client->Get("/multiplayer/update_status_to_finished.php?player=" + std::to_string(slot) +
                       "&game_tag=" + tag + "&goals=" + std::to_string(goals) +
                       "&points=" + std::to_string(points) + "&timeline=" + FormCodec::Encode(timeline));
  };
  // Malformed timelines are refused and finish nothing: out of order, a trailing comma, a piece short,
  // not ending at the final score, not a number.
  for (const char* bad : {"3:0:1,2:0:2", "3:0:1,", "3:0", "3:0:1,17:1:1", "3:x:1", ",3:0:1"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(finish(1, 1, 2, bad).status, 400);
  }
  EXPECT_NE(WaitFinish(tag), "finished");
  ASSERT_EQ(finish(1, 1, 2, "3:0:1,17:1:1,58:1:2").body, "OK");
  ASSERT_EQ(finish(2, 0, 3, "10:0:1,40:0:3").body, "OK");
  EXPECT_EQ(WaitFinish(tag), "finished");
  EXPECT_EQ(finish(1, 1, 2, "59:1:2").body, "OK") << "a repeated finish is answered";

  // A recording is served as name, county, goals, points and timeline. The stored sides are worth
  // 5 (1-2) and 3 (0-3).
  const std::string niamh = "Niamh*****Westmeath*****1*****2*****3:0:1,17:1:1,58:1:2";
  const std::string sean = "Séan*****Cork*****0*****3*****10:0:1,40:0:3";
  // Asking for 0 finds 3 nearer than 5, and 2997 finds 5. Asking for 4 is one away from both, and
  // the tie goes to 5.
  const std::pair<int, std::string> cases[] = {
      {5, niamh}, {3, sean}, {0, sean}, {4, niamh} /* equally near: the higher */, {2997, niamh}};
  for (const auto& [score, reply] : cases) {
    SCOPED_TRACE(score);
    const auto r = recorded(score);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, reply) << "the repeated finish must not have replaced the recording";
  }
  // The accepted range is 0 to 2997; 2998 is the first score above it.
  for (const char* bad : {"", "-1", "2998", "x"}) {
    EXPECT_EQ(client->Get(std::string("/multiplayer/get_recorded_opponent.php?score=") + bad).status, 400)
        << bad;
  }
}

// Without a timeline a finish is what it always was, and keeps nothing: no recording to meet.
TEST_F(MatchProtocol, AFinishWithoutATimelineKeepsNoRecording) {
  const std::string tag = PairedGame();
  ASSERT_EQ(Ready(1, tag), "OK");
  ASSERT_EQ(Ready(2, tag), "OK");
  EXPECT_EQ(Finish(1, tag, 1, 2), "OK");
  EXPECT_EQ(Finish(2, tag, 0, 3), "OK");
  EXPECT_EQ(WaitFinish(tag), "finished");
  // The result itself is stored as usual; it is the missing timeline that leaves nothing to serve,
  // hence the 404 below.
  EXPECT_EQ(Score(1, tag), "0*****3");
  EXPECT_EQ(client->Get("/multiplayer/get_recorded_opponent.php?score=5").status, 404);
}

// Of each combined score only the latest recordings are kept (the setting), the older deleted as new
// ones arrive; each score keeps its own, so an old recording of a score nobody else reached still
// answers for the scores near it.
TEST_F(MatchProtocol, OnlyTheLatestRecordingsOfEachScoreAreKept) {
  // A second server with a limit of two; client is pointed at it, so the helpers no longer reach
  // the fixture's own server.
  TestServer bounded([](freetaker::server::ServerConfig& c) { c.recordingsPerScore = 2; });
  client = std::make_unique<HttpClient>(bounded.Base());
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const std::string n = std::to_string(i);
    const std::string tag = ReadyGame("Host" + n, "Cork", "Guest" + n, "Kerry");
    EXPECT_EQ(FinishWith(1, tag, 1, 2, "1" + n + ":1:2").body, "OK");
    // The hosts all finish on 5. The first guest finishes on 30 and the later three on 0, with an
    // empty timeline, which is valid for a side that never scored and is kept.
    EXPECT_EQ((i == 0 ? FinishWith(2, tag, 0, 30, "50:0:30") : FinishWith(2, tag, 0, 0, "")).body, "OK");
  }
  DirectSql db(bounded.DbPath());
  // Score 5 received Host0 to Host3 and keeps the last two; score 0 received Guest1 to Guest3 and
  // keeps Guest2 and Guest3. Guest0 is alone on 30, so the newer recordings of other scores do not
  // push it out.
  EXPECT_EQ(db.Column("SELECT name FROM recordings ORDER BY id"), "Guest0,Host2,Guest2,Host3,Guest3")
      << db.Error();
  const std::string host3 = "Host3*****Cork*****1*****2*****13:1:2",
                    guest3 = "Guest3*****Kerry*****0*****0*****",
                    guest0 = "Guest0*****Kerry*****0*****30*****50:0:30";
  // Among recordings of one score the latest is served, so 5 gives Host3 and not Host2. Asking for
  // 3 is 2 away from 5 and 3 away from 0, so Host3 again.
  const std::pair<int, std::string> cases[] = {
      {5, host3}, {3, host3}, {0, guest3}, {29, guest0}, {2997, guest0}};
  for (const auto& [score, reply] : cases) {
    SCOPED_TRACE(score);
    const auto r = Recorded(score);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, reply);
  }
}

// A finish whose reply is lost is sent again, and its side is kept exactly once: when the first was
// stored (its reply lost on the way back; sent again to the same server and to one restarted, which
// knows the game only from its store), and when keeping the recording failed (the database locked
// past the bound; a fault in the recordings table). Such a failure is answered as it was, and the
// finish itself is still stored unless the whole database was locked.
TEST_F(MatchProtocol, AFinishSentAgainKeepsItsRecordingOnce) {
  // A connection of the test's own, used to cause the faults and to read the table without going
  // through the server.
  DirectSql db(server.DbPath());
  ASSERT_EQ(db.Error(), "");
  const bool pg = db.IsPostgres();
  // One way for the first finish to go wrong: add causes the fault, remove ends it, status is the
  // reply expected meanwhile, and finishStored says whether the final score was stored all the
  // same.
  struct Fault {
    const char* what;
    std::string add, remove;
    long status;
    bool finishStored;
  } faults[] = {
      {"none", "", "", 200, true},
      // SQLite locks the whole file; PostgreSQL locks the one table.
      {"locked", pg ? "BEGIN; LOCK TABLE recordings IN EXCLUSIVE MODE" : "BEGIN IMMEDIATE", "COMMIT", 503,
       pg},
      {"refused",
       pg ? "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN RAISE EXCEPTION 'no'; "
            "END$$; "
            "CREATE TRIGGER refuse BEFORE INSERT ON recordings FOR EACH ROW EXECUTE FUNCTION refuse()"
          : "CREATE TRIGGER refuse BEFORE INSERT ON recordings BEGIN SELECT RAISE(ABORT, 'no'); END",
       pg ? "DROP TRIGGER refuse ON recordings; DROP FUNCTION refuse()" : "DROP TRIGGER refuse", 500, true},
  };
  std::string kept;
  int second = 10;  // each case's timeline its own
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    const std::string tag = ReadyGame("Niamh", "Westmeath", "Séan", "Cork");
    const std::string timeline = "3:0:1," + std::to_string(++second) + ":1:2";
    ASSERT_TRUE(f.add.empty() || db.Exec(f.add)) << db.Error();
    const auto first = FinishWith(1, tag, 1, 2, timeline);
    // The fault ends before the checks and the retries. For the lock this is the COMMIT that
    // closes the transaction held open on db.
    ASSERT_TRUE(f.remove.empty() || db.Exec(f.remove)) << db.Error();
    EXPECT_EQ(first.status, f.status);
    EXPECT_EQ(Score(2, tag), f.finishStored ? "1*****2" : "0*****0");
    // The earlier cases left one recording each, and this one adds its own at once if the first
    // finish succeeded. The expected counts are 11 - 11 + 1 = 1, then 12 - 11 + 0 = 1, then 13 -
    // 11 + 0 = 2.
    EXPECT_EQ(db.Column("SELECT count(*) FROM recordings"), std::to_string(second - 11 + (f.status == 200)))
        << "a side whose keeping failed is not kept";
    // After a fault this retry is what keeps the recording, even where the finish was already
    // stored. The server must therefore not take a stored finish as proof of a stored recording.
    EXPECT_EQ(FinishWith(1, tag, 1, 2, timeline).body, "OK") << "sent again";
    EXPECT_EQ(FinishWith(1, tag, 1, 2, timeline).body, "OK") << "and again";
    server.Restart();
    client = std::make_unique<HttpClient>(server.Base());
    EXPECT_EQ(FinishWith(1, tag, 1, 2, timeline).body, "OK") << "and again to a restarted server";
    EXPECT_EQ(Score(2, tag), "1*****2");
    kept += (kept.empty() ? "" : ",") + timeline;
    // Compares every timeline so far in order of id: a retry that added a second copy, or a case
    // that kept none, would change the joined text.
    EXPECT_EQ(db.Column("SELECT timeline FROM recordings ORDER BY id"), kept) << db.Error();
    // All the sides kept here finished 1-2, so they share the score 5 and the newest one answers.
    EXPECT_EQ(Recorded(5).body, "Niamh*****Westmeath*****1*****2*****" + timeline);
  }
}

}  // namespace

// Score posts and board fetches over HTTP against a real server.
#include <gtest/gtest.h>

#include "FormCodec.h"
#include "support/ServerProcess.h"
#include "support/TestServer.h"

namespace {

using freetaker::server::FormCodec;

// Posts signed scores to a running server over HTTP and compares the boards it returns, mostly as
// whole strings. A board is one flat run of fields joined by kSep, with no mark between rows, so
// expected boards are built by concatenation. PostOk() and Fetch() expect status 200 themselves;
// tests of refused requests use the client directly. The tests move the server's clock by hand to
// reach the ends of days, weeks, months and the repeat window.
const std::string kSep = "*************************";  // 25 asterisks

// The path with "(1)" returns an extra last field in each player row, and the plain path leaves it
// out. Pass false where that field does not matter.
std::string Board(const std::string& mode, const std::string& span, bool withOs = true) {
  return std::string(withOs ? "/master/get_score_master(1).php" : "/master/get_score_master.php") +
         "?mode=" + mode + "&version=94&timespan=" + span;
}

class LeaderboardProtocol : public ::testing::Test {
 protected:
  // Posts a valid score and expects it to be stored.
  void PostOk(const std::string& name, int goals, int points, const std::string& county = "Cork",
              const std::string& mode = "timed_game_paid", const std::string& agent = "") {
    auto r = client.Post(TestServer::PostQuery(name, goals, points, county, mode), agent);
    // A failed ASSERT leaves only this helper, not the test that called it, so the later checks of
    // that test still run.
    ASSERT_EQ(r.status, 200) << name << ": " << r.error;
  }
  std::string Fetch(const std::string& mode, const std::string& span, bool withOs = true) {
    auto r = client.Get(Board(mode, span, withOs));
    EXPECT_EQ(r.status, 200) << r.error;
    return r.body;
  }

  // Declared before client, whose initialiser calls it. Members are destroyed in reverse order, so
  // the client goes before the server.
  TestServer server;
  HttpClient client = server.Client();
};

TEST_F(LeaderboardProtocol, EmptyBoardsAreEmptyBodies) {
  EXPECT_EQ(Fetch("main_game_free", "today"), "");
  EXPECT_EQ(Fetch("long_range_paid_football", "all_time", false), "");
  EXPECT_EQ(Fetch("county_total", "county_month"), "");
}

TEST_F(LeaderboardProtocol, PlayerRowsHaveFiveFieldsAndTheShortBoardFour) {
  // The user agent decides the fifth field: 1 for this Android text, 2 for the iPhone one below.
  // Posts without an agent show 0 in the other tests.
  PostOk("Player1", 4, 5, "Cork", "timed_game_paid", "Mozilla/5.0 (Linux; Android 13)");
  PostOk("Mary Kate", 5, 3, "Kilkenny", "timed_game_paid", "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0)");
  // Rank goes by points with a goal worth three: 5-3 is 18 and 4-5 is 17, so the later post comes
  // first.
  EXPECT_EQ(Fetch("timed_game_paid", "today"),
            "1" + kSep + "Mary Kate" + kSep + "Kilkenny" + kSep + "5-3" + kSep + "2" + kSep +  //
                "2" + kSep + "Player1" + kSep + "Cork" + kSep + "4-5" + kSep + "1");
  EXPECT_EQ(Fetch("timed_game_paid", "today", false), "1" + kSep + "Mary Kate" + kSep + "Kilkenny" + kSep +
                                                          "5-3" + kSep + "2" + kSep + "Player1" + kSep +
                                                          "Cork" + kSep + "4-5");
  EXPECT_EQ(Fetch("timed_game_paid_football", "today"), "") << "each sport has its own boards";
}

TEST_F(LeaderboardProtocol, EachPlayerShowsOnceWithTheBestScoreAndTiesGoToTheEarlierPost) {
  PostOk("Aoife", 1, 10);  // 13
  // Gives the two scores of 13 different times, so that the tie has an earlier post to go to.
  server.Clock().Advance(60);
  PostOk("Brian", 4, 1);  // 13, later
  server.Clock().Advance(60);
  PostOk("Aoife", 0, 12);          // 12: not better
  PostOk("Ciara", 2, 0);           // 6
  PostOk("Ciara", 0, 9);           // 9: better
  PostOk("Ciara", 3, 0);           // 9 again: the earlier 0-9 stays
  PostOk("Aoife", 0, 0, "Kerry");  // same name, other county: another player
  // Ciara's 0-9 and 3-0 are both worth 9; the row showing 0-9 proves that an equal score does not
  // replace the first.
  EXPECT_EQ(Fetch("timed_game_paid", "all_time", false),
            "1" + kSep + "Aoife" + kSep + "Cork" + kSep + "1-10" + kSep + "2" + kSep + "Brian" + kSep +
                "Cork" + kSep + "4-1" + kSep + "3" + kSep + "Ciara" + kSep + "Cork" + kSep + "0-9" + kSep +
                "4" + kSep + "Aoife" + kSep + "Kerry" + kSep + "0-0");
}

TEST_F(LeaderboardProtocol, APostShowsAtOnceOnItsOwnBoardsAndTheCountyBoard) {
  // Read every board first so that each is cached, then post to one mode at a time.
  const std::string hurling = "1" + kSep + "Early" + kSep + "Cork" + kSep + "0-3";
  EXPECT_EQ(Fetch("main_game_free", "today", false), "");
  EXPECT_EQ(Fetch("main_game_free_football", "today", false), "");
  EXPECT_EQ(Fetch("county_total", "county_today"), "");
  PostOk("Early", 0, 3, "Cork", "main_game_free");
  EXPECT_EQ(Fetch("main_game_free", "today", false), hurling);
  EXPECT_EQ(Fetch("main_game_free_football", "today", false), "");
  // A county row holds the rank, the points total, the county and the number of posts counted.
  EXPECT_EQ(Fetch("county_total", "county_today"), "1" + kSep + "3" + kSep + "Cork" + kSep + "1");
  PostOk("Later", 1, 0, "Cork", "main_game_free_football");
  EXPECT_EQ(Fetch("main_game_free", "today", false), hurling);
  EXPECT_EQ(Fetch("main_game_free_football", "today", false),
            "1" + kSep + "Later" + kSep + "Cork" + kSep + "1-0");
  // The one post in each sport adds up here: 3 + 3 = 6 points from 2 posts, while the player
  // boards stay apart.
  EXPECT_EQ(Fetch("county_total", "county_today"), "1" + kSep + "6" + kSep + "Cork" + kSep + "2");
}

TEST_F(LeaderboardProtocol, BoardsStopAtAThousandRows) {
  // Each name is a separate player with its own score, so p1000 ranks first and player i has rank
  // 1001 - i.
  for (int i = 0; i < 1001; ++i) PostOk("p" + std::to_string(i), 0, i);
  std::string body = Fetch("timed_game_paid", "today");
  // Starts at 1 because n separators divide n + 1 fields. A thousand rows of five fields give 5000
  // fields and 4999 separators.
  size_t fields = 1;
  for (size_t at = body.find(kSep); at != std::string::npos; at = body.find(kSep, at + kSep.size())) ++fields;
  EXPECT_EQ(fields, 5u * 1000);
  EXPECT_TRUE(body.starts_with("1" + kSep + "p1000" + kSep + "Cork" + kSep + "0-1000" + kSep));
  // The closing separator makes the name match as a whole field; without it "p1" would also fit
  // p10 or p100.
  EXPECT_NE(body.find("1000" + kSep + "p1" + kSep), std::string::npos) << "rank 1000 is p1";
  EXPECT_EQ(body.find(kSep + "p0" + kSep), std::string::npos) << "p0 is rank 1001";
}

TEST_F(LeaderboardProtocol, CountyBoardSumsBothSportsAsPlainIntegers) {
  PostOk("a", 10, 4, "Kerry", "main_game_free");           // 34
  PostOk("b", 2, 1, "Kerry", "timed_game_paid_football");  // 7
  PostOk("c", 0, 7, "Cork", "sudden_death_paid");          // 7
  for (int i = 0; i < 4; ++i)
    PostOk("d" + std::to_string(i), 999, 0, "Dublin", "long_range_paid");  // 4 x 2997
  // The total is a bare integer ("11988"); grouping it as "11,988 POINTS" is the client's job.
  EXPECT_EQ(Fetch("county_total", "county_today"), "1" + kSep + "11988" + kSep + "Dublin" + kSep + "4" +
                                                       kSep +  //
                                                       "2" + kSep + "41" + kSep + "Kerry" + kSep + "2" +
                                                       kSep + "3" + kSep + "7" + kSep + "Cork" + kSep + "1");
}

TEST_F(LeaderboardProtocol, APostSentAgainWithinTheWindowIsAcceptedAndCountedOnce) {
  for (int i = 0; i < 50; ++i) PostOk("Replay", 1, 2, "Cork", "main_game_free");
  // The same player and score in another mode is another post.
  PostOk("Replay", 1, 2, "Cork", "timed_game_paid");
  // 1-2 is worth 5 points. Fifty equal posts count once and the post in the other mode once more,
  // giving 10 points from 2 posts.
  const std::string once = "1" + kSep + "10" + kSep + "Cork" + kSep + "2";
  EXPECT_EQ(Fetch("county_total", "county_today"), once);
  // One second short of the window, so this post is still a repeat.
  server.Clock().Advance(freetaker::server::Leaderboard::kRepeatWindow - 1);
  PostOk("Replay", 1, 2, "Cork", "main_game_free");
  EXPECT_EQ(Fetch("county_total", "county_today"), once);
  // Only one second after that repeat the post counts again, so the window runs from the counted
  // post and a repeat does not extend it.
  server.Clock().Advance(1);  // the window has passed: a new game with the same result
  PostOk("Replay", 1, 2, "Cork", "main_game_free");
  EXPECT_EQ(Fetch("county_total", "county_today"), "1" + kSep + "15" + kSep + "Cork" + kSep + "3");
}

TEST_F(LeaderboardProtocol, SpansFollowTheLocalCalendar) {
  // Tuesday 2026-12-22 noon, then Wednesday: this week has both, today only Wednesday's.
  server.Clock().Set(TestServer::kNoonWednesday - 86400);
  PostOk("Tuesday", 2, 2);
  server.Clock().Set(TestServer::kNoonWednesday);
  PostOk("Wednesday", 1, 1);
  // Lists the names found on a board in the fixed order below, not by rank: Tuesday's 2-2 outranks
  // Wednesday's 1-1 but that is not what is checked.
  auto names = [&](const std::string& span) {
    std::string body = Fetch("timed_game_paid", span, false);
    std::string out;
    for (const char* n : {"Tuesday", "Wednesday"})
      if (body.find(n) != std::string::npos) out += std::string(n) + " ";
    return out;
  };
  EXPECT_EQ(names("today"), "Wednesday ");
  EXPECT_EQ(names("week"), "Tuesday Wednesday ");
  // Monday 2026-12-28: a new week, still December.
  server.Clock().Set(TestServer::kNoonWednesday + 5 * 86400);
  EXPECT_EQ(names("today"), "");
  EXPECT_EQ(names("week"), "");
  EXPECT_EQ(names("this_month"), "Tuesday Wednesday ");
  // 2027-01-01: a new month; all time keeps everything.
  server.Clock().Set(1798761600);
  // The clock stands at midnight in Dublin, the first second of the month, so the boundary itself
  // already belongs to January.
  EXPECT_EQ(names("this_month"), "");
  EXPECT_EQ(names("all_time"), "Tuesday Wednesday ");
  // The week began on Monday 28 December, after both posts, so it is empty although it reaches
  // back into the old month.
  EXPECT_EQ(Fetch("county_total", "county_week"), "");
  EXPECT_NE(Fetch("county_total", "county_all_time"), "");
}

// A 200 reply with this body, byte for byte as the clients have always received it.
std::string Message(const std::string& body, const std::string& statusLine = "HTTP/1.1 200 OK",
                    const std::string& connection = "") {
  // Header order and spelling are part of the comparison. The optional connection header has its
  // place just before Content-Length, which counts the bytes of the body.
  return statusLine + "\r\nServer: freetaker-server\r\nContent-Type: text/plain; charset=utf-8\r\n" +
         connection + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST_F(LeaderboardProtocol, BoardsGoOutAsTheSameBytesKeptOrRenderedAfreshUntilTheDayEnds) {
  // Written out by hand so that the request stays the same on every send and the reply can be
  // checked with its headers.
  const std::string get = "GET " + Board("timed_game_paid", "today") + " HTTP/1.1\r\nHost: x\r\n\r\n";
  RawConnection kept(server.Port());
  auto expectTwice = [&](const std::string& body) {
    // Rendered after the post, then answered as kept: the same message both times on one connection.
    for (int i = 0; i < 2; ++i) {
      kept.Send(get);
      // Reads just the expected number of bytes. Anything the server sent beyond them would stay
      // in the connection and spoil the next read.
      EXPECT_EQ(kept.Read(Message(body).size()), Message(body)) << "read " << i;
    }
  };
  PostOk("First", 1, 2);
  const std::string first = "1" + kSep + "First" + kSep + "Cork" + kSep + "1-2" + kSep + "0";
  expectTwice(first);
  // The first board is kept by now, so the new post has to make the server render it again.
  PostOk("Second", 2, 2);
  const std::string both = "1" + kSep + "Second" + kSep + "Cork" + kSep + "2-2" + kSep + "0" + kSep + "2" +
                           kSep + "First" + kSep + "Cork" + kSep + "1-2" + kSep + "0";
  expectTwice(both);

  // Requests the kept message does not fit get the same body in a message of their own.
  struct Case {
    std::string request, reply;
  } cases[] = {
      {"GET " + Board("timed_game_paid", "today") + " HTTP/1.0\r\n\r\n", Message(both, "HTTP/1.0 200 OK")},
      {"GET " + Board("timed_game_paid", "today") + " HTTP/1.1\r\nConnection: close\r\n\r\n",
       Message(both, "HTTP/1.1 200 OK", "Connection: close\r\n")},
  };
  for (const auto& c : cases) {
    // Each of these requests ends its connection, so it cannot use the kept one, which is needed
    // again below.
    RawConnection once(server.Port());
    once.Send(c.request);
    EXPECT_EQ(once.ReadUntilClosed(), c.reply) << c.request;
  }

  // 23:59:59 in Dublin (on GMT in winter), then midnight: the kept board is yesterday's.
  server.Clock().Set(TestServer::kNoonWednesday + 12 * 3600 - 1);
  expectTwice(both);
  server.Clock().Advance(1);
  // No post comes between the two reads; the change of day alone must retire the kept board.
  expectTwice("");
}

TEST_F(LeaderboardProtocol, PostsSignedAsTheClientSignsThemAreStored) {
  // Digests worked out with md5sum over the folded text, e.g. "S?an5Kerrymain_game_free" + secret.
  struct Case {
    std::string name;
    int goals, points;
    std::string county, mode, hash;
  } cases[] = {
      {"Player1", 4, 5, "Cork", "timed_game_paid", "6c375bafe1ca588ce5a10aad0de3f230"},
      {"Player1", 4, 5, "Cork", "timed_game_paid_football", "D0652E2BF5D87E8E081A19094B3AD476"},
      {"S\xC3\xA9"
       "an",
       1, 2, "Kerry", "main_game_free", "6133156f5d998dbc5152d31c9f166d67"},
      // An emoji folded to one '?' and, as a UTF-16 walker sees it, to two.
      {"\xF0\x9F\x8F\x91 Hurler", 1, 1, "Clare", "sudden_death_paid_football",
       "05b354e141f44dc4cfeaeeeddbeac35e"},
      {"\xF0\x9F\x8F\x91 Hurler", 1, 1, "Clare", "sudden_death_paid_football",
       "ff303e5d76f870df925eae9098adacd6"},
  };
  // The digests are fixed text, not computed by the test's own signer, and come in both letter
  // cases. The last two cases post the same player, score and mode, so the board would not show a
  // second row; their status tells that both foldings are accepted.
  for (const auto& c : cases) {
    // The score has to equal 3 x goals + points or the post is refused, for example 3 x 4 + 5 =
    // 17.
    const int score = 3 * c.goals + c.points;
    auto r = client.Post("/master/add_score_master.php?name=" + FormCodec::Encode(c.name) +
                         "&score=" + std::to_string(score) + "&county=" + c.county + "&gamemode=" + c.mode +
                         "&hash=" + c.hash + "&goals=" + std::to_string(c.goals) +
                         "&points=" + std::to_string(c.points) + "&version=0");
    EXPECT_EQ(r.status, 200) << c.name << " " << c.mode << ": " << r.error;
  }
  // The name comes back with its accented letter: the folding to "?" serves the digest alone. The
  // literal is split because the "a" of "an" would otherwise be read as another hex digit of \xA9.
  EXPECT_EQ(Fetch("main_game_free", "today"), "1" + kSep +
                                                  "S\xC3\xA9"
                                                  "an" +
                                                  kSep + "Kerry" + kSep + "1-2" + kSep + "0");
  EXPECT_EQ(Fetch("timed_game_paid_football", "today", false),
            "1" + kSep + "Player1" + kSep + "Cork" + kSep + "4-5");
}

TEST_F(LeaderboardProtocol, RefusedPostsAreNotStored) {
  // The table below edits the text of this query, so it relies on these values: 4-5 makes
  // score=17, and the digest starts with 6c37.
  const std::string good = TestServer::PostQuery("Player1", 4, 5, "Cork", "timed_game_paid");
  // The good query with each (from, to) pair replaced once.
  auto replace = [&](std::initializer_list<std::pair<std::string, std::string>> edits) {
    std::string q = good;
    // Each "from" must occur in the query: otherwise find() gives npos and replace() throws
    // std::out_of_range. Edits apply in turn, so a later one sees the result of those before it.
    for (const auto& [from, to] : edits) q.replace(q.find(from), from.size(), to);
    return q;
  };
  // The status tells which check refused the post. Changing score to 18 and points to 6 keeps the
  // sum right, 12 + 6 = 18, so the digest is what fails: 403. A changed county breaks the digest
  // too but gives 400, so the fields are checked before it.
  struct Case {
    std::string query;
    long status;
  } cases[] = {
      {replace({{"hash=6c37", "hash=7c37"}}), 403},  // one digit of the digest changed
      {TestServer::PostQuery("Player1", 4, 5, "Cork", "timed_game_paid", "wrong-secret"), 403},
      {replace({{"score=17", "score=18"}, {"points=5", "points=6"}}), 403},  // digest no longer fits
      {replace({{"name=Player1", "name=Player2"}}), 403},                    // digest no longer fits
      {replace({{"goals=4", "goals=3"}}), 400},          // 3 x goals + points must be the score
      {replace({{"county=Cork", "county=cork"}}), 400},  // display names only
      {replace({{"county=Cork", "county=Atlantis"}}), 400},
      {replace({{"gamemode=timed_game_paid", "gamemode=training"}}), 400},
      {replace({{"score=17", "score=seventeen"}}), 400},
      {replace({{"points=5", "points=-5"}}), 400},
      {replace({{"&hash=", "&hush="}}), 400},
      {TestServer::PostQuery("a*b", 4, 5, "Cork", "timed_game_paid"), 400},
      {TestServer::PostQuery(std::string(200, 'x'), 4, 5, "Cork", "timed_game_paid"), 400},
      {TestServer::PostQuery("line\nbreak", 4, 5, "Cork", "timed_game_paid"), 400},
      {TestServer::PostQuery("Hero", 1000, 0, "Cork", "timed_game_paid"), 400},  // beyond the sane range
      {"/master/add_score_master.php?name=%C3&score=17", 400},
      {good + "&pad=" + std::string(9000, 'x'), 413},  // larger than any header the game sends
  };
  for (const auto& c : cases) {
    auto r = client.Post(c.query);
    EXPECT_EQ(r.status, c.status) << c.query;
    EXPECT_EQ(r.body, "") << c.query;
    // The body stays empty for the game's clients, so the reason for a refusal has to travel
    // outside it.
    EXPECT_FALSE(r.error.empty()) << c.query;
  }
  // Read after the whole table, so one stored post from any case would show here.
  EXPECT_EQ(Fetch("timed_game_paid", "all_time"), "");
  EXPECT_EQ(Fetch("county_total", "county_all_time"), "");
  // The query is valid and correctly signed, so the method is the sole reason for refusal; the
  // fetch after it checks that nothing was stored.
  EXPECT_EQ(client.Get(good).status, 405) << "posts must be POST";
  EXPECT_EQ(Fetch("timed_game_paid", "all_time"), "");
}

TEST_F(LeaderboardProtocol, HostileNamesAreStoredVerbatimAndHarmless) {
  const std::string names[] = {
      "'; DROP TABLE scores;--", "Robert\" OR 1=1", "[b]Bold[/b]", "100% <b>", "Seán Óg",
      "\xF0\x9F\x8F\x91 hurler"};
  int points = 1;
  // The points rise by one per name, from 0-1 to 0-6, which gives every row a different score.
  for (const auto& name : names) PostOk(name, 0, points++);
  std::string body = Fetch("timed_game_paid", "today", false);
  // With a separator on both sides the name must fill its field exactly, so an escaped, cut or
  // altered name would not match.
  for (const auto& name : names) EXPECT_NE(body.find(kSep + name + kSep), std::string::npos) << name;
  PostOk("after", 0, 0);  // the tables are still there
  EXPECT_NE(Fetch("timed_game_paid", "today").find("after"), std::string::npos);
}

TEST_F(LeaderboardProtocol, BadFetchesAndPathsAreRefused) {
  struct Case {
    std::string target;
    long status;
  } cases[] = {
      {Board("main_game", "today"), 400},
      {Board("main_game_free", "county_today"), 400},
      {Board("county_total", "today"), 400},
      {Board("main_game_free';--", "today"), 400},
      {"/master/get_score_master(1).php?mode=main_game_free", 400},
      {"/master/get_score_master(2).php?mode=main_game_free&version=1&timespan=today", 404},
      {"/../etc/passwd", 404},
      {"/master/get_score_master(1).php?mode=%zz", 400},
  };
  // An unknown path gives 404, while a known path with a missing, malformed or unknown parameter
  // gives 400. County spans fit only the county_total mode, and plain spans only the player modes.
  for (const auto& c : cases) EXPECT_EQ(client.Get(c.target).status, c.status) << c.target;
  // The path is decoded before it is matched, so %281%29 reaches the same board as "(1)".
  EXPECT_EQ(
      client.Get("/master/get_score_master%281%29.php?mode=main_game_free&version=94&timespan=today").status,
      200);
}

TEST_F(LeaderboardProtocol, BrokenRequestsGetOneAnswerAndAClosedConnection) {
  struct Case {
    std::string bytes;
    std::string statusLine;
  } cases[] = {
      {"NOT HTTP AT ALL\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n"},
      {"GET /health HTTP/1.1\r\nContent-Length: x\r\n\r\n", "HTTP/1.1 400 Bad Request\r\n"},
      {"GET /health HTTP/1.1\r\nX-Pad: " + std::string(9000, 'x') + "\r\n\r\n",
       "HTTP/1.1 413 Payload Too Large\r\n"},
      {"POST /master/increment_running_stats.php HTTP/1.1\r\nContent-Length: 5000\r\n\r\n" +
           std::string(5000, 'x'),
       "HTTP/1.1 413 Payload Too Large\r\n"},
  };
  for (const auto& c : cases) {
    // A new connection for each case, because the server is expected to close it after its answer.
    RawConnection connection(server.Port());
    connection.Send(c.bytes);
    // ReadUntilClosed() also needs the server to hang up, so the check covers the closing as well
    // as the status.
    EXPECT_TRUE(connection.ReadUntilClosed().starts_with(c.statusLine)) << c.bytes.substr(0, 60);
  }
  // The last case sent its oversized body to the running stats; zeros here show that it added
  // nothing, and that the server still answers others.
  EXPECT_EQ(client.Get("/master/get_points_running.php").body, "0*0*0");
}

TEST_F(LeaderboardProtocol, ScoresSurviveARestart) {
  PostOk("Kept", 2, 3, "Mayo", "main_game_free_football");
  server.Restart();
  // Made from the restarted server, since the fixture's client was created before the restart.
  HttpClient fresh = server.Client();
  // The row must come from what was stored, with its goals and points still separate as 2-3.
  EXPECT_EQ(fresh.Get(Board("main_game_free_football", "all_time")).body,
            "1" + kSep + "Kept" + kSep + "Mayo" + kSep + "2-3" + kSep + "0");
}

}  // namespace

// The leaderboard document and the server's replies: hostile names and broken rows never empty or
// reorder a board, and the digest counts characters the way the server does.
#include <gtest/gtest.h>

#include <climits>

#include "engine/net/Md5.h"
#include "engine/net/WebRequest.h"
#include "game/assets/Counties.h"
#include "game/online/LeaderboardBoards.h"
#include "game/online/LeaderboardDocument.h"
#include "game/online/LeaderboardReply.h"
#include "game/online/LiveStatsReply.h"
#include "game/online/ScorePost.h"

namespace game::online {
namespace {

// A separator is added only once there is some text, so the first field must not be empty or its
// separator would be lost. An empty field further on is kept.
std::string Join(std::initializer_list<std::string_view> fields) {
  std::string out;
  for (std::string_view f : fields) {
    if (!out.empty()) out += kFieldSeparator;
    out += f;
  }
  return out;
}

TEST(LeaderboardDocument, HostileTextsRoundTripRowForRow) {
  // These names hold the document's own brackets, braces, quotes and escapes, line breaks,
  // characters of two and four bytes, and an empty name, any of which could break a careless
  // writer or reader.
  const std::vector<std::string> names = {
      "Se[an]",        "]", "[[", "{\"scores\":[]}",       "quote \" back \\ slash", "tab\there\r\nline",
      "Ciar\xC3\xA1n", "",  "}",  "\xF0\x9F\x8F\x91 stick"};
  std::vector<LeaderboardRow> rows;
  for (size_t i = 0; i < names.size(); ++i)
    rows.push_back({std::to_string(i + 1), names[i], "Cork", "2-15", "http://h/flags/Cork.jpg", "6"});
  const std::optional<std::vector<LeaderboardRow>> back =
      ReadLeaderboardDocument(WriteLeaderboardDocument(rows));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, rows);
  // An empty board must come back as an empty list, which differs from no value, the sign of an
  // unreadable document.
  EXPECT_EQ(ReadLeaderboardDocument(WriteLeaderboardDocument({})), std::vector<LeaderboardRow>{});
}

TEST(LeaderboardDocument, WrittenInItsPrettyFormWithCrLf) {
  const std::string doc = WriteLeaderboardDocument({{"1", "A", "Cork", "0-1", "u", "0"}});
  // Searching backwards from position 0 can match only at the very start, so this checks how the
  // document begins. The spaces after the opening bracket are part of the expected form.
  EXPECT_EQ(doc.rfind("{\r\n    \"scores\":[        \r\n{\r\n            \"position\":\"1\",\r\n", 0), 0u)
      << doc;
  EXPECT_NE(doc.find("            \"os\":\"0\"\r\n        }\r\n    ]\r\n}"), std::string::npos) << doc;
}

TEST(LeaderboardDocument, UnreadableDocumentsAndOddRows) {
  struct Case {
    std::string_view json;
    std::optional<size_t> rows;  // none: unreadable
  };
  // The document must be complete, with an object outside and an array under "scores". Inside that
  // array, elements that are not objects are skipped, so four elements give one row, but an empty
  // object still counts as a row.
  const Case cases[] = {
      {"", std::nullopt},
      {"[", std::nullopt},
      {"{\"scores\":[{\"name\":\"a\"}", std::nullopt},
      {"{\"scores\":{}}", std::nullopt},
      {"[{\"name\":\"a\"}]", std::nullopt},
      {"{\"scores\":[1,\"x\",null,{\"name\":\"a\"}]}", 1},
      {"{\"scores\":[{\"name\":7,\"score\":\"1-0\"},{}]}", 2},
  };
  for (const Case& c : cases) {
    const auto rows = ReadLeaderboardDocument(c.json);
    // Stopping here on a mismatch makes it valid to read *c.rows below whenever rows has a value.
    ASSERT_EQ(rows.has_value(), c.rows.has_value()) << c.json;
    if (rows) {
      EXPECT_EQ(rows->size(), *c.rows) << c.json;
    }
  }
  // A value that is not a text reads as the empty text; the row stays.
  const auto rows = ReadLeaderboardDocument("{\"scores\":[{\"name\":7,\"score\":\"1-0\"}]}");
  EXPECT_EQ(rows->at(0).name, "");
  EXPECT_EQ(rows->at(0).score, "1-0");
}

TEST(LeaderboardReply, PlayerRowsKeepEveryCompleteRowAsSent) {
  // A player row takes five fields: position, name, county, score and os. These 18 fields make
  // three rows, and the three left over are an incomplete row, which is dropped.
  const std::string body = Join({"1", "Se[an]", "Cork", "2-15", "6", "2", "\"}", "Westmeath", " 1-9 ", "1",
                                 "3", "Late", "Kerry", "0-3", "x", "4", "Half", "Mayo"});
  const std::vector<LeaderboardRow> rows = PlayerBoardRows(body, "http://127.0.0.1:8080");
  ASSERT_EQ(rows.size(), 3u);
  // The flag address is not sent but built from the base address, the flags folder and the
  // county's name.
  EXPECT_EQ(rows[0],
            (LeaderboardRow{"1", "Se[an]", "Cork", "2-15", "http://127.0.0.1:8080/flags/Cork.jpg", "6"}));
  EXPECT_EQ(rows[1].name, "\"}");
  EXPECT_EQ(rows[1].score, " 1-9 ");
  EXPECT_EQ(rows[2].os, "x");
  EXPECT_TRUE(PlayerBoardRows("", "b").empty());
}

TEST(LeaderboardReply, CountyRowsGroupTheTotalAndSkipRowsWithoutOne) {
  const std::string body =
      Join({"1", "12345", "Kerry", "9", "2", "many", "Cork", "3", "3", "-7 extra", "Mayo", "1", "4", "5"});
  const std::vector<LeaderboardRow> rows = CountyBoardRows(body, "http://h");
  ASSERT_EQ(rows.size(), 2u);
  // The county's name goes into the name field and the county field stays empty. The os is "3"
  // here although the fourth field sent was "9".
  EXPECT_EQ(rows[0], (LeaderboardRow{"1", "Kerry", "", "12,345 POINTS", "http://h/flags/Kerry.jpg", "3"}));
  EXPECT_EQ(rows[1].score, "-7 POINTS");
  EXPECT_EQ(GroupThousands(1000000), "1,000,000");
  EXPECT_EQ(GroupThousands(0), "0");
  EXPECT_EQ(GroupThousands(-1234), "-1,234");
  // The lowest value has no positive counterpart in its type, so grouping cannot simply negate it
  // first.
  EXPECT_EQ(GroupThousands(LLONG_MIN), "-9,223,372,036,854,775,808");
}

TEST(LeaderboardReply, CombinedScoresStopAtTheFirstUnreadableScore) {
  struct Case {
    std::string body;
    std::vector<int> scores;
  };
  // Three points a goal: 3-10 is 9 + 10 = 19. Spaces around the numbers are allowed, so " 2 - 15 "
  // is 21, but "17" has no dash and ends the reading, leaving the 1-1 after it unread. The limit
  // holds for points as well as goals.
  const Case cases[] = {
      {Join({"1", "a", "Cork", "3-10", "2", "b", "Cork", "2-12", "3", "c", "Cork", "0-17"}), {19, 18, 17}},
      {Join({"1", "a", "Cork", " 2 - 15 ", "2", "b", "Cork", "17", "3", "c", "Cork", "1-1"}), {21}},
      {Join({"1", "a", "Cork", "x-1"}), {}},
      // Counts no game reaches, whose combined score would overflow, end the reading too.
      {Join({"1", "a", "Cork", "2-3", "2", "b", "Cork", "3074457345618258602-0"}), {9}},
      {Join({"1", "a", "Cork", "1000000-1000001"}), {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CombinedScores(c.body), c.scores) << c.body;
}

TEST(LeaderboardReply, FlagIsFoundOnlyAfterTheFlagsFolder) {
  struct Case {
    std::string_view url;
    std::string_view county;  // its id; "antrim" (index 0) when none is named
  };
  // Index 0 also serves as the answer when nothing is found, so "antrim" is expected for an
  // unknown county and for an address without the flags folder.
  const Case cases[] = {
      {"http://127.0.0.1:8080/flags/Cork.jpg", "cork"},
      {"http://cork.example/flags/Kerry.jpg", "kerry"},  // the host names another county
      {"http://meath.example/flags/.jpg", "antrim"},     // only the host names one
      {"http://h/flags/Westmeath.jpg", "westmeath"},     // "meath" is in it too; the higher index wins
      {"http://h/flags/Nowhere.jpg", "antrim"},
      {"http://down.example/other/Down.jpg", "antrim"},
  };
  // The expected index is looked up by id, so the cases name counties and not positions in the
  // table.
  for (const Case& c : cases)
    EXPECT_EQ(FlagIndexFromUrl(c.url), assets::CountyById(c.county)->index) << c.url;
}

TEST(ScorePostTest, DigestFoldsEachCharacterOutsideAsciiToOneQuestionMark) {
  // The letter takes two bytes but becomes one question mark; below, characters of three and four
  // bytes become one each as well.
  EXPECT_EQ(FoldToAscii("Ciar\xC3\xA1n"), "Ciar?n");
  EXPECT_EQ(FoldToAscii("\xE2\x82\xAC\xF0\x9F\x8F\x91!"),
            "??"
            "!");
  ScorePost post{"Player1", 17, "Cork", ModeId(BoardFamily::TimedGame, true), 5, 2};
  // The digest covers name, score, county, mode and key, joined with nothing between them:
  // "Player1" and 17 run together as "Player117". Goals and points are not part of it.
  EXPECT_EQ(ScoreDigest(post, "s3"), ft::Md5Hex("Player117Corktimed_game_paids3"));
  // Passing false to ModeId adds "_football" to the mode's id, so the digest changes with the
  // sport.
  post.modeId = ModeId(BoardFamily::TimedGame, false);
  EXPECT_EQ(ScoreDigest(post, "s3"), ft::Md5Hex("Player117Corktimed_game_paid_footballs3"));
  post.name = "Ciar\xC3\xA1n";
  const std::string path = PostPath(post, "s3");
  // The name travels whole as percent-encoded UTF-8, while the digest beside it is taken from the
  // folded "Ciar?n". Both sides must fold alike or the digests would differ.
  EXPECT_EQ(path,
            "/master/add_score_master.php?name=Ciar%C3%A1n&score=17&county=Cork&gamemode="
            "timed_game_paid_football&hash=" +
                ft::Md5Hex("Ciar?n17Corktimed_game_paid_footballs3") + "&goals=5&points=2&version=0");
}

TEST(ScorePostTest, RepliesReadAsStoredRefusedOrNoConnection) {
  // Builds a finished request: status 0 carries a connection error, any other status completes
  // without one, and the refusal reason travels in the x-error header.
  auto reply = [](long status, std::string_view error) {
    ft::WebRequest r(ft::WebRequest::Method::Post, "u");
    if (!error.empty()) r.AddHeader("x-error", error);
    r.Complete(status, "", status ? ft::Result<void>{} : ft::Result<void>{ft::Error{"Couldn't connect"}}, 1);
    return r;
  };
  EXPECT_EQ(OutcomeOf(reply(200, "")), PostOutcome::Stored);
  EXPECT_EQ(OutcomeOf(reply(0, "")), PostOutcome::NoConnection);
  // A busy server did answer, yet it counts as no connection and not as a refusal.
  EXPECT_EQ(OutcomeOf(reply(503, "database busy, send again")), PostOutcome::NoConnection);
  EXPECT_EQ(OutcomeOf(reply(403, "bad digest")), PostOutcome::Refused);
  // A known reason is put into the player's words, an unknown one is quoted as sent, and without a
  // reason the status number is given.
  EXPECT_EQ(RefusalText(reply(403, "bad digest")),
            "Your score was not accepted: the game's leaderboard key does not match the server's.");
  EXPECT_EQ(RefusalText(reply(400, "something new")), "Your score was not accepted: something new.");
  EXPECT_EQ(RefusalText(reply(418, "")), "Your score was not accepted: the server answered 418.");
}

TEST(LiveStatsText, ThreeIntegersOrNothing) {
  EXPECT_EQ(
      LiveStatsText("1234*56789*1000000"),
      "Live Stats Today (All Players)\nGames Played: 1,234  Shots Taken: 56,789  \nPoints Scored: 1,000,000");
  // The outer numbers are the ends of the signed 64-bit range and must still be grouped correctly.
  EXPECT_EQ(
      LiveStatsText("-9223372036854775808*0*9223372036854775807"),
      "Live Stats Today (All Players)\nGames Played: -9,223,372,036,854,775,808  Shots Taken: 0  \nPoints "
      "Scored: 9,223,372,036,854,775,807");
  // The last text is one above the largest 64-bit value. It gives no text at all, as do an empty
  // piece, a word, or more or fewer than three pieces.
  for (const char* bad : {"", "1*2", "1*2*3*4", "1*x*3", "<html>", "1**3", "9223372036854775808*0*0"})
    EXPECT_EQ(LiveStatsText(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace game::online

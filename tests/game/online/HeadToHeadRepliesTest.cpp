// The head-to-head replies as the server writes them, and the texts a client must not take for
// a score or a game.
#include <gtest/gtest.h>

#include "game/online/HeadToHeadReplies.h"
#include "game/online/LeaderboardReply.h"

namespace game::online {
namespace {

TEST(HeadToHeadReplies, ScoreIsTwoCountsFiveAsterisksApart) {
  struct Case {
    std::string_view reply;
    std::optional<MatchScore> score;
  };
  // Both counts must be plain digits up to kMaxGoalsOrPoints, which is itself accepted while one
  // more is not. The separator is exactly five asterisks with nothing between them, so a sixth or
  // a missing one spoils the reply, as does a leading space or sign.
  const Case cases[] = {
      {"2*****13", MatchScore{2, 13}},
      {"0*****0", MatchScore{0, 0}},
      {"1000000*****1000000", MatchScore{kMaxGoalsOrPoints, kMaxGoalsOrPoints}},
      {"1000001*****0", std::nullopt},  // beyond any game
      {"99999999999*****1", std::nullopt},
      {"-1*****3", std::nullopt},
      {"+1*****3", std::nullopt},
      {"2*****13*****4", std::nullopt},  // more than a pair
      {"2******13", std::nullopt},
      {"2*x***13", std::nullopt},
      {"2****13", std::nullopt},
      {"2*****", std::nullopt},
      {" 2*****13", std::nullopt},
      {"waiting", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadMatchScore(c.reply), c.score) << c.reply;
  // A goal counts three points: 3 x 1,000,000 + 1,000,000 = 4,000,000.
  EXPECT_EQ(ReadMatchScore("1000000*****1000000")->Combined(), 4'000'000);
}

// The reply is cut at every asterisk, so five in a row leave four empty pieces between the first
// and the sixth. This reader is lenient: a missing piece reads as empty text, and pieces after the
// sixth are ignored.
TEST(HeadToHeadReplies, TwoValuesAreTheFirstAndSixthPieces) {
  using Pair = std::pair<std::string, std::string>;
  EXPECT_EQ(ReadTwoValues("Aoife*****Cork"), (Pair{"Aoife", "Cork"}));
  EXPECT_EQ(ReadTwoValues("Aoife*****"), (Pair{"Aoife", ""}));
  EXPECT_EQ(ReadTwoValues("Aoife"), (Pair{"Aoife", ""}));
  EXPECT_EQ(ReadTwoValues("a*b*c*d*e*f*g"), (Pair{"a", "f"}));
  EXPECT_EQ(ReadTwoValues(""), (Pair{"", ""}));
}

TEST(HeadToHeadReplies, TagIsTwentyTwoBase64UrlCharacters) {
  EXPECT_TRUE(IsWellFormedTag("AbCdEfGhIjKlMnOp0123-_"));
  // The bad tags are one character short, one too long, and one with the + and / of ordinary
  // Base64. "next_game_available" has only permitted characters, so its length alone rules it out.
  for (std::string_view bad : {"", "AbCdEfGhIjKlMnOp0123-", "AbCdEfGhIjKlMnOp0123-_x",
                               "AbCdEfGhIjKlMnOp0123+/", "<html><body>error</b>", "next_game_available"})
    EXPECT_FALSE(IsWellFormedTag(bad)) << bad;
}

}  // namespace
}  // namespace game::online

// The top-score notice: each rank of today's leaderboard is announced once per game, best rank
// first; the failure text when the board could not be fetched; nothing in a head-to-head match.
#include <string>

#include "ScoringSceneFixture.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/scoring/script_universal_plane.h"

namespace scoring_test {
namespace {

using ft::Prefs;
namespace keys = game::keys;
namespace names = game::names;

class TopScoreNoticeTest : public ScoringSceneTest {
 protected:
  game::script_universal_plane* Plane() const {
    return Find(names::kUniversalPlane)->GetComponent<game::script_universal_plane>();
  }
  std::string Notice() const { return h->LabelText(std::string(names::kTextTopScore)); }
  bool BackgroundShown() const { return Find(names::kTopScoreBackground)->activeSelf(); }
  // The game scene asks the server for today's board when it starts; no server answers here, so the
  // failure is let in first and cleared: the notices below read the thresholds set by hand.
  void SettleBoardFetch() const {
    h->engine().http().WaitAll(5.0);
    h->Frames(2);
    Prefs::SetString(keys::kCannotConnectToLeaderboard, "NO");
  }
  // Today's thresholds: rank 1 at 30, rank 5 at 20, rank 10 at 10 and every worse rank at 1.
  void Thresholds() const {
    for (int rank : game::kLeaderboardRanks) Prefs::SetInt(game::LeaderboardPosKey(rank), 1);
    Prefs::SetInt(game::LeaderboardPosKey(1), 30);
    Prefs::SetInt(game::LeaderboardPosKey(5), 20);
    Prefs::SetInt(game::LeaderboardPosKey(10), 10);
  }
};

TEST_F(TopScoreNoticeTest, EachRankIsAnnouncedOnceAndNoWorseRankAfterABetterOne) {
  Load("H");
  SettleBoardFetch();
  Thresholds();
  struct Step {
    int points;               // scored now
    std::string_view notice;  // shown afterwards
  };
  const Step steps[] = {
      {1, ""},                   // 1: passes no rank (every threshold is at least 1)
      {3, "Top 20 Today!"},      // 4: the best rank passed is 20
      {3, "Top 20 Today!"},      // 7: rank 20 already announced, nothing new
      {14, "Top 5 Today!"},      // 21: passes rank 5
      {1, "Top 5 Today!"},       // 22: rank 10 alone is not announced after rank 5
      {10, "Top Score Today!"},  // 32: passes rank 1
  };
  int total = 0;
  for (const Step& s : steps) {
    total += s.points;
    SCOPED_TRACE(total);
    Plane()->AddScoreToStats(s.points);
    EXPECT_EQ(Notice(), s.notice);
    EXPECT_EQ(BackgroundShown(), !s.notice.empty());
  }
  EXPECT_EQ(Plane()->intCurrentRunningScore, total);
  EXPECT_EQ(Prefs::GetInt("Points Total"), total);
  EXPECT_EQ(Plane()->intPos[2], 10);  // the thresholds were copied at every score

  // A restart clears the notice, its flags and the running score.
  Prefs::SetString(keys::kRestartUniversalPlane, "YES");
  h->Frames(1);
  EXPECT_EQ(Notice(), "");
  EXPECT_FALSE(BackgroundShown());
  EXPECT_EQ(Plane()->intCurrentRunningScore, 0);
  EXPECT_EQ(Prefs::GetInt(keys::kRunningScorePoints), 0);
  Plane()->AddScoreToStats(5);
  EXPECT_EQ(Notice(), "Top 20 Today!");
}

// Every rank of the board, spelled out: with each rank's threshold one above the next worse rank's,
// each further point passes exactly one more rank, from the thousandth up to the first.
TEST_F(TopScoreNoticeTest, EveryRankIsAnnouncedInTurnWithItsOwnText) {
  struct Rank {
    const char* key;
    const char* notice;
  };
  const Rank ranks[] = {
      {"LeaderboardPos1000", "Top 1000 Today!"}, {"LeaderboardPos500", "Top 500 Today!"},
      {"LeaderboardPos400", "Top 400 Today!"},   {"LeaderboardPos300", "Top 300 Today!"},
      {"LeaderboardPos200", "Top 200 Today!"},   {"LeaderboardPos100", "Top 100 Today!"},
      {"LeaderboardPos90", "Top 90 Today!"},     {"LeaderboardPos80", "Top 80 Today!"},
      {"LeaderboardPos70", "Top 70 Today!"},     {"LeaderboardPos60", "Top 60 Today!"},
      {"LeaderboardPos50", "Top 50 Today!"},     {"LeaderboardPos40", "Top 40 Today!"},
      {"LeaderboardPos30", "Top 30 Today!"},     {"LeaderboardPos20", "Top 20 Today!"},
      {"LeaderboardPos10", "Top 10 Today!"},     {"LeaderboardPos5", "Top 5 Today!"},
      {"LeaderboardPos1", "Top Score Today!"},
  };
  Load("H");
  int threshold = 1;
  for (const Rank& r : ranks) Prefs::SetInt(r.key, threshold++);
  Plane()->AddScoreToStats(1);  // 1 passes nothing
  EXPECT_EQ(Notice(), "");
  for (const Rank& r : ranks) {
    Plane()->AddScoreToStats(1);
    EXPECT_EQ(Notice(), r.notice) << Plane()->intCurrentRunningScore;
  }
}

TEST_F(TopScoreNoticeTest, ARankTheBoardDoesNotReachIsPassedByAnyScore) {
  Load("F");  // every threshold 0: today's board is empty
  Plane()->AddScoreToStats(1);
  EXPECT_EQ(Notice(), "Top Score Today!");
  EXPECT_EQ(Prefs::GetInt("Points Total Football"), 1);
}

TEST_F(TopScoreNoticeTest, WithoutTheLeaderboardEveryScoreSaysSo) {
  Load("H");
  Thresholds();
  Prefs::SetString(keys::kCannotConnectToLeaderboard, "YES");
  for (int i = 0; i < 2; ++i) {
    Plane()->AddScoreToStats(3);
    EXPECT_EQ(Notice(), "Cannot Connect To Leaderboard");
    EXPECT_FALSE(BackgroundShown());
  }
}

TEST_F(TopScoreNoticeTest, AHeadToHeadMatchHidesTheNoticeAndNeverUpdatesIt) {
  Load("H", "timed_game", "no", {{keys::kThisIsMultiplayer, "YES"}});
  // The scene shows the notice object; a head-to-head start leaves it as the scene has it.
  Find(names::kTextTopScore)->SetActive(false);
  Prefs::SetString(keys::kRestartUniversalPlane, "YES");
  h->Frames(1);
  EXPECT_FALSE(Find(names::kTextTopScore)->activeSelf());
  Plane()->AddScoreToStats(3);
  EXPECT_EQ(Notice(), "");
  EXPECT_EQ(Prefs::GetInt("Points Total Timed Game"), 3);
}

TEST_F(TopScoreNoticeTest, NoticeTextsOfEveryRank) {
  EXPECT_EQ(game::script_universal_plane::NoticeText(1), "Top Score Today!");
  EXPECT_EQ(game::script_universal_plane::NoticeText(5), "Top 5 Today!");
  EXPECT_EQ(game::script_universal_plane::NoticeText(1000), "Top 1000 Today!");
}

}  // namespace
}  // namespace scoring_test

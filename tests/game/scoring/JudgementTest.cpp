// The scoring plane's verdicts in the game scene: where a ball crosses the goal line decides wide,
// goal or point, with the label, sound, umpire signal, running score, records and lives that follow.
#include <cstdio>
#include <string>

#include "ScoringSceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioLog.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/PlanePitchStatics.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/scoring/script_universal_plane.h"
#include "game/shot/script_sliotar.h"
#include "game/shot/script_sliotar_raycast.h"

namespace scoring_test {
namespace {

using ft::Prefs;
namespace keys = game::keys;

TEST(UniversalPlaneJudge, PostsAndBarBelongToTheGoal) {
  using V = game::script_universal_plane::Verdict;
  struct Case {
    double x, y;
    V verdict;
  };
  const Case cases[] = {
      {0.0, 300.0, V::Point},       {-650.0, 300.0, V::Point},      {0.0, 240.0, V::Goal},
      {-650.0, 0.0, V::Goal},       {-325.0, 240.0, V::Goal},       {-325.0, 240.001, V::Point},
      {0.001, 100.0, V::WideRight}, {-650.001, 100.0, V::WideLeft}, {-325.0, 100000.0, V::Point},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::script_universal_plane::Judge(c.x, c.y), c.verdict) << c.x << ", " << c.y;
  // A stored 32-bit crossing is taken at its decimal value: 2.4 is the bar itself.
  EXPECT_EQ(game::script_universal_plane::Hundredths(2.4f), 240.0);
  EXPECT_EQ(game::script_universal_plane::Hundredths(-6.5f), -650.0);
}

// One ball through the real plane at each edge of the goal: the verdict and everything it writes.
TEST_F(ScoringSceneTest, CrossingsOnThePostsAndBarAreJudgedWithTheirSignalsAndScores) {
  struct Case {
    float x, y;
    std::string_view verdict;
    int leftUmpire, rightUmpire;  // their "AnimPar": 3 goal, 5 nod; 4 nod, 2 point; 1 wide right; 6 wide left
    std::string_view clip;
    int goals, points, wides;
  };
  const Case cases[] = {
      {0.0f, 2.4f, "GOAL!", 3, 5, "goal_cheer", 1, 0, 0},
      {-6.5f, 1.0f, "GOAL!", 3, 5, "goal_cheer", 1, 0, 0},
      {0.0f, 2.5f, "POINT!", 4, 2, "point_cheer", 0, 1, 0},
      {-6.5f, 6.0f, "POINT!", 4, 2, "point_cheer", 0, 1, 0},
      {0.02f, 1.0f, "WIDE!", 0, 1, "wide_groan", 0, 0, 1},
      {-6.52f, 3.0f, "WIDE!", 6, 0, "wide_groan", 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.verdict) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
    Load("H");
    ClearGoalMouth();
    ft::AudioLog::Clear();
    const int livesBefore = game::GameManagerStatics::lives;
    LaunchStraight(Ball(), c.x, c.y);
    ASSERT_GT(TimeWhenLabelReads(game::names::kTextInfo, c.verdict), 0.0);
    h->Seconds(0.3);  // a point is added 0.2 s after its verdict
    // The umpires took the signal: each shows its own, the other keeps standing on a wide.
    EXPECT_EQ(Prefs::GetString(keys::kUmpireAction), "");
    EXPECT_EQ(Find(game::names::kUmpireLeft)->GetComponent<ft::Animator>()->GetInteger("AnimPar"),
              c.leftUmpire);
    EXPECT_EQ(Find(game::names::kUmpireRight)->GetComponent<ft::Animator>()->GetInteger("AnimPar"),
              c.rightUmpire);
    // Judged where the ball crossed (it may cross the plane again on its way back from the net).
    auto* plane = Find(game::names::kUniversalPlane)->GetComponent<game::script_universal_plane>();
    EXPECT_EQ(plane->x, game::script_universal_plane::Hundredths(c.x));
    EXPECT_EQ(plane->y, game::script_universal_plane::Hundredths(c.y));
    EXPECT_EQ(ft::AudioLog::Count(std::string(c.clip)), 1);
    EXPECT_EQ(Prefs::GetInt(keys::kRunningScoreGoal), c.goals);
    EXPECT_EQ(Prefs::GetInt(keys::kRunningScorePoints), c.points);
    EXPECT_EQ(game::GameManagerStatics::score, 3 * c.goals + c.points);
    EXPECT_EQ(Prefs::GetInt("Points Total"), 3 * c.goals + c.points);
    EXPECT_EQ(Prefs::GetInt("Wides Total"), c.wides);
    EXPECT_EQ(game::GameManagerStatics::lives, livesBefore - c.wides);
    EXPECT_EQ(h->LabelText(std::string(game::names::kTextScore)),
              "SCORE\n" + std::to_string(c.goals) + "-" + std::to_string(c.points) + " (" +
                  std::to_string(3 * c.goals + c.points) + ")");
    EXPECT_EQ(Prefs::GetInt(keys::kCurrentScore), 3 * c.goals + c.points);
  }
}

// A ball that reaches the scoring plane is slowed at once: its drag becomes 1 (in football, where
// the time-limit volume's own drag is 0.5, only the plane can make it 1).
TEST_F(ScoringSceneTest, TheScoringPlaneSetsTheDragOfABallReachingItToOne) {
  Load("F");
  ClearGoalMouth();
  ft::GameObject* ball = Ball();
  auto* body = ball->GetComponent<ft::Rigidbody>();
  body->drag = 0.0f;
  LaunchStraight(ball, -3.0f, 1.0f, 10.0f);
  ASSERT_TRUE(h->RunUntil([&] { return Prefs::GetString(keys::kSliotarIsDead) == "YES"; }, 2.0));
  EXPECT_FLOAT_EQ(body->drag, 1.0f);
}

TEST_F(ScoringSceneTest, UmpiresNodOnTheOtherSideOfAScore) {
  Load("H");
  ClearGoalMouth();
  const ft::Ref<ft::GameObject> first = Ball();
  LaunchStraight(first.get(), -3.0f, 1.0f);
  ASSERT_GT(TimeWhenLabelReads(game::names::kTextInfo, "GOAL!"), 0.0);
  EXPECT_EQ(Prefs::GetString(keys::kUmpireActionRight), "NOD");
  EXPECT_EQ(Prefs::GetString(keys::kUmpireActionLeft), "");
  EXPECT_EQ(Prefs::GetString(keys::kFlagAction), "");

  ft::GameObject* next = WaitForNewBall(first);
  ASSERT_NE(next, nullptr);
  LaunchStraight(next, -3.0f, 4.0f);
  ASSERT_GT(TimeWhenLabelReads(game::names::kTextInfo, "POINT!"), 0.0);
  EXPECT_EQ(Prefs::GetString(keys::kUmpireActionLeft), "NOD");
  EXPECT_EQ(Prefs::GetString(keys::kFlagAction), "POINT");
}

// A fast ball passes the thin plane between two physics steps: its position after the step lies
// outside the right post, but its path crossed the line inside it.
TEST_F(ScoringSceneTest, ABallCrossingBetweenStepsIsJudgedAtItsCrossingPoint) {
  Load("H");
  ClearGoalMouth();
  ft::GameObject* ball = Ball();
  Hold(ball, {-0.4f, 1.0f, -0.6f});
  h->Frames(1);
  // 1.2 m along z and 0.6 m across per step: from z = -0.6 to z = +0.6, x from -0.4 to 0.2.
  ball->GetComponent<ft::Rigidbody>()->SetVelocity({30.0f, 0.0f, 60.0f});
  game::PlanePitchStatics::hasBeenRisen = true;
  ASSERT_GT(TimeWhenLabelReads(game::names::kTextInfo, "GOAL!"), 0.0);
  EXPECT_EQ(Prefs::GetString(keys::kRaycastHasFoundPoint), "YES");
  EXPECT_LT(Prefs::GetFloat(keys::kRaycastX), 0.0f);
  EXPECT_GT(Prefs::GetFloat(keys::kRaycastX), -0.4f);
  EXPECT_NEAR(Prefs::GetFloat(keys::kRaycastY), 1.0f, 1e-5f);
  // The raycast point lies on the plane's face behind the line; the verdict is taken back to the
  // line along the ball's path (half as far across as along).
  auto* plane = Find(game::names::kUniversalPlane)->GetComponent<game::script_universal_plane>();
  const double faceZ = game::layout::kScoringPlaneFrontZ;
  EXPECT_NEAR(plane->x, (Prefs::GetFloat(keys::kRaycastX) - 0.5 * faceZ) * 100.0, 1e-3);
}

// Without a raycast point within 0.8 s the ball's position at its entry decides.
TEST_F(ScoringSceneTest, WithoutARaycastPointTheEntryPositionDecidesAfterEightChecks) {
  Load("H");
  ClearGoalMouth();
  ft::GameObject* ball = Ball();
  ball->GetComponent<game::script_sliotar_raycast>()->enabled = false;
  LaunchStraight(ball, -3.0f, 1.0f, 10.0f);
  const double entered = [&] {
    h->RunUntil([&] { return Prefs::GetString(keys::kSliotarIsDead) == "YES"; }, 2.0);
    return Now();
  }();
  const double verdict = TimeWhenLabelReads(game::names::kTextInfo, "GOAL!");
  ASSERT_GT(verdict, 0.0);
  EXPECT_NEAR(verdict - entered, 0.8, 0.04);
  EXPECT_EQ(Prefs::GetString(keys::kRaycastHasFoundPoint), "NO");
}

TEST_F(ScoringSceneTest, ABallEnteringWhileAVerdictShowsIsNotJudgedButIsDead) {
  Load("H");
  ClearGoalMouth();
  LaunchStraight(Ball(), -3.0f, 1.0f);
  ASSERT_GT(TimeWhenLabelReads(game::names::kTextInfo, "GOAL!"), 0.0);
  h->Seconds(0.1);
  ft::GameObject* second = ExtraBall({-20.0f, 0.035f, -30.0f});
  h->Frames(1);  // its set-up clears "KillWind"
  ASSERT_EQ(Prefs::GetString(keys::kKillWind), "");
  Prefs::SetString(keys::kSliotarIsDead, "NO");  // as its shot window would
  LaunchStraight(second, -3.0f, 4.0f, 60.0f);
  h->RunUntil([&] { return Prefs::GetString(keys::kSliotarIsDead) == "YES"; }, 1.0);
  EXPECT_EQ(Prefs::GetString(keys::kKillWind), "YES");
  EXPECT_EQ(Verdict(), "GOAL!");
  h->Seconds(1.0);
  EXPECT_EQ(Prefs::GetInt(keys::kRunningScoreGoal), 1);
  EXPECT_EQ(Prefs::GetInt(keys::kRunningScorePoints), 0);
  EXPECT_EQ(game::GameManagerStatics::score, 3);
}

// A judged ball that crosses the line again before it is removed (back out of the net and in again
// once the verdict has cleared) has had its verdict: it scores once.
TEST_F(ScoringSceneTest, AJudgedBallCrossingTheLineAgainIsNotJudgedTwice) {
  Load("H");
  ClearGoalMouth();
  ft::Ref<ft::GameObject> ball = Ball();
  LaunchStraight(ball.get(), -3.0f, 1.0f);
  ASSERT_GT(TimeWhenLabelReads(game::names::kTextInfo, "GOAL!"), 0.0);
  ASSERT_GT(TimeWhenLabelReads(game::names::kTextInfo, ""), 0.0);
  ASSERT_TRUE(ball) << "still there until 1 s after the hand-over";
  LaunchStraight(ball.get(), -3.0f, 1.0f, 60.0f);
  h->Seconds(0.3);
  EXPECT_EQ(Verdict(), "");
  EXPECT_EQ(Prefs::GetInt(keys::kRunningScoreGoal), 1);
  EXPECT_EQ(game::GameManagerStatics::score, 3);
}

TEST_F(ScoringSceneTest, ADoublePointCountsTwiceEverywhere) {
  Load("H");
  ClearGoalMouth();
  ft::GameObject* ball = Ball();
  ball->GetComponent<game::script_sliotar>()->doublePoints = true;  // placed after a won "DOUBLE POINTS!"
  LaunchStraight(ball, -3.0f, 5.0f);
  ASSERT_GT(TimeWhenLabelReads(game::names::kTextInfo, "POINT!"), 0.0);
  h->Seconds(0.3);
  EXPECT_EQ(game::GameManagerStatics::score, 2);
  EXPECT_EQ(Prefs::GetInt(keys::kRunningScorePoints), 2);
  EXPECT_EQ(Prefs::GetInt("Points Total"), 2);
  EXPECT_EQ(Find(game::names::kUniversalPlane)
                ->GetComponent<game::script_universal_plane>()
                ->intCurrentRunningScore,
            2);
  EXPECT_EQ(h->LabelText(std::string(game::names::kTextScore)), "SCORE\n0-2 (2)");
}

// The next ball comes 1.1 s after a wide's verdict, 1.6 s after a goal's, 1.3 s after a point's;
// the verdict clears after 1 s and the old ball goes 1 s after the hand-over starts.
TEST_F(ScoringSceneTest, NextBallFollowsEachVerdictAfterItsPause) {
  struct Case {
    float x, y;
    std::string_view verdict;
    double nextBall;
  };
  for (const Case& c :
       {Case{5.0f, 1.0f, "WIDE!", 1.1}, Case{-3.0f, 1.0f, "GOAL!", 1.6}, Case{-3.0f, 5.0f, "POINT!", 1.3}}) {
    SCOPED_TRACE(std::string(c.verdict));
    Load("H");
    ClearGoalMouth();
    ft::Ref<ft::GameObject> ball = Ball();
    LaunchStraight(ball.get(), c.x, c.y);
    const double verdict = TimeWhenLabelReads(game::names::kTextInfo, c.verdict);
    ASSERT_GT(verdict, 0.0);
    const double cleared = TimeWhenLabelReads(game::names::kTextInfo, "");
    EXPECT_NEAR(cleared - verdict, 1.0, 0.02);
    ASSERT_NE(WaitForNewBall(ball, 4.0, false), nullptr);
    EXPECT_NEAR(Now() - verdict, c.nextBall, 0.035);
    EXPECT_FALSE(ball) << "the judged ball is gone by the time the next one is placed";
  }
}

}  // namespace
}  // namespace scoring_test

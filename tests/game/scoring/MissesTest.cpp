// The pitch plane settles every ball whose time ran out: the message, the life, the wide record, the
// miss sound and the next ball; and both planes hand over to the extra-life offer after the last life.
#include <string>

#include "ScoringSceneFixture.h"
#include "engine/audio/AudioLog.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/PlanePitchStatics.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/scoring/script_plane_pitch.h"
#include "game/shot/script_sliotar.h"

namespace scoring_test {
namespace {

using ft::Prefs;
namespace keys = game::keys;

// The ball's life timer asks for the miss procedure.
void TimeIsUp() {
  Prefs::SetString(keys::kSliotarCanBeDestroyedAfterXSecs, "YES");
}

TEST_F(ScoringSceneTest, ATimedOutBallIsRemovedChargedCountedAndFollowedByTheNextBall) {
  struct Case {
    std::string_view swungTooLate, message;
  };
  for (const Case& c : {Case{"YES", "SWIPED TOO LATE!"}, Case{"NO", "MISS!"}}) {
    SCOPED_TRACE(std::string(c.message));
    Load("H");
    ft::Ref<ft::GameObject> ball = Ball();
    Prefs::SetString(keys::kSwungTooLate, c.swungTooLate);
    TimeIsUp();
    const double missAt = TimeWhenLabelReads(game::names::kTextInfo, c.message, 0.1);
    ASSERT_GT(missAt, 0.0);
    EXPECT_FALSE(ball);
    EXPECT_EQ(game::GameManagerStatics::lives, 2);
    EXPECT_EQ(Prefs::GetInt(keys::kLivesRemaining), 2);
    EXPECT_EQ(Prefs::GetInt("Wides Total"), 1);
    EXPECT_EQ(Prefs::GetString(keys::kKillWind), "YES");
    EXPECT_EQ(Prefs::GetString(keys::kSliotarIsInPlay), "NO");
    EXPECT_EQ(ft::AudioLog::Count("wide_groan"), 1);
    EXPECT_NEAR(TimeWhenLabelReads(game::names::kTextInfo, "") - missAt, 1.0, 0.02);
    ASSERT_NE(WaitForNewBall(nullptr, 1.0, false), nullptr);
    EXPECT_NEAR(Now() - missAt, 1.1, 0.035);
  }
}

// The pitch plane's restart clears its class-wide ball flags and its own, and does nothing else in
// that frame: a miss signalled in the same frame is settled in the next.
TEST_F(ScoringSceneTest, ThePitchPlaneRestartClearsItsFlagsAndLeavesAMissForTheNextFrame) {
  Load("H");
  auto* pitch = Find(game::names::kPitch)->GetComponent<game::script_plane_pitch>();
  ASSERT_NE(pitch, nullptr);
  game::PlanePitchStatics::hasBeenRisen = true;
  game::PlanePitchStatics::hasBeenShot = true;
  pitch->playerDidNotSwing = true;
  Prefs::SetString(keys::kRestartPlanePitch, "YES");
  TimeIsUp();
  h->Frames(1);
  EXPECT_EQ(Prefs::GetString(keys::kRestartPlanePitch), "NO");
  EXPECT_FALSE(game::PlanePitchStatics::hasBeenRisen);
  EXPECT_FALSE(game::PlanePitchStatics::hasBeenShot);
  EXPECT_FALSE(pitch->playerDidNotSwing);
  EXPECT_EQ(Prefs::GetString(keys::kSliotarCanBeDestroyedAfterXSecs), "YES");
  EXPECT_EQ(game::GameManagerStatics::lives, 3);
  h->Frames(1);
  EXPECT_EQ(Prefs::GetString(keys::kSliotarCanBeDestroyedAfterXSecs), "NO");
  EXPECT_EQ(Verdict(), "MISS!");
  EXPECT_EQ(game::GameManagerStatics::lives, 2);
}

TEST_F(ScoringSceneTest, ABallRaisedAndNeverStruckIsSwipedTooLate) {
  Load("H");
  h->Seconds(0.3);  // past the new ball's tap lock
  h->Tap({800.0f, 600.0f});
  ASSERT_TRUE(Ball()->GetComponent<game::script_sliotar>()->raiseOnlyOnce);
  EXPECT_GT(TimeWhenLabelReads(game::names::kTextInfo, "SWIPED TOO LATE!", 3.0), 0.0);
  EXPECT_EQ(game::GameManagerStatics::lives, 2);
}

TEST_F(ScoringSceneTest, AStruckBallThatLeadsNowhereIsAMiss) {
  Load("H");
  h->Seconds(0.3);
  h->Tap({800.0f, 600.0f});
  ASSERT_TRUE(h->RunUntil([] { return game::PlanePitchStatics::hasBeenRisen; }, 1.0));
  h->Swipe({540.0f, 500.0f}, {540.0f, 1100.0f}, 0.05);
  ft::GameObject* ball = Ball();
  ASSERT_TRUE(ball->GetComponent<game::script_sliotar>()->boolShotHasBeenTaken);
  h->Frames(2);
  Hold(ball, {-20.0f, 3.0f, -40.0f});  // caught in mid-air far from the goal
  EXPECT_GT(TimeWhenLabelReads(game::names::kTextInfo, "MISS!", 6.0), 0.0);
  EXPECT_EQ(game::GameManagerStatics::lives, 2);
}

TEST_F(ScoringSceneTest, AScoredBallIsNotChargedAndTwoMissSignalsCostOneLife) {
  Load("H");
  ClearGoalMouth();
  const ft::Ref<ft::GameObject> scored = Ball();
  LaunchStraight(scored.get(), -3.0f, 1.0f);
  ASSERT_GT(TimeWhenLabelReads(game::names::kTextInfo, "GOAL!"), 0.0);
  TimeIsUp();  // a late report for the ball that scored
  h->Frames(2);
  EXPECT_EQ(game::GameManagerStatics::lives, 3);
  EXPECT_EQ(Prefs::GetInt("Wides Total"), 0);
  EXPECT_EQ(Verdict(), "GOAL!");

  ft::GameObject* next = WaitForNewBall(scored);
  ASSERT_NE(next, nullptr);
  TimeIsUp();
  h->Frames(1);
  TimeIsUp();  // a second report for the same ball
  h->Frames(1);
  EXPECT_EQ(game::GameManagerStatics::lives, 2);
  EXPECT_EQ(Prefs::GetInt(keys::kLivesRemaining), 2);
}

TEST_F(ScoringSceneTest, InTrainingAMissShowsItsMessageOnly) {
  Load("H", "training");
  TimeIsUp();
  EXPECT_GT(TimeWhenLabelReads(game::names::kTextInfo, "MISS!", 0.1), 0.0);
  ASSERT_NE(WaitForNewBall(nullptr, 2.0), nullptr);
  TimeIsUp();
  EXPECT_GT(TimeWhenLabelReads(game::names::kTextInfo, "MISS!", 0.1), 0.0);
  // Training tops the lives up to 100 before each deduction: they never run down.
  EXPECT_EQ(game::GameManagerStatics::lives, 99);
  EXPECT_EQ(Prefs::GetInt("Wides Total"), 0);
  EXPECT_EQ(ft::AudioLog::Count("wide_groan"), 0);
}

// Asks for the ball's removal, as its life timer would, in the step before the one that carries it
// into the scoring plane: the pitch plane sees the request only after the ball has been taken.
class TimeUpAsItCrosses : public ft::Component {
 public:
  ft::Ref<ft::GameObject> ball;
  bool asked = false;
  void FixedUpdate() override {
    if (asked || !ball) return;
    const float z = ball->transform().position().z;
    const float ahead = z + ball->GetComponent<ft::Rigidbody>()->velocity().z * ft::Time::fixedDeltaTime();
    if (ahead + kRadius < game::layout::kScoringPlaneFrontZ) return;
    TimeIsUp();
    asked = true;
  }
  static constexpr float kRadius = 0.035f;
};

// A ball whose time runs out as it reaches the line is settled once, by the scoring plane: no miss as
// well (no "MISS!", no second life or wide, no miss sound), and one next ball.
TEST_F(ScoringSceneTest, ABallWhoseTimeRunsOutAsItReachesTheLineIsSettledOnce) {
  const struct {
    const char* verdict;
    float x, y;
    int lives, wides, groans;
  } cases[] = {
      {"GOAL!", -3.0f, 1.0f, 3, 0, 0},
      {"POINT!", -3.0f, 3.5f, 3, 0, 0},
      {"WIDE!", 2.0f, 1.0f, 2, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.verdict);
    Load("H");
    ClearGoalMouth();
    const ft::Ref<ft::GameObject> ball = Ball();
    auto* timeUp = h->scene().CreateObject("time_up")->AddComponent<TimeUpAsItCrosses>();
    timeUp->ball = ball;
    LaunchStraight(ball.get(), c.x, c.y);
    bool missShown = false;
    std::string verdict;
    for (int frame = 0; frame < 90; ++frame) {
      h->Frames(1);
      missShown = missShown || Verdict() == "MISS!";
      if (verdict.empty()) verdict = Verdict();
    }
    EXPECT_TRUE(timeUp->asked);
    EXPECT_EQ(verdict, c.verdict);
    EXPECT_FALSE(missShown);
    EXPECT_EQ(game::GameManagerStatics::lives, c.lives);
    EXPECT_EQ(Prefs::GetInt("Wides Total"), c.wides);
    EXPECT_EQ(ft::AudioLog::Count("wide_groan"), c.groans);
    EXPECT_EQ(Prefs::GetString(keys::kSliotarCanBeDestroyedAfterXSecs), "NO");
    ft::GameObject* next = WaitForNewBall(ball, 2.0, false);
    ASSERT_NE(next, nullptr);
    h->Seconds(1.0);
    EXPECT_FALSE(ball);
    EXPECT_EQ(h->scene().FindGameObjectsWithTag("sliotar").size(), 1u) << "one next ball";
  }
}

// A second ball that reaches the line while a verdict is showing is not judged and its timers stop,
// but it does not stay for ever: it is removed a second later, as a judged ball is, costing nothing.
TEST_F(ScoringSceneTest, ABallNotJudgedWhileAVerdictShowsIsStillRemoved) {
  Load("H");
  ClearGoalMouth();
  LaunchStraight(Ball(), -3.0f, 1.0f);
  ASSERT_GT(TimeWhenLabelReads(game::names::kTextInfo, "GOAL!"), 0.0);
  const ft::Ref<ft::GameObject> second = ExtraBall({-20.0f, 0.035f, -30.0f});
  h->Frames(1);
  LaunchStraight(second.get(), 2.0f, 1.0f, 60.0f);  // wide, were it judged
  ASSERT_TRUE(h->RunUntil([&] { return second && second->transform().position().z > 0.1f; }, 1.0));
  const double entered = Now();
  ASSERT_TRUE(h->RunUntil([&] { return !second; }, 1.5));
  EXPECT_NEAR(Now() - entered, 1.0, 0.05);
  EXPECT_EQ(game::GameManagerStatics::lives, 3);
  EXPECT_EQ(Prefs::GetInt("Wides Total"), 0);
  EXPECT_EQ(Prefs::GetInt(keys::kRunningScoreGoal), 1);
}

// Sudden death: the first lost ball, judged wide by the scoring plane or timed out on the pitch,
// opens the extra-life offer. Accepted, the next ball follows and one life is shown; declined, the
// game is over and no ball comes.
TEST_F(ScoringSceneTest, TheLastLifeOpensTheOfferAndBothPlanesFollowTheAnswer) {
  struct Case {
    bool wide;    // lost on the goal line, else timed out
    bool accept;  // the player watches the advert
  };
  for (const Case& c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(std::string(c.wide ? "wide" : "miss") + (c.accept ? ", accepted" : ", declined"));
    Load("F", "sudden_death");
    ClearGoalMouth();
    ft::Ref<ft::GameObject> lost = Ball();
    if (c.wide) {
      LaunchStraight(lost.get(), 9.0f, 2.0f);
    } else {
      game::PlanePitchStatics::hasBeenRisen = true;
      TimeIsUp();
    }
    ASSERT_TRUE(h->RunUntil([&] { return Find(game::names::kPanelAds)->activeSelf(); }, 4.0));
    EXPECT_EQ(Prefs::GetString(keys::kExtraLifeRequested), "WAITING");
    h->Seconds(2.0);  // frozen behind the panel: no ball comes
    EXPECT_EQ(WaitForNewBall(lost, 0.1, false), nullptr);
    ASSERT_TRUE(
        h->PressButton(std::string(c.accept ? game::names::kButtonAdAccept : game::names::kButtonAdDecline)));
    const double answered = Now();
    ft::GameObject* next = WaitForNewBall(lost, 4.0, false);
    if (c.accept) {
      ASSERT_NE(next, nullptr);
      // The rest of the plane's own waits, then 1 s before the next ball: the scoring plane's last
      // 0.5 s answer poll (0.1 s of it was left when time froze), the pitch plane's 1 s offer wait
      // (0.1 s left).
      EXPECT_NEAR(Now() - answered, c.wide ? 0.1 + 0.5 + 1.0 : 0.1 + 1.0, 0.025);
      h->Frames(2);
      EXPECT_EQ(Prefs::GetInt(keys::kLivesRemaining), 1);
      EXPECT_EQ(game::GameManagerStatics::lives, 1);
      EXPECT_TRUE(Find(game::names::kButtonPause)->activeSelf());
      EXPECT_FALSE(Find(game::names::kPanelAds)->activeSelf());
      EXPECT_EQ(Verdict(), "");
    } else {
      EXPECT_EQ(next, nullptr);
      EXPECT_TRUE(Find(game::names::kPanelGameOver)->activeSelf());
      EXPECT_FALSE(Find(game::names::kButtonPause)->activeSelf());
    }
  }
}

}  // namespace
}  // namespace scoring_test

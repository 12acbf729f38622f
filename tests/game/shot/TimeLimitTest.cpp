// The time-limit volume: the collision boxes it keeps active, what a ball entering it changes, and
// the early-end operations that a scene may bind.
#include "SliotarTestScene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"

namespace sliotar_test {
namespace {

using ft::Prefs;
namespace keys = game::keys;
namespace flags = game::flags;

// Moves balls into the time-limit volume of a headless scene and checks the drag, the preference
// flags and the collision boxes that result. The volume, the ball and the tests pass requests to
// one another through preference keys, so a test resets a key before the action that should write
// it. The boxes are likewise switched off first, since an activation shows only on inactive ones.
// The timed tests start an operation or strike a ball, then count frames or game time up to the
// expected flag.
const char* const kBoxes[] = {"box hurley", "box goalkeeper", "box goalkeeper football", "box left hand",
                              "box right hand"};

class TimeLimitTest : public SliotarSceneTest {
 protected:
  game::script_time_limit* Limit() const {
    return Find("time limit")->GetComponent<game::script_time_limit>();
  }
  void SetBoxes(bool active) {
    for (const char* b : kBoxes) Find(b)->SetActive(active);
  }
  void ExpectBoxes(bool active) {
    for (const char* b : kBoxes) EXPECT_EQ(Find(b)->activeSelf(), active) << b;
  }
  // Moves a body into the volume; the physics step of the next frame sees it enter.
  void Enter(ft::GameObject* body) {
    // The jump skips the space between, so the ball meets nothing on its way and the moment of
    // entry is known.
    body->transform().SetPosition(kTimeLimitCentre);
    h->Frames(2);
  }
  ft::GameObject* OtherBall() {
    ft::GameObject* o = h->scene().CreateObject("practice ball");
    // Without gravity it stays where it is put. Its z of -40 is well short of the volume around z
    // = -12, so the frame run below passes outside it and Enter() makes a real entry.
    o->AddComponent<ft::Rigidbody>()->useGravity = false;
    o->AddComponent<ft::SphereCollider>()->radius = 0.1f;
    o->transform().SetPosition({20.0f, 1.0f, -40.0f});
    h->Frames(1);
    return o;
  }
};

TEST_F(TimeLimitTest, StartAndEveryRestartActivateAllFiveBoxes) {
  h->Frames(1);
  ExpectBoxes(true);
  SetBoxes(false);
  h->Frames(2);
  ExpectBoxes(false);  // nothing re-activates them by itself
  // The key is a request that the volume consumes: it activates the boxes and writes "NO" back, so
  // one "YES" gives one activation.
  Prefs::SetString(keys::kRestartTimeLimit, flags::kYes);
  h->Frames(1);
  ExpectBoxes(true);
  EXPECT_EQ(Prefs::GetString(keys::kRestartTimeLimit), flags::kNo);
}

TEST_F(TimeLimitTest, BallEnteringSlowsDownPerSportAndShortensItsLife) {
  struct Case {
    const char* sport;
    float drag;
  };
  // "X" stands for an unknown sport, which gets the drag of "F", 0.5; only "H" gives 1.0.
  for (const Case& c : {Case{"H", 1.0f}, Case{"F", 0.5f}, Case{"X", 0.5f}}) {
    SCOPED_TRACE(c.sport);
    // Must come before the ball is placed, because the ball reads the sport at its set-up.
    SetSport(c.sport);
    game::script_sliotar* ball = PlaceReady();
    Prefs::SetString(keys::kSetTimeRemainingTo2Seconds, flags::kNo);
    SetBoxes(false);
    Enter(ball->gameObject());
    EXPECT_FLOAT_EQ(Body(ball)->drag, c.drag);
    EXPECT_EQ(Prefs::GetString(keys::kSetTimeRemainingTo2Seconds), flags::kYes);
    ExpectBoxes(true);
    // Takes the ball out of the volume and the scene before the next case places its own.
    h->scene().Destroy(ball->gameObject());
    h->Frames(1);
  }
}

TEST_F(TimeLimitTest, OtherCollidersOnlyReactivateTheBoxes) {
  ft::GameObject* other = OtherBall();
  Prefs::SetString(keys::kSetTimeRemainingTo2Seconds, flags::kNo);
  SetBoxes(false);
  Enter(other);
  ExpectBoxes(true);
  EXPECT_EQ(Prefs::GetString(keys::kSetTimeRemainingTo2Seconds), flags::kNo);
  EXPECT_FLOAT_EQ(other->GetComponent<ft::Rigidbody>()->drag, 0.0f);
  // A missing collider is ignored the same way.
  SetBoxes(false);
  // Called directly, since this argument cannot be produced by moving a body.
  Limit()->OnTriggerEnter(nullptr);
  ExpectBoxes(true);
  EXPECT_EQ(Prefs::GetString(keys::kSetTimeRemainingTo2Seconds), flags::kNo);
}

TEST_F(TimeLimitTest, StruckBallReachingTheVolumeAfterOneSecondIsRemovedAboutTwoSecondsLater) {
  game::script_sliotar* ball = PlaceReady();
  Tap();
  ASSERT_TRUE(RunUntilRisen());
  // Queued before the frame runs, so the strike lands in the window's first frame and the times
  // below can be counted from there.
  h->input().PressKey(ft::KeyCode::S);  // struck in the first frame of the window: one timer
  h->Frames(1);
  ASSERT_TRUE(ball->shootOnlyOnce);
  const double open = Now();
  RunUntilTime(open, 1.0);
  // Stops the ball and its fall, gravity having come on with the strike, so that it stays in the
  // volume after the jump.
  Body(ball)->SetVelocity(ft::Vector3(0.0f));
  Body(ball)->useGravity = false;
  Enter(ball->gameObject());
  const double entered = Now();
  ASSERT_EQ(Prefs::GetString(keys::kSetTimeRemainingTo2Seconds), flags::kYes);
  const double removal = TimeWhenKeyReads(keys::kSliotarCanBeDestroyedAfterXSecs, flags::kYes, 4.0);
  // The helper gives a negative time when the key never changed, which would make the differences
  // below meaningless.
  ASSERT_GT(removal, 0.0);
  // Entry is noted two frames after the 1.0 s mark, at about 1.03 s, and removal comes near 3.0 s.
  // The difference is about 1.97 s, hence the wider tolerance here.
  EXPECT_NEAR(removal - entered, 2.0, 0.1);
  EXPECT_NEAR(removal - open, 3.0, 0.05);  // the tick at 1.1 s took it: 1.9 s more
}

TEST_F(TimeLimitTest, EarlyEndAsksForTheBallsEndAfterSixtyWaitsOfALiveBall) {
  struct Case {
    const char* name;
    bool deadMidway;
  };
  for (const Case& c : {Case{"alive", false}, Case{"judged midway", true}}) {
    SCOPED_TRACE(c.name);
    Prefs::SetString(keys::kSliotarIsDead, flags::kNo);
    Prefs::SetString(keys::kDestroySliotarEarly, flags::kNo);
    h->Frames(1);
    ExpectBoxes(true);
    ASSERT_TRUE(Limit()->CallOperation("CheckIfSliotarCanBeDestroyedEarly"));
    h->Frames(30);
    // Set after 30 of the 60 waits: the ball's state has to count during the wait and not just
    // when the operation starts.
    if (c.deadMidway) Prefs::SetString(keys::kSliotarIsDead, flags::kYes);
    EXPECT_EQ(Prefs::GetString(keys::kDestroySliotarEarly), flags::kNo);
    h->Frames(29);  // each 0.016 s wait takes one frame at 60 fps: 59 waits are not enough
    EXPECT_EQ(Prefs::GetString(keys::kDestroySliotarEarly), flags::kNo);
    ExpectBoxes(true);
    h->Frames(1);  // the sixtieth
    EXPECT_EQ(Prefs::GetString(keys::kDestroySliotarEarly), c.deadMidway ? flags::kNo : flags::kYes);
    // Runs on past the sixtieth wait so that a request arriving late for the judged ball would be
    // caught.
    h->Frames(10);
    EXPECT_EQ(Prefs::GetString(keys::kDestroySliotarEarly), c.deadMidway ? flags::kNo : flags::kYes);
    // The boxes go off together with the request: inactive after the live ball's run, still active
    // when the ball was judged midway.
    ExpectBoxes(c.deadMidway);
    // The next case begins by expecting active boxes, and nothing else would turn them back on.
    SetBoxes(true);
  }
}

TEST_F(TimeLimitTest, BallTurnsAnEarlyEndIntoARemovalRequestOnce) {
  game::script_sliotar* ball = PlaceReady();
  struct Case {
    const char* early;
    const char* removal;
  };
  for (const Case& c : {Case{"YES", "YES"}, Case{"NO", "NO"}, Case{"", "NO"}}) {
    SCOPED_TRACE(c.early);
    Prefs::SetString(keys::kSliotarCanBeDestroyedAfterXSecs, flags::kNo);
    Prefs::SetString(keys::kDestroySliotarEarly, c.early);
    ASSERT_TRUE(ball->CallOperation("CheckIfSliotarCanBeKilledEarly"));
    EXPECT_EQ(Prefs::GetString(keys::kSliotarCanBeDestroyedAfterXSecs), c.removal);
    // The call itself resets the request, so a second check finds "NO" and does not ask for
    // removal again.
    EXPECT_EQ(Prefs::GetString(keys::kDestroySliotarEarly), flags::kNo);
  }
}

}  // namespace
}  // namespace sliotar_test

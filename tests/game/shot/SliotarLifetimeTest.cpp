// The ball's life timers: swiped too late, removal 5.0 s after the window opened, the shortened life
// after the time-limit volume, several timers at once, a dead ball, and the end of a timed game.
#include <algorithm>

#include "SliotarTestScene.h"
#include "engine/device/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManagerStatics.h"
#include "game/core/PrefKeys.h"

namespace sliotar_test {
namespace {

using ft::Prefs;
namespace keys = game::keys;
namespace flags = game::flags;

constexpr double kNever = -1.0;

// What happens to one ball, in seconds after the first frame of its shot window (frames at 60 fps).
struct Timeline {
  const char* name;
  int strikeFrame;        // frame of the window in which the keyboard strike lands (0 = the first); -1 never
  double limitAt;         // "Set Time Remaining to 2 seconds" written (the time-limit volume); kNever
  double deadAt;          // "Sliotar Is Dead" = "YES" written (the scoring plane or a bonus mark); kNever
  double swungTooLateAt;  // expected "SwungTooLate" = "YES"; kNever
  double removalAt;       // expected "Sliotar Can Be Destroyed after X secs" = "YES"; kNever
};

struct Outcome {
  double swungTooLate = kNever;
  double removal = kNever;
};

class SliotarLifetimeTest : public SliotarSceneTest {
 protected:
  Outcome Run(const Timeline& t) {
    // The struck ball would fly into the volume; here the timeline alone decides when it is reached.
    Find("time limit")->transform().SetPosition({0.0f, -500.0f, 0.0f});
    PlaceReady();
    Tap();
    EXPECT_TRUE(RunUntilRisen());
    if (t.strikeFrame == 0) h->input().PressKey(ft::KeyCode::S);
    Prefs::SetString(keys::kSliotarIsDead, flags::kEmpty);
    h->Frames(1);
    EXPECT_EQ(Prefs::GetString(keys::kSliotarIsDead), flags::kNo) << "window not open";
    const double open = Now();
    Outcome out;
    bool limitWritten = false, deadWritten = false;
    for (int frame = 0; Now() - open < 8.0; ++frame) {
      const double since = Now() - open;
      if (t.strikeFrame == frame + 1) h->input().PressKey(ft::KeyCode::S);
      if (t.limitAt != kNever && !limitWritten && since >= t.limitAt - 1e-9) {
        Prefs::SetString(keys::kSetTimeRemainingTo2Seconds, flags::kYes);
        limitWritten = true;
      }
      if (t.deadAt != kNever && !deadWritten && since >= t.deadAt - 1e-9) {
        Prefs::SetString(keys::kSliotarIsDead, flags::kYes);
        deadWritten = true;
      }
      h->Frames(1);
      if (out.swungTooLate == kNever && Prefs::GetString(keys::kSwungTooLate) == flags::kYes)
        out.swungTooLate = Now() - open;
      if (out.removal == kNever && Prefs::GetString(keys::kSliotarCanBeDestroyedAfterXSecs) == flags::kYes)
        out.removal = Now() - open;
    }
    return out;
  }
};

void ExpectAt(double actual, double expected, const char* what) {
  if (expected == kNever) {
    EXPECT_EQ(actual, kNever) << what << " should not happen";
  } else {
    EXPECT_NEAR(actual, expected, 0.03) << what;
  }
}

TEST_F(SliotarLifetimeTest, LifeTimersEndTheBallAsTheTimelineSays) {
  const double f = 1.0 / 60.0;
  const Timeline cases[] = {
      {"raised and never swiped", -1, kNever, kNever, 1.5, 1.6},
      {"struck 1.4 s after the window opened", 84, kNever, kNever, kNever, 5.0},
      {"struck at once, volume reached at 1.0 s", 0, 1.0, kNever, kNever, 3.0},
      {"struck at once, volume reached before the first tick", 0, 0.5, kNever, kNever, 3.0},
      {"struck at once, volume reached at 4.5 s: later than its own end", 0, 4.5, kNever, kNever, 6.5},
      {"two timers, volume reached at 4.5 s: the other ends the ball", 1, 4.5, kNever, kNever, 5.0 + f},
      {"struck at once, judged at 2.0 s", 0, kNever, 2.0, kNever, kNever},
      {"struck at once, judged at 4.95 s", 0, kNever, 4.95, kNever, kNever},
      {"struck just after the swiped-too-late tick", 93, kNever, kNever, 1.5, 1.6},
  };
  for (const Timeline& t : cases) {
    SCOPED_TRACE(t.name);
    const Outcome out = Run(t);
    ExpectAt(out.swungTooLate, t.swungTooLateAt, "SwungTooLate");
    ExpectAt(out.removal, t.removalAt, "removal request");
    h->scene().Destroy(h->scene().FindWithTag("sliotar"));
    h->Frames(1);
    for (std::string_view k :
         {keys::kSwungTooLate, keys::kSliotarCanBeDestroyedAfterXSecs, keys::kSliotarIsDead})
      Prefs::SetString(k, flags::kNo);
  }
}

// Takes the removal request the way the pitch plane does: in its frame update it writes "NO", counts
// one miss and removes the ball (gone at the end of that frame).
class RemovalTaker : public ft::Component {
 public:
  int requests = 0;
  void Update() override {
    if (Prefs::GetString(keys::kSliotarCanBeDestroyedAfterXSecs) != flags::kYes) return;
    Prefs::SetString(keys::kSliotarCanBeDestroyedAfterXSecs, flags::kNo);
    ++requests;
    if (ft::GameObject* ball = scene().FindWithTag("sliotar")) scene().Destroy(ball);
  }
};

TEST_F(SliotarLifetimeTest, BallWithManyTimersAsksForItsRemovalOnce) {
  // Never struck (a timer for every frame of its window), struck after a few frames, struck at once.
  for (int strikeFrame : {-1, 6, 0}) {
    SCOPED_TRACE(strikeFrame);
    auto* taker = h->scene().CreateObject("pitch plane")->AddComponent<RemovalTaker>();
    Find("time limit")->transform().SetPosition({0.0f, -500.0f, 0.0f});
    PlaceReady();
    Tap();
    ASSERT_TRUE(RunUntilRisen());
    if (strikeFrame >= 0) {
      h->Frames(strikeFrame);
      h->input().PressKey(ft::KeyCode::S);
    }
    h->Seconds(7.0);
    EXPECT_FALSE(h->scene().FindWithTag("sliotar")) << "not removed";
    EXPECT_EQ(taker->requests, 1);
    h->scene().Destroy(taker->gameObject());
    h->Frames(1);
  }
}

TEST_F(SliotarLifetimeTest, NoTimerStartsUnlessTrainingAllowsTheMiss) {
  Prefs::SetString(keys::kTrainingAllowsMiss, flags::kNo);
  const Outcome out = Run({"", -1, kNever, kNever, kNever, kNever});
  EXPECT_EQ(out.swungTooLate, kNever);
  EXPECT_EQ(out.removal, kNever);
}

TEST_F(SliotarLifetimeTest, EveryFrameOfTheWindowStartsOneMoreTimer) {
  for (int strikeFrame : {0, 1, 6}) {
    SCOPED_TRACE(strikeFrame);
    game::script_sliotar* ball = PlaceReady();
    Tap();
    ASSERT_TRUE(RunUntilRisen());
    h->Frames(strikeFrame);
    h->input().PressKey(ft::KeyCode::S);
    h->Frames(1);
    ASSERT_TRUE(ball->shootOnlyOnce);
    // Half a second later only the life timers are still waiting (the ball's other routines and its
    // failed report have ended).
    h->Seconds(0.5);
    EXPECT_EQ(h->scene().scheduler().runningCount(), static_cast<size_t>(strikeFrame + 1));
    h->scene().Destroy(ball->gameObject());
    h->Frames(1);
    EXPECT_EQ(h->scene().scheduler().runningCount(), 0u);
  }
}

TEST_F(SliotarLifetimeTest, BallsAreRemovedAtTheirFirstFrameUpdateOnceTheManagersCountdownRanOut) {
  struct Case {
    const char* state;
    int raise;  // 0 placed, 1 raised, 2 struck
  };
  for (const Case& c : {Case{"placed", 0}, Case{"raised", 1}, Case{"struck", 2}}) {
    SCOPED_TRACE(c.state);
    ft::Debug::Clear();
    game::script_sliotar* ball = PlaceReady();
    ft::Ref<ft::GameObject> object = ball->gameObject();
    if (c.raise >= 1) Tap();
    if (c.raise >= 2) {
      ASSERT_TRUE(RunUntilWindowOpen());
      h->Key(ft::KeyCode::S);
      ASSERT_TRUE(ball->shootOnlyOnce);
    }
    game::GameManagerStatics::destroySliotarAtEndOfTime = true;
    h->Frames(1);
    EXPECT_FALSE(object) << "still there";
    EXPECT_EQ(std::count(ft::Debug::Lines().begin(), ft::Debug::Lines().end(), "[game] test"), 1);
    game::GameManagerStatics::destroySliotarAtEndOfTime = false;
  }
  // A ball placed while the flag is up is gone after its set-up frame and takes no tap.
  game::GameManagerStatics::destroySliotarAtEndOfTime = true;
  ft::Prefs::SetInt("Shots Taken", 0);
  h->input().Press(0, {700, 700});
  ft::Ref<ft::GameObject> late = Place()->gameObject();
  h->Frames(1);
  EXPECT_FALSE(late);
  EXPECT_EQ(Prefs::GetInt("Shots Taken"), 0);
}

}  // namespace
}  // namespace sliotar_test

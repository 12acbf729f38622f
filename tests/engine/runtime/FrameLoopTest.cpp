// Pins the frame semantics every timed behaviour of the game rests on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace ft {
namespace {

// Records what happened in which frame.
struct Probe : Component {
  // Borrowed from the test, which declares the vector before the Engine so that it outlives the
  // component. Null means that nothing is recorded.
  std::vector<std::string>* log = nullptr;
  int updates = 0, fixedUpdates = 0, invocations = 0;
  void Awake() override {
    // Ties the name to the counter, so that Invoke and InvokeRepeating calls for "Tick" can be
    // counted in invocations.
    RegisterOperation("Tick", [this] { ++invocations; });
  }
  void Start() override {
    if (log) log->push_back("start " + gameObject()->name);
  }
  void Update() override {
    ++updates;
    if (log) log->push_back("update " + gameObject()->name);
  }
  void FixedUpdate() override { ++fixedUpdates; }
};

// Returns a bare pointer into the engine's current scene. Tests that destroy the object watch it
// through a Ref instead.
Probe* MakeProbe(Engine& e, const std::string& name = "probe") {
  return e.scene().CreateObject(name)->AddComponent<Probe>();
}

// Writes the number of the frame in which the wait ended. Callers start endFrame at 0 and read 0
// as "still waiting", so the target must stay valid for as long as the routine can resume.
Routine WaitThenMark(double seconds, uint64_t* endFrame, bool realTime = false) {
  if (realTime)
    co_await WaitForSecondsRealtime(seconds);
  else
    co_await WaitForSeconds(seconds);
  *endFrame = Time::frameCount();
}

// Frames are counted from 1 for the first Step of a new engine, so a wait of one second at 30 fps
// is expected to end in frame 30.
struct FpsCase {
  double fps;
  uint64_t expectedFrame;
};

class WaitAtFrameRate : public ::testing::TestWithParam<FpsCase> {};

TEST_P(WaitAtFrameRate, OneSecondWaitEndsAtFirstFrameReachingOneSecond) {
  Engine e;
  Probe* p = MakeProbe(e);
  uint64_t end = 0;
  p->StartCoroutine(WaitThenMark(1.0, &end));
  // Most of these steps have no exact binary form, so their sum may land a hair below 1. The wait
  // must still end in frame 7 at 7 fps, not in frame 8.
  const double dt = 1.0 / GetParam().fps;
  // The cap turns a wait that never ends into a failed comparison instead of a hang. The largest
  // expected frame is 144.
  for (int i = 0; i < 400 && end == 0; ++i) e.Step(dt);
  EXPECT_EQ(end, GetParam().expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(Rates, WaitAtFrameRate,
                         ::testing::Values(FpsCase{30, 30}, FpsCase{60, 60}, FpsCase{144, 144},
                                           FpsCase{50, 50}, FpsCase{7, 7}));

struct WrittenCase {
  float seconds;  // as game code writes it: 0.3f is a little more than 0.3
  double fps;
  uint64_t frame;  // the first frame at or after that time
};

class SecondsWrittenAsFloats : public ::testing::TestWithParam<WrittenCase> {};

// Four timers get the same float delay and must agree on the frame. 0.3f is about 0.300000012,
// while 18 steps of 1/60 s make 0.3, so a strict comparison would end them in frame 19.
TEST_P(SecondsWrittenAsFloats, WaitsInvocationsAndDestroysEndAtTheFrameReachingThem) {
  const WrittenCase c = GetParam();
  Engine e;
  Probe* p = MakeProbe(e);
  GameObject* doomed = e.scene().CreateObject("doomed");
  Ref<GameObject> doomedRef(doomed);
  uint64_t gameEnd = 0, realEnd = 0, invokedAt = 0, destroyedAt = 0;
  p->StartCoroutine(WaitThenMark(c.seconds, &gameEnd));
  p->StartCoroutine(WaitThenMark(c.seconds, &realEnd, true));
  p->Invoke("Tick", c.seconds);
  e.scene().Destroy(doomed, c.seconds);
  // Runs two frames past the expected one, so that a timer that is slightly late reports its real
  // frame and not 0.
  for (uint64_t f = 1; f <= c.frame + 2; ++f) {
    e.Step(1.0 / c.fps);
    if (p->invocations && !invokedAt) invokedAt = f;
    // The Ref turns false once the object is destroyed. Keeping the first such frame stops later
    // frames from overwriting it.
    if (!doomedRef && !destroyedAt) destroyedAt = f;
  }
  EXPECT_EQ(gameEnd, c.frame);
  EXPECT_EQ(realEnd, c.frame);
  EXPECT_EQ(invokedAt, c.frame);
  EXPECT_EQ(destroyedAt, c.frame);
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondsWrittenAsFloats,
                         ::testing::Values(WrittenCase{0.1f, 60, 6}, WrittenCase{0.3f, 60, 18},
                                           WrittenCase{0.6f, 30, 18}, WrittenCase{1.1f, 50, 55},
                                           WrittenCase{0.7f, 30, 21}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // seconds are written as whole milliseconds: 0.3f at 60 fps becomes
                           // "ms300At60fps".
                           return "ms" + std::to_string(std::lround(info.param.seconds * 1000)) + "At" +
                                  std::to_string(static_cast<int>(info.param.fps)) + "fps";
                         });

TEST(FrameLoop, RepeatingInvocationWithAFloatPeriodKeepsItsBeat) {
  // Every 0.3 s for a minute at 60 fps: the calls fall on frames 18, 36, ... none late.
  Engine e;
  Probe* p = MakeProbe(e);
  // 0.3f exceeds 0.3 by about 1.2e-8 s. Over the 200 calls of this test that adds up to about
  // 2.4e-6 s, which must not push a call into the next frame.
  p->InvokeRepeating("Tick", 0.3f, 0.3f);
  for (int f = 1; f <= 3600; ++f) {
    e.Step(1.0 / 60);
    // Whole-number division gives the calls due so far: 0 at frame 17, 1 at frame 18, 200 at frame
    // 3600. Checking in each frame catches an early call as well as a late one.
    ASSERT_EQ(p->invocations, f / 18) << "frame " << f;
  }
}

TEST(FrameLoop, ZeroWaitAndFrameWaitEndInTheNextFrame) {
  Engine e;
  Probe* p = MakeProbe(e);
  // Puts the start of both routines in frame 1, so the next frame is frame 2.
  e.Step(1.0 / 60);
  uint64_t zeroEnd = 0, frameEnd = 0;
  p->StartCoroutine(WaitThenMark(0.0, &zeroEnd));
  // The pointer is passed as a parameter because a coroutine keeps copies of its parameters.
  // Captures would stay in the lambda object, a temporary that is gone by the time the routine
  // resumes.
  p->StartCoroutine([](uint64_t* out) -> Routine {
    co_await NextFrame();
    *out = Time::frameCount();
  }(&frameEnd));
  EXPECT_EQ(zeroEnd, 0u) << "a routine runs at once only up to its first wait";
  e.Step(1.0 / 60);
  EXPECT_EQ(zeroEnd, 2u);
  EXPECT_EQ(frameEnd, 2u);
}

TEST(FrameLoop, ZeroWaitStartedInsideAFrameDoesNotEndInThatFrame) {
  // A routine started from a frame update with a 0 s wait must not resume in the same frame's routine phase.
  struct Starter : Component {
    uint64_t end = 0;
    // Lets the first Update alone start a routine; otherwise a later one would overwrite end with
    // its own frame.
    bool fired = false;
    void Update() override {
      if (!fired) {
        fired = true;
        StartCoroutine(WaitThenMark(0.0, &end));
      }
    }
  };
  Engine e;
  auto* s = e.scene().CreateObject("s")->AddComponent<Starter>();
  e.Step(1.0 / 60);
  EXPECT_EQ(s->end, 0u);
  e.Step(1.0 / 60);
  EXPECT_EQ(s->end, 2u);
}

TEST(FrameLoop, TimeScaleZeroFreezesGameTimeButNotFramesOrRealTime) {
  Engine e;
  Probe* p = MakeProbe(e);
  uint64_t gameEnd = 0, realEnd = 0;
  e.Step(1.0 / 60);
  p->StartCoroutine(WaitThenMark(0.5, &gameEnd));
  p->StartCoroutine(WaitThenMark(0.5, &realEnd, true));
  p->InvokeRepeating("Tick", 0.0f, 0.02f);
  // Taken after the first normal frame, so the checks below count just what happens while time
  // stands still.
  const int fixedBefore = p->fixedUpdates;
  const int invBefore = p->invocations;
  Time::SetTimeScale(0.0f);
  const float frozenAt = Time::time();
  // Two seconds of real time, four times the real-time wait, so that routine has ample time to
  // end.
  for (int i = 0; i < 120; ++i) e.Step(1.0 / 60);
  // Exact equality is right here: each frozen frame adds 0 to the game time.
  EXPECT_EQ(Time::time(), frozenAt);
  EXPECT_EQ(gameEnd, 0u) << "game-time wait must freeze";
  EXPECT_NE(realEnd, 0u) << "real-time wait goes on";
  EXPECT_EQ(p->fixedUpdates, fixedBefore) << "no physics step at time scale 0";
  EXPECT_LE(p->invocations, invBefore + 1) << "only the invocation already due may run";
  // One frame before the freeze and 120 during it make 121 updates.
  EXPECT_GE(p->updates, 121) << "frame updates go on";
  Time::SetTimeScale(1.0f);
  // The wait still needs its full 0.5 s of game time, which is 30 frames at 60 fps, with one to
  // spare.
  for (int i = 0; i < 31 && gameEnd == 0; ++i) e.Step(1.0 / 60);
  EXPECT_NE(gameEnd, 0u);
}

TEST(FrameLoop, TimeScaleOutsideItsRangeKeepsTimeFiniteAndFramesShort) {
  // A scale computed from a bad division must neither poison game time nor stall the frame loop.
  const float inf = std::numeric_limits<float>::infinity();
  // Pairs of the scale asked for and the scale that must be kept: negative and NaN become 0,
  // infinity becomes 100, and a value in range is left alone.
  const std::pair<float, float> cases[] = {{-1.0f, 0.0f}, {std::nanf(""), 0.0f}, {inf, 100.0f}, {2.0f, 2.0f}};
  for (auto [asked, got] : cases) {
    SCOPED_TRACE(asked);
    Engine e;
    Probe* p = MakeProbe(e);
    Time::SetTimeScale(asked);
    EXPECT_EQ(Time::timeScale(), got);
    e.Step(1.0 / 60);
    EXPECT_TRUE(std::isfinite(Time::timeAsDouble()));
    // At scale 100 a frame covers 1.667 s of game time, which is 83.3 steps of 0.02 s, so 83 run;
    // at scale 2 it is 1.67, so one runs. The small term keeps a whole quotient from being cut to
    // the number below.
    EXPECT_EQ(p->fixedUpdates, static_cast<int>(got / 60 / 0.02 + 1e-6));
    // The scale is static, not part of the engine, so it is put back before the next case or test.
    Time::SetTimeScale(1.0f);
  }
}

TEST(FrameLoop, RepeatingInvocationCatchesUpAtLowFrameRate) {
  Engine e;
  Probe* p = MakeProbe(e);
  p->InvokeRepeating("Tick", 0.0f, 0.02f);
  // A frame of 1/30 s spans 1.67 periods, so some frames must make two calls. The 50 periods and
  // the call at time 0 give 51.
  for (int i = 0; i < 30; ++i) e.Step(1.0 / 30);  // one second of game time
  // Calls at t = 0, 0.02, ..., 1.0.
  EXPECT_EQ(p->invocations, 51);
  p->CancelInvoke("Tick");
  e.Step(1.0 / 30);
  EXPECT_EQ(p->invocations, 51);
  EXPECT_FALSE(p->IsInvoking("Tick"));
}

TEST(FrameLoop, FirstDelayAndOnceInvocation) {
  Engine e;
  Probe* p = MakeProbe(e);
  p->Invoke("Tick", 0.5f);
  // 29 frames make 0.483 s, just short of the delay.
  for (int i = 0; i < 29; ++i) e.Step(1.0 / 60);
  EXPECT_EQ(p->invocations, 0);
  e.Step(1.0 / 60);  // t = 0.5
  EXPECT_EQ(p->invocations, 1);
  // Another second, to show that a single invocation doesn't repeat.
  for (int i = 0; i < 60; ++i) e.Step(1.0 / 60);
  EXPECT_EQ(p->invocations, 1);
}

TEST(FrameLoop, PhysicsStepsFiftyTimesASecondWhateverTheFrameRate) {
  for (double fps : {30.0, 60.0, 144.0}) {
    Engine e;
    Probe* p = MakeProbe(e);
    const int frames = static_cast<int>(fps);
    // One second of frames. At 144 fps many frames are too short for a step, and at 30 fps some
    // need two, so the time left over must carry from frame to frame to reach 50.
    for (int i = 0; i < frames; ++i) e.Step(1.0 / fps);
    EXPECT_EQ(p->fixedUpdates, 50) << fps << " fps";
  }
}

TEST(FrameLoop, ObjectCreatedDuringAFrameStartsBeforeItsFirstUpdate) {
  std::vector<std::string> log;
  struct Spawner : Component {
    std::vector<std::string>* log;
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      auto* child = scene().CreateObject("late")->AddComponent<Probe>();
      // Set straight after creation, before the child's Start runs, or "start late" would be
      // missing from the log.
      child->log = log;
    }
  };
  Engine e;
  auto* first = MakeProbe(e, "first");
  first->log = &log;
  auto* sp = e.scene().CreateObject("spawner")->AddComponent<Spawner>();
  // Must be set before the first Step: the field has no initial value, and Update hands it on to
  // the child.
  sp->log = &log;
  e.Step(1.0 / 60);
  e.Step(1.0 / 60);
  // "start late" stands between the two updates of "first": the new object gets no update in the
  // frame that creates it, and its Start comes before its own Update.
  const std::vector<std::string> expected = {"start first", "update first", "start late", "update first",
                                             "update late"};
  EXPECT_EQ(log, expected);
}

TEST(FrameLoop, InactiveComponentStartsWhenActivated) {
  std::vector<std::string> log;
  Engine e;
  Probe* p = MakeProbe(e, "sleeper");
  p->log = &log;
  // Done before any frame has run, so the component has not started yet and its Start must wait
  // for activation.
  p->gameObject()->SetActive(false);
  e.Step(1.0 / 60);
  EXPECT_TRUE(log.empty());
  p->gameObject()->SetActive(true);
  e.Step(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"start sleeper", "update sleeper"}));
}

TEST(FrameLoop, DestroyingAnObjectEndsItsRoutinesAndInvocations) {
  Engine e;
  Probe* p = MakeProbe(e);
  uint64_t end = 0;
  const RoutineHandle h = p->StartCoroutine(WaitThenMark(0.1, &end));
  p->InvokeRepeating("Tick", 0.0f, 0.02f);
  Ref<Probe> ref(p);
  e.scene().Destroy(p->gameObject());
  EXPECT_TRUE(ref) << "destruction is deferred to the end of the frame";
  // After this step the probe is gone, so the rest of the test looks at ref, end and h and no
  // longer at p.
  e.Step(1.0 / 60);
  EXPECT_FALSE(ref);
  // Half a second, well past the 0.1 s wait, so a routine that had survived would have written
  // end.
  for (int i = 0; i < 30; ++i) e.Step(1.0 / 60);
  EXPECT_EQ(end, 0u);
  EXPECT_FALSE(e.scene().scheduler().IsRunning(h));
}

TEST(FrameLoop, DelayedDestroyHappensAtTheFrameReachingTheDelay) {
  Engine e;
  GameObject* o = e.scene().CreateObject("ball");
  // Only the parent is given to Destroy; the child must follow through the transform link made
  // here.
  GameObject* child = e.scene().CreateObject("child", &o->transform());
  Ref<GameObject> ref(o), childRef(child);
  e.scene().Destroy(o, 0.5f);
  for (int i = 0; i < 29; ++i) e.Step(1.0 / 60);
  EXPECT_TRUE(ref);
  e.Step(1.0 / 60);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef) << "children go with their parent";
}

TEST(FrameLoop, StopByHandleAndStoppingAnEndedRoutineIsHarmless) {
  Engine e;
  Probe* p = MakeProbe(e);
  uint64_t end = 0;
  const RoutineHandle h = p->StartCoroutine(WaitThenMark(0.05, &end));
  p->StopCoroutine(h);
  for (int i = 0; i < 10; ++i) e.Step(1.0 / 60);
  EXPECT_EQ(end, 0u);
  p->StopCoroutine(h);  // already stopped
  // This routine has no wait, so it has run to its end by the time StartCoroutine returns, and its
  // handle is already out of date.
  const RoutineHandle quick = p->StartCoroutine([]() -> Routine { co_return; }());
  EXPECT_FALSE(e.scene().scheduler().IsRunning(quick));
  p->StopCoroutine(quick);
  // A default handle stands for no routine, and stopping it must do nothing.
  p->StopCoroutine(RoutineHandle{});
}

TEST(FrameLoop, RoutineStoppingItselfAndNestedRoutines) {
  Engine e;
  Probe* p = MakeProbe(e);
  std::vector<std::string> trace;
  auto inner = [](std::vector<std::string>* t) -> Routine {
    t->push_back("inner start");
    co_await WaitForSeconds(0.1);
    t->push_back("inner end");
  };
  // A named lambda, because the routine uses the captured p after it resumes. The lambda object
  // must live until then, which a temporary would not.
  auto outer = [&](std::vector<std::string>* t) -> Routine {
    t->push_back("outer start");
    co_await inner(t);
    t->push_back("outer after inner");
    p->StopAllCoroutines();  // stops this very routine: it must not run past its next wait
    co_await NextFrame();
    t->push_back("never");
  };
  p->StartCoroutine(outer(&trace));
  // A third of a second covers the 0.1 s inner wait and leaves frames in which "never" would
  // appear if the stopped routine went on.
  for (int i = 0; i < 20; ++i) e.Step(1.0 / 60);
  EXPECT_EQ(trace,
            (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after inner"}));
}

// Awaits itself depth times, and only the innermost call waits for time. Depth 3 puts four of
// these routines inside each other.
Routine Nest(int depth, double seconds) {
  if (depth == 0)
    co_await WaitForSeconds(seconds);
  else
    co_await Nest(depth - 1, seconds);
}

TEST(FrameLoop, NestedRoutinesEndInTheFrameTheirInnermostWaitEnds) {
  // Awaiting a routine reads like writing its body in place: no frame is lost per level.
  for (int depth : {0, 1, 3}) {
    SCOPED_TRACE(depth);
    Engine e;
    Probe* p = MakeProbe(e);
    uint64_t end = 0;
    p->StartCoroutine([](int d, uint64_t* out) -> Routine {
      co_await Nest(d, 1.0);
      *out = Time::frameCount();
    }(depth, &end));
    // The limit leaves room to see a delay: losing one frame per level would end depth 3 a few
    // frames after 60, still within 70.
    for (int i = 0; i < 70 && end == 0; ++i) e.Step(1.0 / 60);
    EXPECT_EQ(end, 60u);
  }
}

TEST(FrameLoop, StoppingARoutineStopsTheRoutineItAwaits) {
  Engine e;
  Probe* p = MakeProbe(e);
  int ticks = 0;
  auto forever = [](int* t) -> Routine {
    for (;;) {
      ++*t;
      co_await NextFrame();
    }
  };
  const RoutineHandle outer = p->StartCoroutine([&]() -> Routine { co_await forever(&ticks); }());
  for (int i = 0; i < 5; ++i) e.Step(1.0 / 60);
  // One tick from the run up to the first wait, when the routine is started, and one from each of
  // the five frames.
  EXPECT_EQ(ticks, 6);
  p->StopCoroutine(outer);
  for (int i = 0; i < 5; ++i) e.Step(1.0 / 60);
  EXPECT_EQ(ticks, 6);
  // The awaited routine must be gone from the scheduler too, not just left unresumed.
  EXPECT_EQ(e.scene().scheduler().runningCount(), 0u);
}

TEST(FrameLoop, RoutineLocalsThatStartRoutinesAsTheyEndAreSafe) {
  // Destroying the owner destroys its routines' locals; one that starts another routine then (a clean-up
  // guard) must not disturb the stopping of the rest.
  struct Guard {
    // Must still be alive when the routine's locals are destroyed, so routines have to end before
    // their component is freed.
    Component* owner;
    ~Guard() {
      owner->StartCoroutine([]() -> Routine { co_await NextFrame(); }());
    }
  };
  Engine e;
  Probe* p = MakeProbe(e);
  // Several routines, so that while the guard of one starts a new routine there are others still
  // to be stopped.
  for (int i = 0; i < 3; ++i)
    p->StartCoroutine([](Component* c) -> Routine {
      // Lives in the suspended routine across the 10 s wait, so its destructor runs when the
      // routine is torn down.
      Guard g{c};
      co_await WaitForSeconds(10);
    }(p));
  e.scene().Destroy(p->gameObject());
  e.Step(1.0 / 60);
  e.Step(1.0 / 60);
  // Counts the routines started by the guards as well: none may outlive the owner.
  EXPECT_EQ(e.scene().scheduler().runningCount(), 0u);
}

TEST(FrameLoop, AHandleFromAnEarlierSceneStopsNothingInTheNextOne) {
  SceneManager::Register("frame-loop-plain", [](Scene& s) { s.CreateObject("root"); });
  Engine e;
  // The null target is never written, because the scene change ends the routine long before its 10
  // s are over.
  const RoutineHandle old = MakeProbe(e)->StartCoroutine(WaitThenMark(10, nullptr));
  e.LoadScene("frame-loop-plain");
  Probe* p = MakeProbe(e);
  uint64_t end = 0;
  // The first routine of the new scene, as the old one was of its scene. A handle that merely
  // counted routines per scene would confuse the two.
  const RoutineHandle fresh = p->StartCoroutine(WaitThenMark(0.1, &end));
  p->StopCoroutine(old);  // kept, say, in a class-wide field across the scene change
  EXPECT_TRUE(e.scene().scheduler().IsRunning(fresh));
  EXPECT_FALSE(e.scene().scheduler().IsRunning(old));
  for (int i = 0; i < 10; ++i) e.Step(1.0 / 60);
  EXPECT_EQ(end, 6u);
}

TEST(FrameLoop, TimeSinceLevelLoadRestartsWithTheScene) {
  SceneManager::Register("frame-loop-empty", [](Scene& s) { s.CreateObject("root"); });
  Engine e;
  for (int i = 0; i < 30; ++i) e.Step(1.0 / 60);
  e.LoadScene("frame-loop-empty");
  EXPECT_EQ(e.sceneName(), "frame-loop-empty");
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-6);
  e.Step(1.0 / 60);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0f / 60, 1e-5);
  // Game time runs on across the load: 30 frames before it and one after make 31, while the time
  // since the load counts just the last.
  EXPECT_NEAR(Time::time(), 31.0f / 60, 1e-5);
}

TEST(FrameLoop, BackgroundLoadSwitchesWhenReady) {
  SceneManager::Register("frame-loop-next", [](Scene& s) { s.CreateObject("next-root"); });
  Engine e;
  MakeProbe(e);
  auto op = e.LoadSceneAsync("frame-loop-next");
  EXPECT_FALSE(op->isDone);
  // Holds the switch back. Progress must then stop at 0.9 and the old scene stay current, however
  // many frames pass.
  op->allowSceneActivation = false;
  for (int i = 0; i < 5; ++i) e.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_NE(e.scene().Find("probe"), nullptr);
  op->allowSceneActivation = true;
  // Once the switch is allowed, a single frame must complete it.
  e.Step(1.0 / 60);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(e.scene().Find("probe"), nullptr);
  EXPECT_NE(e.scene().Find("next-root"), nullptr);
}

}  // namespace
}  // namespace ft

// Legacy clips in a headless engine: posing, events once per pass, rewind, speed and time scale.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/device/Debug.h"
#include "engine/runtime/Harness.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"

namespace ft {
namespace {

// Counts the operations the clip's events call on its object.
class Receiver : public Component {
 public:
  void Awake() override {
    for (const char* op : {"Top", "Start", "End"}) RegisterOperation(op, [this, op] { calls[op]++; });
    RegisterOperation("Hold", [this] { GetAnim()->SetSpeed("", 0.0f); });
    RegisterOperation("Param", [this] { params.push_back(Animation::currentEvent()->floatParameter); });
  }
  Animation* GetAnim() const { return gameObject()->GetComponent<Animation>(); }
  std::map<std::string, int> calls;
  std::vector<float> params;
};

std::shared_ptr<AnimationClip> Swing(bool loop = false) {
  auto c = std::make_shared<AnimationClip>();
  c->name = "swing";
  c->length = 1.0f;
  c->loop = loop;
  AnimationCurveSet arm{"Arm",
                        {{0.0f, Vector3(0.0f)}, {1.0f, Vector3(10, 0, 0)}},
                        {{0.0f, Vector3(0.0f)}, {1.0f, Vector3(0, 90, 0)}},
                        {}};
  c->curves.push_back(arm);
  c->events = {{0.5f, "Top"}, {0.0f, "Start"}, {1.0f, "End"}};
  return c;
}

class AnimationTest : public testing::Test {
 protected:
  AnimationTest() {
    GameObject* o = h.scene().CreateObject("hurley");
    arm = &h.scene().CreateObject("Arm", &o->transform())->transform();
    recv = o->AddComponent<Receiver>();
    anim = o->AddComponent<Animation>();
  }
  int Calls(const char* op) { return recv->calls[op]; }
  Harness h;
  Transform* arm = nullptr;
  Receiver* recv = nullptr;
  Animation* anim = nullptr;
};

TEST_F(AnimationTest, PlaysAutomaticallyAndPosesChildren) {
  anim->AddClip(Swing());
  h.Frames(30);  // 0.5 s
  EXPECT_NEAR(arm->localPosition().x, 5.0f, 1e-3);
  EXPECT_NEAR(arm->localEulerAngles().y, 45.0f, 1e-2);
  h.Frames(40);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_NEAR(arm->localPosition().x, 10.0f, 1e-4) << "a clip that ends holds its last pose";
  EXPECT_FLOAT_EQ(anim->Time("swing"), 0.0f) << "and rewinds";
}

struct RateCase {
  double fps;
  bool loop;
  double seconds;
  int start, top, end;
};

class AnimationEventRateTest : public AnimationTest, public testing::WithParamInterface<RateCase> {};

// Each event fires once per pass through its time, whatever the frame rate; 0 and the end included.
TEST_P(AnimationEventRateTest, EventsFireOncePerPass) {
  const RateCase c = GetParam();
  anim->AddClip(Swing(c.loop));
  h.SetFrameRate(c.fps);
  h.Seconds(c.seconds);
  EXPECT_EQ(Calls("Start"), c.start);
  EXPECT_EQ(Calls("Top"), c.top);
  EXPECT_EQ(Calls("End"), c.end);
}

INSTANTIATE_TEST_SUITE_P(Rates, AnimationEventRateTest,
                         testing::Values(RateCase{30, false, 3.0, 1, 1, 1}, RateCase{60, false, 3.0, 1, 1, 1},
                                         RateCase{144, false, 3.0, 1, 1, 1}, RateCase{30, true, 2.6, 3, 3, 2},
                                         RateCase{60, true, 2.6, 3, 3, 2}, RateCase{144, true, 2.6, 3, 3, 2},
                                         // frames as long as the clip: still once per pass
                                         RateCase{1, true, 2.5, 3, 3, 3}));

TEST_F(AnimationTest, FrameLongerThanALoopPassesEveryEventOncePerPass) {
  anim->AddClip(Swing(true));
  h.engine().Step(1.25);  // 0 .. 1 .. 0.25
  h.engine().Step(1.25);  // 0.25 .. 1 .. 0.5
  EXPECT_EQ(Calls("Start"), 3);
  EXPECT_EQ(Calls("Top"), 3) << "0.5 is where the second frame ends: reached, so fired";
  EXPECT_EQ(Calls("End"), 2);
  EXPECT_NEAR(anim->Time("swing"), 0.5f, 1e-4);
  h.engine().Step(0.25);
  EXPECT_EQ(Calls("Top"), 3) << "and not again as the next frame leaves it";
}

TEST_F(AnimationTest, RewindReplaysEventsAndStopRewinds) {
  anim->AddClip(Swing());
  h.Frames(36);  // 0.6 s: past "Top"
  EXPECT_EQ(Calls("Top"), 1);
  anim->Rewind();
  EXPECT_FLOAT_EQ(anim->Time("swing"), 0.0f);
  EXPECT_TRUE(anim->IsPlaying("swing"));
  h.Frames(36);
  EXPECT_EQ(Calls("Top"), 2);
  EXPECT_EQ(Calls("Start"), 2);
  anim->Stop();
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_FLOAT_EQ(anim->Time("swing"), 0.0f);
  h.Frames(36);
  EXPECT_EQ(Calls("Top"), 2) << "a stopped clip fires nothing";
  EXPECT_FALSE(anim->Play("nothing"));
}

TEST_F(AnimationTest, SpeedAndTimeScale) {
  anim->playAutomatically = false;
  anim->AddClip(Swing());
  anim->SetSpeed("swing", 0.5f);
  ASSERT_TRUE(anim->Play());
  h.Frames(66);
  EXPECT_NEAR(anim->Time("swing"), 0.55f, 1e-4);
  EXPECT_EQ(Calls("Top"), 1);
  Time::SetTimeScale(0.0f);
  h.Frames(60);
  EXPECT_NEAR(anim->Time("swing"), 0.55f, 1e-4) << "frozen at time scale 0";
  Time::SetTimeScale(1.0f);
  anim->SetSpeed("", 0.0f);
  h.Frames(60);
  EXPECT_NEAR(anim->Time("swing"), 0.55f, 1e-4) << "speed 0 holds the clip, still playing";
  EXPECT_TRUE(anim->IsPlaying());
  anim->SetSpeed("", 2.0f);
  h.Frames(9);
  EXPECT_NEAR(anim->Time("swing"), 0.85f, 1e-4);
  EXPECT_NEAR(arm->localPosition().x, 8.5f, 1e-3);
}

TEST_F(AnimationTest, EventCanHoldTheClipAndReadItsParameter) {
  auto c = Swing();
  c->events = {{0.3f, "Hold"}, {0.6f, "Top"}, {0.2f, "Param", 2.5f}};
  anim->AddClip(c);
  h.Frames(30);
  EXPECT_EQ(recv->params, std::vector<float>{2.5f});
  EXPECT_FLOAT_EQ(anim->Speed("swing"), 0.0f);
  const float held = anim->Time("swing");
  EXPECT_NEAR(held, 0.3f, 0.02f);
  h.Frames(30);
  EXPECT_FLOAT_EQ(anim->Time("swing"), held);
  EXPECT_EQ(Calls("Top"), 0);
  anim->SetSpeed("", 0.85f);
  anim->Play();
  h.Seconds(1.0);
  EXPECT_EQ(Calls("Top"), 1) << "playing on finishes the swing";
  EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(AnimationTest, PlayStopsOtherClipsAndMissingReceiversAreLogged) {
  auto a = Swing();
  auto b = Swing();
  b->name = "kick";
  b->events = {{0.1f, "NoSuchOperation"}};
  anim->AddClip(a);
  anim->AddClip(b);
  h.Frames(10);
  EXPECT_TRUE(anim->IsPlaying("swing"));
  Debug::Clear();
  anim->Play("kick");
  EXPECT_FALSE(anim->IsPlaying("swing"));
  EXPECT_FLOAT_EQ(anim->Time("swing"), 0.0f);
  h.Frames(10);
  ASSERT_FALSE(Debug::Lines().empty());
  EXPECT_NE(Debug::Lines().back().find("NoSuchOperation"), std::string::npos);
  EXPECT_EQ(anim->clipNames(), (std::vector<std::string>{"swing", "kick"}));
}

// Played backwards from its end, a clip fires the end's events first and those at 0 last, each once,
// and stops at 0.
TEST_F(AnimationTest, NegativeSpeedPlaysEventsBackwardsOnce) {
  std::vector<std::string> order;
  for (const char* op : {"Top", "Start", "End"})
    recv->RegisterOperation(op, [&order, op] { order.push_back(op); });
  anim->playAutomatically = false;
  anim->AddClip(Swing());
  anim->SetTime("swing", 1.0f);
  anim->SetSpeed("swing", -1.0f);
  anim->Play();
  h.Seconds(2.0);
  EXPECT_EQ(order, (std::vector<std::string>{"End", "Top", "Start"}));
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_NEAR(arm->localPosition().x, 0.0f, 1e-4);
}

// An event may stop the clip (nothing after it in that pass fires) or destroy its object (gone at the
// frame's end, as every destroy).
TEST_F(AnimationTest, EventThatStopsOrDestroysTheClipEndsTheAdvance) {
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroy" : "stop");
    Harness fresh;
    GameObject* o = fresh.scene().CreateObject("rig");
    fresh.scene().CreateObject("Arm", &o->transform());
    auto* r = o->AddComponent<Receiver>();
    auto* a = o->AddComponent<Animation>();
    int top = 0, end = 0;
    r->RegisterOperation("End", [&end] { ++end; });
    r->RegisterOperation("Top", [&, o, a] {
      ++top;
      if (destroy)
        fresh.scene().Destroy(o);
      else
        a->Stop();
    });
    a->AddClip(Swing(true));
    Ref<GameObject> alive(o);
    fresh.engine().Step(1.0);  // Start, Top, then End in the same pass unless Top stops it
    EXPECT_EQ(top, 1);
    if (destroy) {
      EXPECT_FALSE(alive);
      continue;
    }
    EXPECT_EQ(end, 0);
    fresh.Seconds(1.0);
    EXPECT_EQ(top, 1);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FLOAT_EQ(a->Time("swing"), 0.0f);
  }
}

// A time set as a float is the time written: from 0.7f, 0.3 s at 60 frames a second is 18 frames to
// the end of a 1 s clip, not 19.
TEST_F(AnimationTest, SetTimeTakesTheWrittenTime) {
  anim->playAutomatically = false;
  anim->AddClip(Swing());
  anim->SetTime("swing", 0.7f);
  anim->Play();
  h.SetFrameRate(60);
  h.Frames(17);
  EXPECT_EQ(Calls("End"), 0);
  h.Frames(1);
  EXPECT_EQ(Calls("End"), 1);
  EXPECT_FALSE(anim->IsPlaying());
}

// Records the frame in which each named operation ran.
class FrameRecorder : public Component {
 public:
  void Awake() override {
    for (const char* op : {"E0", "E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9", "End"})
      RegisterOperation(op, [this, op] { frames[op] = Time::frameCount(); });
  }
  std::map<std::string, uint64_t> frames;
};

// An event written as 0.3f fires in the frame whose playhead reaches 0.3 s, like a 0.3f wait: not a
// frame early or late by how the frame times and the float happen to round. A clip whose length is
// written as a float ends in the frame that reaches it.
TEST(AnimationEventTimingTest, EventsFireInTheFrameThatReachesTheirWrittenTime) {
  for (const double fps : {30.0, 60.0, 144.0}) {
    SCOPED_TRACE(fps);
    Harness h;
    h.SetFrameRate(fps);
    GameObject* o = h.scene().CreateObject("rig");
    auto* rec = o->AddComponent<FrameRecorder>();
    auto* anim = o->AddComponent<Animation>();
    auto c = std::make_shared<AnimationClip>();
    c->name = "strike";
    c->length = 0.95f;
    for (int k = 0; k < 10; ++k) c->events.push_back({k / 10.0f, "E" + std::to_string(k)});
    c->events.push_back({0.95f, "End"});
    anim->AddClip(c);
    h.Seconds(1.5);
    ASSERT_EQ(rec->frames.size(), 11u);
    const uint64_t first = rec->frames["E0"];  // the clip's first frame advances it from 0
    for (int k = 1; k < 10; ++k) {
      const auto reached = static_cast<uint64_t>(std::ceil(k / 10.0 * fps - 1e-9));
      EXPECT_EQ(rec->frames["E" + std::to_string(k)], first + reached - 1) << "event at 0." << k;
    }
    EXPECT_EQ(rec->frames["End"], first + static_cast<uint64_t>(std::ceil(0.95 * fps - 1e-9)) - 1);
    EXPECT_FALSE(anim->IsPlaying());
  }
}

}  // namespace
}  // namespace ft

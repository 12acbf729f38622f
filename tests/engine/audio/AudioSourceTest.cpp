// Audio sources in a headless engine: what the log records, when clips end, pause of all audio.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Harness.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"

namespace ft {
namespace {

// The sample count is seconds times 8000 at a rate of 8000, so Tone("post", 0.5f) holds 4000
// samples and lasts half a second.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  c->sampleRate = 8000;
  c->samples.assign(static_cast<size_t>(seconds * 8000), 0.1f);
  return c;
}

// The log and the pause of all audio are static and outlive a test, so the constructor resets both
// and the destructor lifts the pause even when a test ends early.
class AudioSourceTest : public testing::Test {
 protected:
  AudioSourceTest() {
    AudioLog::Clear();
    AudioListener::SetPause(false);
    GameObject* o = h.scene().CreateObject("post");
    src = o->AddComponent<AudioSource>();
    src->clip = Tone("post", 0.5f);
    // A source starts in a frame, not in AddComponent, so one frame runs before the test body uses
    // it.
    h.Frames(1);
  }
  ~AudioSourceTest() override { AudioListener::SetPause(false); }
  Harness h;
  AudioSource* src = nullptr;
};

TEST_F(AudioSourceTest, PlayIsLoggedAndEndsWithTheClip) {
  src->Play();
  ASSERT_EQ(AudioLog::Entries().size(), 1u);
  EXPECT_EQ(AudioLog::Entries()[0].clip, "post");
  EXPECT_EQ(AudioLog::Entries()[0].object, "post");
  EXPECT_EQ(AudioLog::Entries()[0].source.get(), src->gameObject());
  EXPECT_TRUE(src->isPlaying());
  // 0.4 s lies inside the 0.5 s clip; the next 0.2 s brings the total to 0.6 s, past its end.
  h.Seconds(0.4);
  EXPECT_TRUE(src->isPlaying());
  h.Seconds(0.2);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(AudioLog::Count("post"), 1);
}

TEST_F(AudioSourceTest, LoopPauseAndStop) {
  src->loop = true;
  src->Play();
  // Four times the clip's length, so only looping can keep it playing.
  h.Seconds(2.0);
  EXPECT_TRUE(src->isPlaying());
  src->Pause();
  EXPECT_FALSE(src->isPlaying());
  const float held = src->time();
  h.Seconds(0.3);
  EXPECT_FLOAT_EQ(src->time(), held);
  src->UnPause();
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, TimeScaleZeroDoesNotStopSoundButListenerPauseDoes) {
  src->Play();
  Time::SetTimeScale(0.0f);
  // The game's time stands still here, yet 0.6 s of real time is enough to finish the 0.5 s clip.
  h.Seconds(0.6);
  EXPECT_FALSE(src->isPlaying()) << "sound runs in real time";
  Time::SetTimeScale(1.0f);

  src->Play();
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
  h.Seconds(2.0);
  EXPECT_TRUE(src->isPlaying()) << "held while all audio is paused";
  AudioListener::SetPause(false);
  // The 2 s under pause used up none of the clip, so it needs its full 0.5 s from here.
  h.Seconds(0.6);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerAndStopWithTheObject) {
  src->Play();
  src->volume = 0.5f;
  // The logged volume is the source's volume times the one-shot's own scale: 0.5 * 0.5 = 0.25. The
  // null clip after it adds no entry, which keeps the log at two.
  src->PlayOneShot(Tone("kick", 1.0f), 0.5f);
  src->PlayOneShot(nullptr);
  ASSERT_EQ(AudioLog::Entries().size(), 2u);
  EXPECT_TRUE(AudioLog::Entries()[1].oneShot);
  EXPECT_FLOAT_EQ(AudioLog::Entries()[1].volume, 0.25f);
  EXPECT_EQ(AudioMixer::Get().activeVoiceCount(), 2);
  src->Play();  // restarts the clip, leaves the one-shot
  EXPECT_EQ(AudioMixer::Get().activeVoiceCount(), 2);
  h.scene().Destroy(src->gameObject());
  // The voices are counted after a frame has run; by then the destroyed object has taken both its
  // clip and its one-shot with it.
  h.Frames(1);
  EXPECT_EQ(AudioMixer::Get().activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndInactiveSources) {
  GameObject* o = h.scene().CreateObject("crowd");
  auto* s = o->AddComponent<AudioSource>();
  s->clip = Tone("crowd", 1.0f);
  // Setting the flag after AddComponent is still in time, because it is read when the source
  // starts in the next frame.
  s->playOnAwake = true;
  EXPECT_EQ(AudioLog::Count("crowd"), 0);
  h.Frames(1);
  EXPECT_EQ(AudioLog::Count("crowd"), 1) << "plays when the source starts";

  src->gameObject()->SetActive(false);
  src->Play();
  EXPECT_FALSE(src->isPlaying());
  // The fixture's source was never played before this and the log was cleared, so an entry could
  // come only from the Play above.
  EXPECT_EQ(AudioLog::Count("post"), 0) << "an inactive source plays nothing";
  h.scene().Destroy(o);
  h.Frames(1);
}

}  // namespace
}  // namespace ft

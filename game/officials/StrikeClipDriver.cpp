/*
 * Runs a strike rig's clips through play, hold and strike. Clip events reach Pause, PlaySandPaper
 * and WaitForPause by their registered names, while derived rigs call the protected steps. Holding
 * means speed 0, and struck_ decides whether a hold still applies.
 */
#include "game/officials/StrikeClipDriver.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace game {

void StrikeClipDriver::Awake() {
  RegisterOperation("Pause", [this] { Pause(); });
  RegisterOperation("PlaySandPaper", [this] { PlaySandPaper(); });
  // The event's number is the delay.
  RegisterOperation("WaitForPause", [this] {
    // Without a current event the delay is 0.
    const ft::AnimationEvent* e = ft::Animation::currentEvent();
    StartCoroutine(WaitForPause(e ? e->floatParameter : 0.0));
  });
}

ft::Animation* StrikeClipDriver::Clips() const {
  return gameObject()->GetComponent<ft::Animation>();
}

void StrikeClipDriver::SetSpeed(float speed) {
  if (ft::Animation* a = Clips()) a->SetSpeed("", speed);
}

void StrikeClipDriver::PlayAgain() {
  SetSpeed(kPlaySpeed);
}

// Unlike Pause, the freeze at the end does not look at struck_.
ft::Routine StrikeClipDriver::RewindToStart(double seconds) {
  if (ft::Animation* a = Clips()) {
    a->Rewind();
    a->Play();
  }
  co_await ft::WaitForSeconds(seconds);
  SetSpeed(0.0f);
}

ft::Routine StrikeClipDriver::WaitForPause(double seconds) {
  co_await ft::WaitForSeconds(seconds);
  Pause();
}

void StrikeClipDriver::Pause() {
  if (!struck_) SetSpeed(0.0f);
}

void StrikeClipDriver::PlaySandPaper() {
  if (auto* sound = gameObject()->GetComponent<ft::AudioSource>()) sound->Play();
}

void StrikeClipDriver::StopClipsAndPlayAtSpeed() {
  // A hold still waiting from the previous ball would otherwise freeze the new swing.
  StopAllCoroutines();
  struck_ = false;
  if (ft::Animation* a = Clips()) a->Stop();
  // A freeze leaves the speed at 0, so it must be raised again.
  SetSpeed(kPlaySpeed);
}

void StrikeClipDriver::PlayStrike() {
  // Set first, so a WaitForPause still counting down ends without freezing the strike.
  struck_ = true;
  if (ft::Animation* a = Clips()) a->Play();
  PlayAgain();
}

}  // namespace game

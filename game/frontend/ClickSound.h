#pragma once
// The click of a button. Every menu scene holds one; its start hook gives its object an audio
// source with the clip. A press is heard in the frame after it: from this scene's click when the
// scene stays, or from the next scene's, when the press opened one (the old scene's sound would end
// with it). A scene opened by a timer starts silent.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace ft {
class AudioSource;
}

namespace game {

class ClickSound : public ft::Component {
 public:
  std::shared_ptr<ft::AudioClip> sound;

  void Start() override;
  void Update() override { PlayPending(); }
  // A button was pressed (every menu button calls it first).
  static void Click();

 private:
  void PlayPending();
  ft::AudioSource* source_ = nullptr;
  static inline uint64_t clickFrame_ = 0;
  static inline bool clicked_ = false;
};

}  // namespace game

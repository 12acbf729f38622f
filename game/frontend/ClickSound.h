#pragma once
// The click of a button. Every menu scene holds one; its start hook gives its object an audio
// source with the clip and plays it once, so that the button press that opened the scene is heard
// although the scene that took the press is gone. Buttons that stay in their scene play it at once.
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
  // A button was pressed: the click plays now, and again in the next scene when the press opens one.
  static void Click();

 private:
  void PlayNow();
  ft::AudioSource* source_ = nullptr;
  static inline uint64_t clickFrame_ = 0;
  static inline bool clicked_ = false;
};

}  // namespace game

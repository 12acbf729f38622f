#include "game/frontend/ClickSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace game {

void ClickSound::Start() {
  source_ = gameObject()->AddComponent<ft::AudioSource>();
  source_->clip = sound;
  // The source plays when it starts, if a press opened this scene (in the frame before its first); a
  // scene opened by a timer starts silent.
  source_->playOnAwake = clicked_ && ft::Time::frameCount() <= clickFrame_ + 1;
  clicked_ = false;
}

void ClickSound::PlayNow() {
  if (source_ && source_->isActiveAndEnabled()) source_->Play();
}

void ClickSound::Click() {
  clicked_ = true;
  clickFrame_ = ft::Time::frameCount();
  if (auto* here = ft::SceneManager::ActiveScene().FindObjectOfType<ClickSound>()) here->PlayNow();
}

}  // namespace game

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
  PlayPending();
}

void ClickSound::PlayPending() {
  // Only a press of an earlier frame: by now a press that opens a scene has opened it.
  if (!clicked_ || ft::Time::frameCount() <= clickFrame_ || !source_) return;
  clicked_ = false;
  source_->Play();
}

void ClickSound::Click() {
  // A press of the frame before is still waiting: it is heard now, before this one.
  if (clicked_ && ft::Time::frameCount() > clickFrame_)
    if (auto* here = ft::SceneManager::ActiveScene().FindObjectOfType<ClickSound>()) here->PlayPending();
  clicked_ = true;
  clickFrame_ = ft::Time::frameCount();
}

}  // namespace game

#pragma once
// The loading scene: portrait orientation, a default player name, then after 1 s the game scene is
// loaded in the background and replaces this scene once it is ready.
#include <memory>

#include "engine/scene/Component.h"

namespace ft {
struct AsyncLoad;
}

namespace game {

class script_load_menu : public ft::Component {
 public:
  float secondsBeforeLoading = 1.0f;

  void Start() override;

 private:
  ft::Routine LoadAfter(float seconds);
  std::shared_ptr<ft::AsyncLoad> load_;
};

}  // namespace game

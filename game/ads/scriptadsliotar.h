#pragma once
// The ball picture in the offer panel: the sliotar while hurling is played, the football otherwise.
#include <array>
#include <memory>

#include "engine/scene/Component.h"

namespace ft {
class Texture;
}

namespace game {

class scriptadsliotar : public ft::Component {
 public:
  std::array<std::shared_ptr<ft::Texture>, 2> hurlingFootballImageArray;  // hurling, football

  void Start() override;
};

}  // namespace game

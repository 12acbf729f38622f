#pragma once
// A pitch-side hoarding: shows its sport's artwork, chosen at start from the sport being played.
#include <array>
#include <memory>

#include "engine/scene/Component.h"

namespace ft {
class Material;
}

namespace game {

class script_advertising_hoarding : public ft::Component {
 public:
  // Element 0 the hurling artwork, element 1 the football artwork.
  std::array<std::shared_ptr<ft::Material>, 2> hoardingMaterialArray;

  void Start() override;
};

}  // namespace game

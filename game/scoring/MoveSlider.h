#pragma once
// The shot-height meter: in every physics step the slider shows "cycle angle percent" (0 bottom,
// 1 top of the meter).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ft {
class Slider;
}

namespace game {

class MoveSlider : public ft::Component {
 public:
  ft::Ref<ft::Slider> mainSlider;  // the meter (scene data)

  void FixedUpdate() override;
};

}  // namespace game

#pragma once
// Shows the direction of the current ball's wind by turning its own image: the arrow as drawn for a
// wind read-out of 0 or more, turned 180 degrees about the screen's z axis for a negative one.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ft {
class Text;
}

namespace game {

class scriptdisplaywinddirection : public ft::Component {
 public:
  ft::Ref<ft::Text> score;  // scene data; not used

  void Update() override;
};

}  // namespace game

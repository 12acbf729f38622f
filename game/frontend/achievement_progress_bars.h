#pragma once
// The first achievement's progress, drawn once when the scene starts: up to four stars for the
// levels reached, a bar filled towards the current level's target, and its text.
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ft {
class GameObject;
class Image;
}  // namespace ft

namespace game {

class achievement_progress_bars : public ft::Component {
 public:
  ft::Ref<ft::Image> progress;  // filled image: the bar
  ft::Ref<ft::GameObject> imgStar1, imgStar2, imgStar3, imgStar4;
  ft::Ref<ft::GameObject> txtInfo;  // carries the text label

  void Start() override;
};

}  // namespace game

#pragma once
// Lays out the offer panel's question for what it holds: with the ball picture shown (one more life)
// the text ends just left of the picture and the question mark follows it, the three on one line
// centred across the screen; with the picture hidden (15 more seconds) the text stands alone,
// centred. Applied every frame the panel is up, since the offer is filled in by whoever opens it.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ft {
class GameObject;
class Text;
}  // namespace ft

namespace game {

class OfferPanelLayout : public ft::Component {
 public:
  ft::Ref<ft::Text> question;      // the text before the picture
  ft::Ref<ft::GameObject> ball;    // the ball picture
  ft::Ref<ft::Text> questionMark;  // the text after it

  void Update() override;
};

}  // namespace game

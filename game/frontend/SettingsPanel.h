#pragma once
// The main menu's settings panel: the left-handed layout (the height meter and the strip of screen
// that never raises the ball move to the right), the sound volume, and the outside pages (the
// privacy policy, the two social pages, the companion game). Settings are kept in the store.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ft {
class GameObject;
class Text;
}  // namespace ft

namespace game {

class SettingsPanel : public ft::Component {
 public:
  ft::Ref<ft::GameObject> panel;
  ft::Ref<ft::Text> txtLeftHanded;  // the left-handed button's label
  ft::Ref<ft::Text> txtVolume;

  void Awake() override;
  void Start() override;

 private:
  void Show();
};

}  // namespace game

#pragma once
// One of the three life icons of the main game, on a raw image. At start it shows the ball picture
// of the sport; every frame it decides from the lives shown ("Lives Remaining") and the mode whether
// its picture is drawn. Icon 1 is also drawn while the extra-life offer's answer is "YES", stays as
// it is in training, and takes the icons' restart key. The three components scriptdisplaysliotar1
// to 3 are this behaviour with their icon number.
#include <array>
#include <memory>
#include <optional>

#include "engine/scene/Component.h"

namespace ft {
class Texture;
}

namespace game {

class LifeIconDisplay : public ft::Component {
 public:
  explicit LifeIconDisplay(int iconNumber) : iconNumber_(iconNumber) {}

  // [0] the hurling ball picture, [1] the football picture (scene data).
  std::array<std::shared_ptr<ft::Texture>, 2> hurlingFootballImageArray;

  void Start() override;
  void Update() override;

  int iconNumber() const { return iconNumber_; }
  // Whether icon `icon` is drawn for the stored mode, lives and offer answer; none = left as it is.
  static std::optional<bool> Drawn(int icon);

 private:
  int iconNumber_;
};

}  // namespace game

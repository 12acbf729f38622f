#pragma once
// The profile's name input: filled from "UserName1" when the scene starts; while the player types,
// a name the game's server would refuse is explained under the input (saving it is refused too).
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ft {
class InputField;
class Text;
}  // namespace ft

namespace game {

class script_enter_name : public ft::Component {
 public:
  std::string playerName;
  ft::Ref<ft::InputField> inputField;
  ft::Ref<ft::Text> txtProblem;

  void Start() override;
};

}  // namespace game

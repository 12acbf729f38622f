#pragma once
// The privacy-policy notice: its read button opens the policy page in the browser.
#include "engine/scene/Component.h"

namespace game {

class script_policy : public ft::Component {
 public:
  void openPolicyURL();
};

}  // namespace game

#pragma once
// The mode label: "SUDDEN DEATH" in sudden death, "TRAINING" in training, otherwise empty.
#include <string_view>

#include "engine/scene/Component.h"

namespace game {

class scriptdisplaySD : public ft::Component {
 public:
  void Update() override;

  // The label's text for a mode id.
  static std::string_view ModeText(std::string_view mode);
};

}  // namespace game

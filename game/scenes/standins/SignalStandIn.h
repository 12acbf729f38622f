#pragma once
// Stand-in for a component of later work that only has to take the signals sent to it: every frame,
// each listed key that reads "YES" is set back to "NO", as its consumer would before acting. Carried
// for the restart keys of read-outs not built yet.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace game::standins {

class SignalStandIn : public ft::Component {
 public:
  std::vector<std::string> consumedKeys;

  void Update() override;
};

}  // namespace game::standins

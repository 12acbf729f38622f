#pragma once
// Stand-in for the strike animations on "hurley" and "boot" until their clips are built: it takes
// the class-wide strike requests the ball raises (reset, risen, hit) and clears them, and takes the
// rigs' restart key.
#include "engine/scene/Component.h"

namespace game::standins {

class StrikeRigStandIn : public ft::Component {
 public:
  bool isHurley = true;  // the hurley's flags, else the boot's

  void Update() override;
};

}  // namespace game::standins

#pragma once
// The score label: redraws "SCORE\n<goals>-<points> (<combined>)" from the running score when asked
// ("displayed score can be updated" = "YES") and publishes the combined score as "Current Score".
#include "engine/scene/Component.h"

namespace game {

class scriptdisplaycurrentgamescore : public ft::Component {
 public:
  int intCombined = 0;  // the combined score last drawn

  void Start() override;
  void Update() override;

  // Start and restart: the running score back to 0-0 and a redraw requested.
  void StartFunction();
};

}  // namespace game

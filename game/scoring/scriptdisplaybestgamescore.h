#pragma once
// The best-score label: "BEST\n<goals>-<points> (<combined>)" from the best game's record of the mode
// and sport being played (the long-range record in a long-range game). Redrawn at start and when
// "Restart Best Score" = "YES"; in training and in a head-to-head match it keeps what it showed.
#include <optional>

#include "engine/scene/Component.h"
#include "game/core/PrefKeys.h"

namespace game {

class scriptdisplaybestgamescore : public ft::Component {
 public:
  int intCombined = 0;  // the best combined score last drawn

  void Start() override;
  void Update() override;
  void StartFunction();

  // The record mode shown for the stored mode choice ("selectedGameMode", "longRangeMode"); none in
  // training or any other mode.
  static std::optional<RecordMode> ShownMode();
};

}  // namespace game

#pragma once
// Stand-in for the training sequencer until the tutorial is built. The sequencer is in the scene in
// every mode and lets every ball run out its life ("TrainingAllowsMiss" = "YES" in every frame), so
// a ball that is not struck in time, or that leads nowhere, is timed out. It also hides the training
// message outside training and takes its restart key.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game::standins {

class TrainingSequencerStandIn : public ft::Component {
 public:
  ft::Ref<ft::GameObject> pnlTrainingText;  // the training message

  void Start() override;
  void Update() override;
};

}  // namespace game::standins

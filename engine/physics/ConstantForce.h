#pragma once
// Pushes the rigid body on the same object in every physics step, as a ForceMode::Force would.
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace ft {

class ConstantForce : public Component {
 public:
  Vector3 force{0.0f};          // world axes
  Vector3 relativeForce{0.0f};  // the body's own axes

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace ft

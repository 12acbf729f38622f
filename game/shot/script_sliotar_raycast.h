#pragma once
// Follows the ball between frames: casts a ray along the path it moved in the last frame and, when
// the path crossed the scoring plane ("universal_plane"), publishes the crossing point ("Raycast x",
// "Raycast y", "Raycast has found point" = "YES"). A fast ball that passes the plane between two
// frames is so judged where it really crossed. Carried by the ball.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace game {

class script_sliotar_raycast : public ft::Component {
 public:
  ft::Vector3 mPrevPos{0.0f};              // the position at the end of the previous frame
  ft::Ref<ft::GameObject> UniversalPlane;  // the scoring plane (scene data; the ray finds it by name)

  // Displacements up to this length count as standing still: no ray is cast.
  static constexpr float kMinimumMove = 0.00001f;

  void Start() override;
  void Update() override;

  // One frame's ray from mPrevPos to the current position; then mPrevPos = the current position.
  void RayCast();
};

}  // namespace game
